// Front-end input events become window messages: keys to the focus, mouse to
// the window under the pointer (or the capture), frames and bars handled here.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/frontend/frontend.h"

using namespace platform;

namespace {

// Shared by the client-area double-click and the double-click on the caption's box. The comparison
// is strict: 499 ms apart is a double-click, 500 ms is not.
constexpr uint32_t kDoubleClickMs = 500;

// Two click histories that don't mix: the last* fields pair presses in client areas, the sysBox*
// fields pair presses on the caption's box.
struct MouseState {
    bool buttonDown = false;
    HWND lastDownWindow = 0;
    int lastDownCol = -1;
    int lastDownRow = -1;
    uint32_t lastDownTime = 0;
    // Stops a third quick click from making a second double. Presses on one spot at 0, 200, 400
    // and 600 ms give down, double, down, double.
    bool lastWasDouble = false;
    bool sysBoxClicked = false;
    uint32_t sysBoxTime = 0;
};
MouseState& Mouse() {
    static MouseState m;
    return m;
}

// The time is read when the message is made, not when the input happened, and pt stays in screen
// coordinates. keyChar is left zero for KeyMessage to fill in.
MSG NewMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const InputEvent& ev) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = CurrentFrontEnd()->NowMs();
    m.pt = POINT{ev.x, ev.y};
    m.keyMods = ev.mods;
    return m;
}

// Under the capture the pointer can be left of or above the window, so each half holds a signed
// 16-bit value: -3 is packed as 0xFFFD and must be sign-extended when read.
LPARAM ClientPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ScreenToClient(hwnd, &p);
    return MAKELPARAM((int16_t)p.x, (int16_t)p.y);
}

WPARAM MouseKeys(const InputEvent& ev, bool button) {
    WPARAM k = button ? MK_LBUTTON : 0;
    if (ev.mods & KMOD_SHIFT) k |= MK_SHIFT;
    if (ev.mods & KMOD_CTRL) k |= MK_CONTROL;
    return k;
}

// Alt with a letter gives the lower-case letter whatever Shift does: 'F' (0x46) becomes 'f'
// (0x66). Keys other than letters, digits and space give 0.
uint32_t AltChar(UINT vk) {
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return vk;
    return 0;
}

// Pastes that came while a menu or a move had the input, kept for the focus.
std::deque<std::string>& HeldPastes() {
    static std::deque<std::string> pastes;
    return pastes;
}

bool InputHeld() { return MenuTracking() || MovingWindow(); }

// Pasted text goes through the clipboard and arrives as one paste character.
bool PasteMessage(const InputEvent& ev, MSG* msg) {
    // Done before the target is looked up, so the text reaches the clipboard even when no window
    // has the keyboard.
    SetClipboardFromOutside(ev.text);
    HWND target = KeyboardTarget();
    if (!target) return false;
    *msg = NewMessage(target, WM_CHAR, 0x16, 1, ev);
    return true;
}

// Returns true only with *msg filled in. False means that a move or a menu used the key, or that
// no window can take it.
bool KeyMessage(const InputEvent& ev, MSG* msg) {
    if (MovingWindow()) {
        MoveHandleKey(ev.vk);
        return false;
    }
    if (MenuTracking()) {
        MenuHandleKey(ev.vk, ev.ch, ev.mods);
        return false;
    }
    HWND target = KeyboardTarget();
    if (!target) return false;
    bool alt = (ev.mods & KMOD_ALT) != 0;
    // F10 is a system key even without Alt, so the Alt bit in lParam is worked out separately. The
    // 1 there is the repeat count.
    bool sys = alt || ev.vk == VK_F10;
    LPARAM lp = 1 | (alt ? KF_ALTDOWN_LPARAM : 0);
    *msg = NewMessage(target, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, ev.vk, lp, ev);
    msg->keyChar = alt ? AltChar(ev.vk) : ev.ch;
    return true;
}

