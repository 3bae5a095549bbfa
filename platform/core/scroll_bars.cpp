// Scroll bars in a window's frame: their state, their look, and the mouse on them.
#include <algorithm>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"
#include "platform/look/look.h"

using namespace platform;

namespace {

struct Drag {
    HWND hwnd = 0;
    int bar = SB_VERT;
};
Drag& Dragging() {
    static Drag d;
    return d;
}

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
    if (bar == SB_VERT) {
        if (!(w->style & WS_VSCROLL)) return false;
        *strip = RECT{c.right, c.top, c.right + look.SystemMetric(SM_CXVSCROLL), c.bottom};
    } else {
        if (!(w->style & WS_HSCROLL)) return false;
        *strip = RECT{c.left, c.bottom, c.right, c.bottom + look.SystemMetric(SM_CYHSCROLL)};
    }
    return true;
}

// The look divides a strip into slots: an arrow at each end, the thumb in one of those between.
int Cells(const RECT& strip, int bar) {
    Extent slot = CurrentLook().ScrollBarSlot();
    return bar == SB_VERT ? (strip.bottom - strip.top) / slot.height : (strip.right - strip.left) / slot.width;
}

int CellAt(const RECT& strip, int bar, int x, int y) {
    Extent slot = CurrentLook().ScrollBarSlot();
    return bar == SB_VERT ? (y - strip.top) / slot.height : (x - strip.left) / slot.width;
}

// The thumb's cell index within the strip (arrows at 0 and cells-1).
int ThumbCell(const ScrollState& s, int cells) {
    int track = cells - 2;
    if (track <= 0) return -1;
    if (s.maxPos <= s.minPos) return 1;
    long span = (long)s.maxPos - s.minPos;
    long offset = std::clamp((long)s.pos - s.minPos, 0L, span);
    return 1 + (int)(offset * (track - 1) / span);
}

int PosFromCell(const ScrollState& s, int cell, int cells) {
    int track = cells - 2;
    if (track <= 1 || s.maxPos <= s.minPos) return s.minPos;
    int t = std::clamp(cell - 1, 0, track - 1);
    return s.minPos + (int)((long)t * (s.maxPos - s.minPos) / (track - 1));
}

// Where the bar shows its thumb, or -2 for no bar: all a new position or
// range can change in how the bar looks.
int ShownThumb(HWND hwnd, int bar) {
    RECT strip;
    ScrollState* s = StateOf(hwnd, bar);
    if (!s || !BarRect(hwnd, bar, &strip)) return -2;
    return ThumbCell(*s, Cells(strip, bar));
}

void DrawBar(HWND hwnd, int bar, const ClipRegion& clip, const SurfacePlace& place) {
    RECT strip;
    ScrollState* s = StateOf(hwnd, bar);
    if (!s || !BarRect(hwnd, bar, &strip)) return;
    int cells = Cells(strip, bar);
    CurrentLook().DrawScrollBar(clip, OnSurface(strip, place), bar == SB_VERT, cells, ThumbCell(*s, cells));
}

void Notify(HWND hwnd, int bar, int code, int pos) {
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, (WPARAM)code, MAKELPARAM(pos, 0));
}

}  // namespace

namespace platform {

void ResetScrollDrag() { Dragging() = Drag{}; }

bool ScrollBarDragging() { return Dragging().hwnd != 0; }

void DrawScrollBars(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return;
    // Drawn in the pixels of the window's surface.
    SurfacePlace place = SurfacePlaceOf(hwnd);
    ClipRegion clip = SurfaceRegion(hwnd, false);
    DrawBar(hwnd, SB_VERT, clip, place);
    DrawBar(hwnd, SB_HORZ, clip, place);
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
        RECT c = ClientRectOnScreen(hwnd);
        const Look& look = CurrentLook();
        RECT corner{c.right, c.bottom, c.right + look.SystemMetric(SM_CXVSCROLL),
                    c.bottom + look.SystemMetric(SM_CYHSCROLL)};
        CurrentFrontEnd()->FillRect(clip, OnSurface(corner, place), GetSysColor(COLOR_SCROLLBAR));
    }
}

bool ScrollBarMouse(HWND hwnd, int action, int x, int y) {
    Drag& d = Dragging();
    if (d.hwnd) {
        ScrollState* s = StateOf(d.hwnd, d.bar);
        RECT strip;
        if (!s || !BarRect(d.hwnd, d.bar, &strip)) {
            d = Drag{};
            return true;
        }
        int cell = CellAt(strip, d.bar, x, y);
        int pos = PosFromCell(*s, cell, Cells(strip, d.bar));
        if (action == (int)MouseAction::Move) {
            Notify(d.hwnd, d.bar, SB_THUMBTRACK, pos);
        } else if (action == (int)MouseAction::Up) {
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
        int cells = Cells(strip, bar);
        int cell = CellAt(strip, bar, x, y);
        int thumb = ThumbCell(*s, cells);
        if (cell == 0) Notify(hwnd, bar, SB_LINEUP, s->pos);
        else if (cell == cells - 1) Notify(hwnd, bar, SB_LINEDOWN, s->pos);
        else if (cell == thumb) d = Drag{hwnd, bar};
        else Notify(hwnd, bar, cell < thumb ? SB_PAGEUP : SB_PAGEDOWN, s->pos);
        if (!d.hwnd) Notify(hwnd, bar, SB_ENDSCROLL, s->pos);
        return true;
    }
    return false;
}

}  // namespace platform

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollState* s = StateOf(hwnd, bar);
    if (!s) return 0;
    int old = s->pos;
    const int thumb = ShownThumb(hwnd, bar);
    s->pos = std::clamp(pos, s->minPos, std::max(s->minPos, s->maxPos));
    if (redraw && ShownThumb(hwnd, bar) != thumb) InvalidateNonClient(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollState* s = StateOf(hwnd, bar);
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    ScrollState* s = StateOf(hwnd, bar);
    if (!s) return;
    const int thumb = ShownThumb(hwnd, bar);
    s->minPos = minPos;
    s->maxPos = std::max(minPos, maxPos);
    s->pos = std::clamp(s->pos, s->minPos, s->maxPos);
    if (redraw && ShownThumb(hwnd, bar) != thumb) InvalidateNonClient(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    ScrollState* s = StateOf(hwnd, bar);
    if (minPos) *minPos = s ? s->minPos : 0;
    if (maxPos) *maxPos = s ? s->maxPos : 0;
}
