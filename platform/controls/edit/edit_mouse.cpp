// The mouse on an EDIT control: click to place the caret, drag or Shift+click
// to select, double-click for a word, the wheel to scroll.
#include "platform/controls/edit/edit_control.h"
#include "platform/controls/edit/edit_navigation.h"

namespace platform {

namespace {

constexpr int kWheelLines = 3;

// The cast to int16_t keeps the sign: 0xFFFB becomes -5, a point left of the client area, which
// ScrollTowards relies on.
int PointX(LPARAM point) { return static_cast<int16_t>(LOWORD(point)); }
int PointY(LPARAM point) { return static_cast<int16_t>(HIWORD(point)); }

// A drag past an edge scrolls that way one step per mouse move.
void ScrollTowards(EditControl& ec, int x, int y) {
    long line = static_cast<long>(ec.firstLine);
    long column = ec.firstColumn;
    if (y < 0) --line;
    if (y >= ec.clientHeight) ++line;
    if (x < 0) --column;
    if (x >= ec.clientWidth) ++column;
    EditScrollTo(ec, line, column);
}

}  // namespace

void EditOnMouse(EditControl& ec, UINT message, WPARAM keys, LPARAM point) {
    const int x = PointX(point);
    const int y = PointY(point);
    switch (message) {
        case WM_LBUTTONDOWN: {
            if (!ec.focused) SetFocus(ec.hwnd);
            // Capture keeps mouse moves coming after the pointer leaves the window, which
            // scrolling during a drag depends on.
            SetCapture(ec.hwnd);
            ec.dragging = true;
            // A negative goal column makes the next Up or Down take its column from the new caret.
            ec.goalColumn = -1;
            const size_t pos = EditPosFromPoint(ec, x, y);
            EditSetSelection(ec, (keys & MK_SHIFT) ? ec.model.Anchor() : pos, pos, true);
            break;
        }
        case WM_MOUSEMOVE:
            if (!ec.dragging || !(keys & MK_LBUTTON)) break;
            // Scrolling comes first, so that the point is looked up in the view as it now stands.
            ScrollTowards(ec, x, y);
            EditSetSelection(ec, ec.model.Anchor(), EditPosFromPoint(ec, x, y), true);
            break;
        case WM_LBUTTONUP:
            // Capture is released only for a drag that this control started.
            if (!ec.dragging) break;
            ec.dragging = false;
            ReleaseCapture();
            break;
        case WM_LBUTTONDBLCLK: {
            if (!ec.focused) SetFocus(ec.hwnd);
            ec.goalColumn = -1;
            // This press leaves dragging unset, so moving the mouse before release keeps the word
            // selected.
            const TextRange word = WordAround(ec.model.Text(), EditPosFromPoint(ec, x, y));
            EditSetSelection(ec, word.start, word.end, true);
            break;
        }
        case WM_MOUSEWHEEL: {
            const int delta = static_cast<int16_t>(HIWORD(keys));
            int notches = delta / WHEEL_DELTA;
            // A delta smaller than one notch still counts as one: 40 gives 1 and scrolls by -3
            // lines, while 240 gives 2 and -6.
            if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
            EditScrollLines(ec, -static_cast<long>(notches) * kWheelLines);
            break;
        }
    }
}

}  // namespace platform
