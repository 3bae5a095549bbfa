// The one caret: a window owns it, and the front end shows it where the frame allows.
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/device_context.h"

using namespace platform;

namespace {
struct Caret {
    HWND owner = 0;
    int x = 0;
    int y = 0;
    // Hide calls add up, and the caret can show only at 0. Starting at 1 means a new caret needs
    // one ShowCaret.
    int hidden = 1;  // ShowCaret counts down to shown
    int width = 0;
    int height = 0;
};
Caret& TheCaret() {
    static Caret c;
    return c;
}
}  // namespace

namespace platform {

void ResetCaret() { TheCaret() = Caret{}; }

void DestroyCaretOf(HWND hwnd) {
    if (TheCaret().owner && IsDescendant(hwnd, TheCaret().owner)) TheCaret() = Caret{};
}

HWND CaretWindow() { return TheCaret().owner; }

void CaretForPresent(bool* visible, int* x, int* y) {
    Caret& c = TheCaret();
    *visible = false;
    // The caret shows only while its owner has the focus. When it does not show, x and y are left
    // unwritten.
    if (!c.owner || c.hidden > 0 || GetFocus() != c.owner) return;
    RECT client = ClientRectOnScreen(c.owner);
    // The position is kept in client coordinates: a client area at 100,50 and a caret at 8,16 give
    // 108,66. Only this one point is tested against the visible region.
    int sx = client.left + c.x, sy = client.top + c.y;
    if (!VisibleRegion(c.owner, true).Contains(sx, sy)) return;
    *visible = true;
    *x = sx;
    *y = sy;
}

void CaretSizeForPresent(int* width, int* height) {
    *width = TheCaret().width;
    *height = TheCaret().height;
}

}  // namespace platform

// A width or height of 0 is the chrome's border, the system's thin caret.
BOOL CreateCaret(HWND hwnd, int width, int height) {
    if (!GetWindowPtr(hwnd)) return FALSE;
    if (width <= 0) width = GetSystemMetrics(SM_CXBORDER);
    if (height <= 0) height = GetSystemMetrics(SM_CYBORDER);
    // Replaces whatever caret there was, even another window's.
    TheCaret() = Caret{hwnd, 0, 0, 1, width, height};
    MarkScreenDirty();
    return TRUE;
}

BOOL DestroyCaret(void) {
    TheCaret() = Caret{};
    MarkScreenDirty();
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Caret& c = TheCaret();
    if (!c.owner) return FALSE;
    if (c.x != x || c.y != y) MarkScreenDirty();
    c.x = x;
    c.y = y;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    Caret& c = TheCaret();
    // A window handle of 0 means the current caret, whoever owns it.
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    // The count stops at 0, so surplus calls are not saved up and a single HideCaret still hides
    // it.
    if (c.hidden > 0) --c.hidden;
    MarkScreenDirty();
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    Caret& c = TheCaret();
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    // Two hides need two shows before the caret can be seen again.
    ++c.hidden;
    MarkScreenDirty();
    return TRUE;
}
