// Scroll bars in a window's frame: their state, their look, and the mouse on them.
#include <algorithm>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/rect_math.h"
#include "platform/look/look.h"

using namespace platform;

namespace {

// hwnd 0 means that no thumb is being dragged.
struct Drag {
    HWND hwnd = 0;
    int bar = SB_VERT;
};
Drag& Dragging() {
    static Drag d;
    return d;
}

// Any bar other than SB_HORZ counts as the vertical one. The pointer leads into the window's own
// record and must not be kept beyond the window's life.
ScrollState* StateOf(HWND hwnd, int bar) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return nullptr;
    return bar == SB_HORZ ? &w->hscroll : &w->vscroll;
}

// The bar's strip in screen pixels, beside or below the client area.
bool BarRect(HWND hwnd, int bar, RECT* strip) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return false;
    RECT c = ClientRectOnScreen(hwnd);
    const Look& look = CurrentLook();
    // The strip starts where the client area ends: with the client's right edge at 200 and a bar
    // 16 wide, it runs from 200 to 216. Without the scroll style there is no bar, and *strip is
    // left alone.
    if (bar == SB_VERT) {
        if (!(w->style & WS_VSCROLL)) return false;
        *strip = RECT{c.right, c.top, c.right + look.SystemMetric(SM_CXVSCROLL), c.bottom};
    } else {
        if (!(w->style & WS_HSCROLL)) return false;
        *strip = RECT{c.left, c.bottom, c.right, c.bottom + look.SystemMetric(SM_CYHSCROLL)};
    }
    return true;
}

ScrollRange RangeOf(const ScrollState& s) { return ScrollRange{s.pos, s.minPos, s.maxPos}; }

// Where the bar shows its thumb, and whether there is a bar: all a new
// position or range can change in how the bar looks.
struct ShownThumb {
    bool bar = false;
    RECT thumb{0, 0, 0, 0};
    bool operator==(const ShownThumb& o) const { return bar == o.bar && SameRect(thumb, o.thumb); }
};

// Laid out by the same look call that DrawBar uses, so two equal results mean the bar would look
// the same and need not be redrawn.
ShownThumb ThumbShown(HWND hwnd, int bar) {
    RECT strip;
    ScrollState* s = StateOf(hwnd, bar);
    if (!s || !BarRect(hwnd, bar, &strip)) return ShownThumb{};
    return ShownThumb{true, CurrentLook().LayOutScrollBar(strip, bar == SB_VERT, RangeOf(*s)).thumb};
}

void DrawBar(HWND hwnd, int bar, const ClipRegion& clip, const SurfacePlace& place) {
    RECT strip;
    ScrollState* s = StateOf(hwnd, bar);
    if (!s || !BarRect(hwnd, bar, &strip)) return;
    const Look& look = CurrentLook();
    bool vertical = bar == SB_VERT;
    RECT shown = OnSurface(strip, place);
    look.DrawScrollBar(clip, shown, vertical, look.LayOutScrollBar(shown, vertical, RangeOf(*s)));
}

// The code goes in wParam and the position in the low 16 bits of lParam.
void Notify(HWND hwnd, int bar, int code, int pos) {
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, (WPARAM)code, MAKELPARAM(pos, 0));
}

}  // namespace

namespace platform {

void ResetScrollDrag() { Dragging() = Drag{}; }

bool ScrollBarDragging() { return Dragging().hwnd != 0; }

// Neither tests whether the window is shown nor marks the screen dirty; DrawNonClient has done
// both by then. DrawScrollBar, which is called alone, does them itself.
void DrawScrollBars(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return;
    // Drawn in the pixels of the window's surface.
    SurfacePlace place = SurfacePlaceOf(hwnd);
    ClipRegion clip = SurfaceRegion(hwnd, false);
    DrawBar(hwnd, SB_VERT, clip, place);
    DrawBar(hwnd, SB_HORZ, clip, place);
    // With both bars on, the square where they meet belongs to neither strip and is filled here.
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
        RECT c = ClientRectOnScreen(hwnd);
        const Look& look = CurrentLook();
        RECT corner{c.right, c.bottom, c.right + look.SystemMetric(SM_CXVSCROLL),
                    c.bottom + look.SystemMetric(SM_CYHSCROLL)};
        CurrentFrontEnd()->FillRect(clip, OnSurface(corner, place), GetSysColor(COLOR_SCROLLBAR));
    }
}

void DrawScrollBar(HWND hwnd, int bar) {
    if (!IsWindowVisible(hwnd)) return;
    MarkScreenDirty();
    DrawBar(hwnd, bar, SurfaceRegion(hwnd, false), SurfacePlaceOf(hwnd));
}