// The caption's box at the left: the system menu of a main window, the close box of a pop-up.
RECT SystemBoxRect(HWND top) {
    RECT r = WindowRectOnScreen(top);
    Window* w = GetWindowPtr(top);
    // An empty rectangle stands for "no box": the window is gone, shows no caption or lacks
    // WS_SYSMENU.
    if (!w || !FramePartsOf(*w).caption || !(w->style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
    return CurrentLook().CaptionBoxRect(r, FramePartsOf(*w).framed);
}

// Tries the caption's box, the caption row, the menu bar and the scroll bars in that order; the
// first that fits takes the press. menuWasOpen says that this same press has just closed a menu.
bool NonClientDown(HWND hwnd, const InputEvent& ev, bool menuWasOpen = false) {
    HWND top = TopLevelOf(hwnd);
    Window* tw = GetWindowPtr(top);
    if (!tw) return true;
    if (PointIn(SystemBoxRect(top), ev.x, ev.y)) {
        MouseState& m = Mouse();
        uint32_t now = CurrentFrontEnd()->NowMs();
        // Unsigned subtraction keeps this right when the clock wraps: from 0xFFFFFF00 to 0x64 is
        // 356 ms, still a double-click.
        bool twice = m.sysBoxClicked && now - m.sysBoxTime < kDoubleClickMs;
        // A completed pair clears the flag, so the next click on the box starts a new pair.
        m.sysBoxClicked = !twice;
        m.sysBoxTime = now;
        // A double-click on the box closes; a click opens the system menu, or closes it when open.
        if (tw->menu == 0 || twice) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (!menuWasOpen) StartSystemMenu(top);
        return true;
    }
    // A press elsewhere in a frame breaks the pair, so box, caption, box is never a double-click.
    Mouse().sysBoxClicked = false;
    // The caption row takes the window along while the button is held.
    RECT whole = WindowRectOnScreen(top);
    if (FramePartsOf(*tw).caption && ev.y >= whole.top &&
        ev.y < whole.top + GetSystemMetrics(SM_CYCAPTION) && WindowCanMove(top)) {
        StartMouseMove(top, ev.x, ev.y);
        return true;
    }
    // Only the top-level window's own frame has the bar; a press in a child's frame goes on to the
    // scroll bars.
    if (hwnd == top && tw->menu) {
        int item = MenuBarItemAt(top, ev.x, ev.y);
        if (item >= 0) {
            ClickMenuBar(top, item);
            return true;
        }
    }
    return ScrollBarMouse(hwnd, (int)ev.action, ev.x, ev.y);
}

// The input goes to the first taker in this order: a window move, a menu, a scroll bar drag, the
// capture, the window under the pointer. True means *msg is filled in; false means the event was
// used up or dropped.
bool MouseMessage(const InputEvent& ev, MSG* msg) {
    if (MovingWindow()) {
        // This branch returns before the usual button tracking, so the release that ends a move
        // has to be noted here.
        if (ev.action == MouseAction::Up) Mouse().buttonDown = false;
        MoveHandleMouse((int)ev.action, ev.x, ev.y);
        return false;
    }
    if (MenuTracking()) {
        HWND under = ev.action == MouseAction::Down ? WindowUnderEvent(ev) : 0;
        // A press on the box while a menu is open closes that menu first. NonClientDown then posts
        // SC_CLOSE if this is the second click within the limit, and otherwise leaves the menu
        // closed instead of opening it again.
        if (under && PointIn(SystemBoxRect(TopLevelOf(under)), ev.x, ev.y)) {
            EndMenuTracking();
            NonClientDown(under, ev, true);
        } else {
            MenuHandleMouse((int)ev.action, ev.x, ev.y);
        }
        return false;
    }
    MouseState& m = Mouse();
    // Updated before any message is made, so MK_LBUTTON is set in the button-down message and
    // clear in the button-up one.
    if (ev.action == MouseAction::Down) m.buttonDown = true;
    if (ev.action == MouseAction::Up) m.buttonDown = false;
    if (ScrollBarDragging()) {
        ScrollBarMouse(0, (int)ev.action, ev.x, ev.y);
        return false;
    }
    // The capture skips the hit test, the enabled check, activation and double-clicks. Its window
    // also gets moves with no button held, but no wheel messages.
    HWND capture = GetCapture();
    if (capture) {
        UINT message = ev.action == MouseAction::Down ? WM_LBUTTONDOWN
                       : ev.action == MouseAction::Up ? WM_LBUTTONUP
                       : ev.action == MouseAction::Move ? WM_MOUSEMOVE
                                                        : WM_MOUSEWHEEL;
        if (message == WM_MOUSEWHEEL) return false;
        *msg = NewMessage(capture, message, MouseKeys(ev, m.buttonDown), ClientPoint(capture, ev.x, ev.y), ev);
        return true;
    }
    HWND hit = WindowUnderEvent(ev);
    if (!hit) return false;
    HWND top = TopLevelOf(hit);
    // A disabled top-level window swallows all mouse input; only a press beeps, so moving across
    // it stays quiet.
    if (!IsWindowEnabled(top)) {
        if (ev.action == MouseAction::Down) MessageBeep(0);
        return false;
    }
    if (ev.action == MouseAction::WheelUp || ev.action == MouseAction::WheelDown) {
        // The wheel goes to the window under the pointer without activating it. Its position stays
        // in screen coordinates, unlike that of the button messages.
        int delta = ev.action == MouseAction::WheelUp ? WHEEL_DELTA : -WHEEL_DELTA;
        *msg = NewMessage(hit, WM_MOUSEWHEEL, MAKELONG(MouseKeys(ev, false), (WORD)(int16_t)delta),
                          MAKELPARAM(ev.x, ev.y), ev);
        return true;
    }
    if (ev.action == MouseAction::Down && top != GetActiveWindow() && !GetWindowPtr(top)->noActivate)
        SetActiveWindow(top);
    // Activation can run window procedures that destroy the window, so the handle is looked up
    // again.
    if (!GetWindowPtr(hit)) return false;
    bool inClient = PointIn(ClientRectOnScreen(hit), ev.x, ev.y);
    if (!inClient) {
        if (ev.action == MouseAction::Down) NonClientDown(hit, ev);
        return false;
    }
    UINT message = WM_MOUSEMOVE;
    if (ev.action == MouseAction::Up) message = WM_LBUTTONUP;
    // Without the capture, a window sees moves only while the button is held.
    if (ev.action == MouseAction::Move && !m.buttonDown) return false;
    if (ev.action == MouseAction::Down) {
        message = WM_LBUTTONDOWN;
        // Two clicks are at one place when they fall in one box of the look's double-click size.
        Extent area = CurrentLook().DoubleClickArea();
        // The boxes are a fixed grid, not a distance from the first click: with a width of 8, x =
        // 15 is in column 1 and x = 16 in column 2, so those two clicks don't pair.
        int col = ev.x / area.width, row = ev.y / area.height;
        uint32_t now = CurrentFrontEnd()->NowMs();
        Window* w = GetWindowPtr(hit);
        WindowClass* c = GetClassPtr(w->classIndex);
        bool same = hit == m.lastDownWindow && col == m.lastDownCol && row == m.lastDownRow &&
                    now - m.lastDownTime < kDoubleClickMs && !m.lastWasDouble;
        // Classes without CS_DBLCLKS get a plain button-down for every press.
        if (same && c && (c->style & CS_DBLCLKS)) {
            message = WM_LBUTTONDBLCLK;
            m.lastWasDouble = true;
        } else {
            m.lastWasDouble = false;
        }
        m.lastDownWindow = hit;
        m.lastDownCol = col;
        m.lastDownRow = row;
        m.lastDownTime = now;
    }
    *msg = NewMessage(hit, message, MouseKeys(ev, m.buttonDown), ClientPoint(hit, ev.x, ev.y), ev);
    return true;
}

void Resize() {
    GeometryChanged();  // what windows show is cut to the screen
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND top : tops) {
        // Moving one window can run code that destroys another in the list, so each handle is
        // checked when its turn comes.
        Window* win = GetWindowPtr(top);
        if (!win) continue;
        if (win->maximized) {
            MoveWindow(top, 0, 0, w, h, TRUE);
            continue;
        }
        // Pop-ups stay on the screen as far as they fit.
        RECT r = win->rect;
        int width = r.right - r.left, height = r.bottom - r.top;
        // On a screen 80 wide, a window 30 wide at 70 moves to 50. One 100 wide gives -20, raised
        // to 0, so its left edge stays in view.
        int x = std::max(0, std::min(r.left, w - width));
        int y = std::max(0, std::min(r.top, h - height));
        if (x != r.left || y != r.top) MoveWindow(top, x, y, width, height, TRUE);
    }
    InvalidateScreenArea(RECT{0, 0, w, h});
}

}  // namespace

