// Moving a top-level window: by its caption with the mouse, or by the system
// menu's Move with the arrow keys (Enter keeps the place, Esc goes back).
// While a move is on, input goes here instead of to the focus.
#include <algorithm>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"

using namespace platform;

namespace {

struct Moving {
    HWND hwnd = 0;
    bool byMouse = false;
    RECT start{};      // where the window was when the move began
    int grabX = 0;     // the mouse's place then
    int grabY = 0;
};
Moving& M() {
    static Moving m;
    return m;
}

// Part of the caption always stays on the screen, so the window can be taken again.
void MoveTo(HWND hwnd, int x, int y) {
    RECT now;
    GetWindowRect(hwnd, &now);
    int w = now.right - now.left, h = now.bottom - now.top;
    int cw = CellWidth(), ch = CellHeight();
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    x = std::max(cw - w, std::min(x, sw - cw));
    y = std::max(0, std::min(y, sh - ch));
    if (x != now.left || y != now.top) MoveWindow(hwnd, x, y, w, h, TRUE);
}

void Finish(bool keep) {
    Moving m = M();
    M() = Moving{};
    if (!keep && IsWindow(m.hwnd)) MoveTo(m.hwnd, m.start.left, m.start.top);
}

bool CanMove(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w && IsTopLevel(*w) && (w->style & WS_CAPTION) == WS_CAPTION && !w->maximized &&
           (w->style & WS_VISIBLE);
}

void Start(HWND hwnd, bool byMouse, int x, int y) {
    if (!CanMove(hwnd)) return;
    M() = Moving{hwnd, byMouse, {}, x, y};
    GetWindowRect(hwnd, &M().start);
}

}  // namespace

namespace platform {

void ResetWindowMoving() { M() = Moving{}; }

bool MovingWindow() {
    if (M().hwnd && !IsWindow(M().hwnd)) M() = Moving{};
    return M().hwnd != 0;
}

bool WindowCanMove(HWND hwnd) { return CanMove(hwnd); }

void StartKeyboardMove(HWND hwnd) { Start(hwnd, false, 0, 0); }

void StartMouseMove(HWND hwnd, int x, int y) { Start(hwnd, true, x, y); }

void MoveHandleKey(UINT vk) {
    if (!MovingWindow()) return;
    RECT now;
    GetWindowRect(M().hwnd, &now);
    int cw = CellWidth(), ch = CellHeight();
    switch (vk) {
        case VK_LEFT: MoveTo(M().hwnd, now.left - cw, now.top); break;
        case VK_RIGHT: MoveTo(M().hwnd, now.left + cw, now.top); break;
        case VK_UP: MoveTo(M().hwnd, now.left, now.top - ch); break;
        case VK_DOWN: MoveTo(M().hwnd, now.left, now.top + ch); break;
        case VK_RETURN: Finish(true); break;
        case VK_ESCAPE: Finish(false); break;
    }
}

void MoveHandleMouse(int action, int x, int y) {
    if (!MovingWindow()) return;
    Moving& m = M();
    if (!m.byMouse) {
        // A click ends a move made with the keys, where the window now is.
        if (action == (int)MouseAction::Down) Finish(true);
        return;
    }
    if (action == (int)MouseAction::Move || action == (int)MouseAction::Up)
        MoveTo(m.hwnd, m.start.left + (x - m.grabX), m.start.top + (y - m.grabY));
    if (action == (int)MouseAction::Up) Finish(true);
}

}  // namespace platform