// Returns true when the event was the scroll bar's and must go no further. A press on the thumb
// starts a drag; from then on every mouse event goes to the dragged bar, whichever window is
// passed in, until the button is released.
bool ScrollBarMouse(HWND hwnd, int action, int x, int y) {
    Drag& d = Dragging();
    if (d.hwnd) {
        ScrollState* s = StateOf(d.hwnd, d.bar);
        RECT strip;
        // The window or its bar went away during the drag: the drag ends, and this event is still
        // used up.
        if (!s || !BarRect(d.hwnd, d.bar, &strip)) {
            d = Drag{};
            return true;
        }
        int pos = CurrentLook().ScrollPosAt(strip, d.bar == SB_VERT, RangeOf(*s), x, y);
        if (action == (int)MouseAction::Move) {
            // The stored position does not change here: the window is told where the thumb would
            // be and moves it by calling SetScrollPos.
            Notify(d.hwnd, d.bar, SB_THUMBTRACK, pos);
        } else if (action == (int)MouseAction::Up) {
            // Copied out before the drag is cleared, since d is the shared state itself. It is
            // cleared before the messages go out, so their handlers already find ScrollBarDragging
            // false.
            HWND target = d.hwnd;
            int bar = d.bar;
            d = Drag{};
            Notify(target, bar, SB_THUMBPOSITION, pos);
            Notify(target, bar, SB_ENDSCROLL, pos);
        }
        return true;
    }
    if (action != (int)MouseAction::Down) return false;
    for (int bar : {SB_VERT, SB_HORZ}) {
        RECT strip;
        if (!BarRect(hwnd, bar, &strip) || !PointIn(strip, x, y)) continue;
        ScrollState* s = StateOf(hwnd, bar);
        bool vertical = bar == SB_VERT;
        ScrollBarLayout parts = CurrentLook().LayOutScrollBar(strip, vertical, RangeOf(*s));
        const RECT& thumb = parts.thumb;
        // A look that shows no thumb gives an empty rectangle.
        bool hasThumb = thumb.right > thumb.left && thumb.bottom > thumb.top;
        // Before the thumb pages up; after it, or anywhere when there is none, down.
        bool beforeThumb = hasThumb && (vertical ? y < thumb.top : x < thumb.left);
        // The arrows are tried first, then the thumb, then the track. With a vertical thumb from
        // 40 to 56, a press on the track at 30 pages up and one at 80 pages down.
        if (PointIn(parts.lineUp, x, y)) Notify(hwnd, bar, SB_LINEUP, s->pos);
        else if (PointIn(parts.lineDown, x, y)) Notify(hwnd, bar, SB_LINEDOWN, s->pos);
        else if (hasThumb && PointIn(thumb, x, y)) d = Drag{hwnd, bar};
        else Notify(hwnd, bar, beforeThumb ? SB_PAGEUP : SB_PAGEDOWN, s->pos);
        // Left out when the press has begun a drag: SB_ENDSCROLL then comes with the release.
        if (!d.hwnd) Notify(hwnd, bar, SB_ENDSCROLL, s->pos);
        return true;
    }
    return false;
}

}  // namespace platform

// Returns the position held before, or 0 for a missing window. The new one is stored whether or
// not a redraw is asked for.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollState* s = StateOf(hwnd, bar);
    if (!s) return 0;
    int old = s->pos;
    // Taken before the position changes, to compare with afterwards. In a long range a small step
    // may leave the thumb on the same pixels, and then nothing is redrawn.
    const ShownThumb thumb = ThumbShown(hwnd, bar);
    // Kept within the range: 120 in a range of 0 to 100 becomes 100. The inner max keeps clamp's
    // upper bound from falling below its lower one.
    s->pos = std::clamp(pos, s->minPos, std::max(s->minPos, s->maxPos));
    if (redraw && !(ThumbShown(hwnd, bar) == thumb)) InvalidateScrollBar(hwnd, bar);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollState* s = StateOf(hwnd, bar);
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    ScrollState* s = StateOf(hwnd, bar);
    if (!s) return;
    const ShownThumb thumb = ThumbShown(hwnd, bar);
    s->minPos = minPos;
    // A maximum below the minimum is raised to it: 10 and 5 give the range 10 to 10, and the
    // position is then pulled to 10.
    s->maxPos = std::max(minPos, maxPos);
    s->pos = std::clamp(s->pos, s->minPos, s->maxPos);
    if (redraw && !(ThumbShown(hwnd, bar) == thumb)) InvalidateScrollBar(hwnd, bar);
}

// Either pointer may be null when only one end is wanted; a missing window gives 0 for both.
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    ScrollState* s = StateOf(hwnd, bar);
    if (minPos) *minPos = s ? s->minPos : 0;
    if (maxPos) *maxPos = s ? s->maxPos : 0;
}