namespace platform {

void ResetInputState() {
    Mouse() = MouseState{};
    HeldPastes().clear();
}

// Waits up to timeoutMs for the first event only, then takes what is already there without
// waiting. False means there is no input message, or that handling an event posted something that
// should go first.
bool TakeInputMessage(MSG* msg, int timeoutMs) {
    InputEvent ev;
    // Held pastes go out oldest first and ahead of new events, one per call. With no keyboard
    // target a paste only sets the clipboard, and the loop goes on to the next.
    while (!HeldPastes().empty() && !InputHeld()) {
        ev = InputEvent{};
        ev.kind = EventKind::Paste;
        ev.text = std::move(HeldPastes().front());
        HeldPastes().pop_front();
        if (PasteMessage(ev, msg)) return true;
    }
    int wait = timeoutMs;
    while (CurrentFrontEnd()->NextEvent(&ev, wait)) {
        wait = 0;
        switch (ev.kind) {
            case EventKind::Key:
                if (KeyMessage(ev, msg)) return true;
                break;
            case EventKind::Mouse:
                // The hit tests and messages below need screen coordinates; an event that cannot
                // be converted is dropped.
                if (!EventToScreen(&ev)) break;
                SetCursorForPointer((int)ev.action, ev.x, ev.y);
                if (MouseMessage(ev, msg)) return true;
                break;
            case EventKind::SurfaceClosed:
            case EventKind::SurfacePlaced:
            case EventKind::SurfaceActivated:
                // A move in progress is finished as if Return had been pressed before the surface
                // change is handled.
                if (MovingWindow()) MoveHandleKey(VK_RETURN);
                if (SurfaceMessage(ev, msg)) return true;
                break;
            case EventKind::Resize:
                // An open pop-up was placed for the old screen size, so the menu ends before the
                // windows are refitted.
                if (MenuTracking()) EndMenuTracking();
                if (MovingWindow()) MoveHandleKey(VK_RETURN);
                Resize();
                break;
            case EventKind::SessionEnd:
                EndSessionBySignal(ev.signal);
            case EventKind::Paste:
                if (InputHeld()) {
                    HeldPastes().push_back(std::move(ev.text));
                    break;
                }
                if (PasteMessage(ev, msg)) return true;
                break;
            case EventKind::ClipboardOffer:
                ClipboardOfferedFromOutside(ev.offered);
                break;
        }
        // What the input posted (a menu's command) goes before the next input.
        if (PostedWaiting()) return false;
    }
    return false;
}

}  // namespace platform
