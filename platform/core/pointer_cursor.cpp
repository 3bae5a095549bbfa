// The pointer's shape: on every mouse event the window under the pointer is
// asked by WM_SETCURSOR which part of it the pointer is on, and sets the cursor.
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/look/look.h"

using namespace platform;

namespace {

UINT MouseMessageOf(MouseAction action) {
    switch (action) {
        case MouseAction::Down: return WM_LBUTTONDOWN;
        case MouseAction::Up: return WM_LBUTTONUP;
        case MouseAction::WheelUp:
        case MouseAction::WheelDown: return WM_MOUSEWHEEL;
        case MouseAction::Move: break;
    }
    return WM_MOUSEMOVE;
}

bool Captioned(const Window& w) { return IsTopLevel(w) && (w.style & WS_CAPTION) == WS_CAPTION; }

// The frame's thickness, and whether the look puts a caption inside its top
// line (a character screen does) rather than below it.
RECT FrameBorder(bool* captionInBorder) {
    FrameParts parts;
    parts.framed = true;
    const RECT border = CurrentLook().NonClientInsets(parts);
    parts.caption = true;
    *captionInBorder = CurrentLook().NonClientInsets(parts).top == border.top;
    return border;
}

// A border the core draws around a top-level window that sizes it: which side
// or corner the point is on, or HTNOWHERE. A caption in the top line leaves
// only the corners there for sizing.
int SizingBorderAt(const Window& w, const RECT& whole, int x, int y) {
    if (!IsTopLevel(w) || !(w.style & WS_THICKFRAME) || w.maximized || !FramePartsOf(w).framed)
        return HTNOWHERE;
    bool captionInBorder = false;
    const RECT border = FrameBorder(&captionInBorder);
    const bool left = x < whole.left + border.left, right = x >= whole.right - border.right;
    const bool top = y < whole.top + border.top, bottom = y >= whole.bottom - border.bottom;
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : Captioned(w) && captionInBorder ? HTNOWHERE : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    return left ? HTLEFT : right ? HTRIGHT : HTNOWHERE;
}

bool OnCaption(const Window& w, const RECT& whole, int y) {
    if (!Captioned(w)) return false;
    bool captionInBorder = false;
    const RECT border = FrameBorder(&captionInBorder);
    const int top = whole.top + (FramePartsOf(w).framed && !captionInBorder ? border.top : 0);
    return y >= top && y < top + GetSystemMetrics(SM_CYCAPTION);
}

}  // namespace

namespace platform {

// The parts the pointer's shape depends on: the client area, a sizing border,
// the caption row, and HTBORDER for the rest of the non-client area.
int HitTestAt(HWND hwnd, int x, int y) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return HTNOWHERE;
    if (!IsWindowEnabled(TopLevelOf(hwnd))) return HTERROR;
    const RECT whole = WindowRectOnScreen(hwnd);
    if (!PointIn(whole, x, y)) return HTNOWHERE;
    if (PointIn(ClientRectOnScreen(hwnd), x, y)) return HTCLIENT;
    const int sizing = SizingBorderAt(*w, whole, x, y);
    if (sizing != HTNOWHERE) return sizing;
    if (OnCaption(*w, whole, y)) return HTCAPTION;
    return HTBORDER;
}

void SetCursorForPointer(int action, int x, int y) {
    // A menu in use shows the arrow; a window being moved, a scroll bar being
    // dragged and a window holding the capture keep the shape they had.
    if (MenuTracking()) {
        SetCursor(LoadCursor(0, IDC_ARROW));
        return;
    }
    if (MovingWindow() || ScrollBarDragging() || GetCapture()) return;
    const HWND under = WindowFromPoint(POINT{x, y});
    if (!under) {
        SetCursor(LoadCursor(0, IDC_ARROW));
        return;
    }
    const UINT message = MouseMessageOf(static_cast<MouseAction>(action));
    SendMessage(under, WM_SETCURSOR, under, MAKELPARAM(HitTestAt(under, x, y), message));
}

}  // namespace platform
