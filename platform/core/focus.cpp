// Focus, activation and mouse capture. The active top-level window takes the
// keyboard; focus set on a window behind it is remembered and takes effect
// when that window's top-level window is activated again.
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"

using namespace platform;

namespace {
// Handles here may outlive their windows, so the getters check them with GetWindowPtr before
// giving them out.
struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
};
FocusState& State() {
    static FocusState s;
    return s;
}

// Accepts only a visible top-level window that is not being destroyed. Whether it is enabled is
// left to the caller.
bool CanActivate(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w && !w->destroying && (w->style & WS_VISIBLE) && IsTopLevel(*w);
}

void MoveFocus(HWND to) {
    HWND old = State().focus;
    if (old == to) return;
    // Set before any message goes out, so a WM_KILLFOCUS handler calling GetFocus already sees the
    // new window.
    State().focus = to;
    if (old && GetWindowPtr(old)) SendMessage(old, WM_KILLFOCUS, to, 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere. That inner call sent its own
    // messages, so this one must not announce a focus the window no longer has.
    if (to && State().focus == to) SendMessage(to, WM_SETFOCUS, old, 0);
    MarkScreenDirty();
}
}  // namespace

namespace platform {

void ResetFocusState() { State() = FocusState{}; }

HWND KeyboardTarget() {
    if (GetWindowPtr(State().focus)) return State().focus;
    return GetWindowPtr(State().active) ? State().active : 0;
}

void ForgetWindow(HWND hwnd) {
    FocusState& s = State();
    // Cleared without WM_KILLFOCUS, as the window is going away.
    if (s.focus && IsDescendant(hwnd, s.focus)) s.focus = 0;
    if (s.capture && IsDescendant(hwnd, s.capture)) s.capture = 0;
    DestroyCaretOf(hwnd);
    MenuWindowGone(hwnd);
    if (s.active == hwnd) {
        // With no active window, SetActiveWindow below sends no deactivation to the one being
        // destroyed.
        s.active = 0;
        Window* w = GetWindowPtr(hwnd);
        HWND next = 0;
        // The owner comes first, as when a dialog closes; otherwise the list of top-level windows
        // is searched from its end.
        if (w && CanActivate(w->owner) && IsWindowEnabled(w->owner)) next = w->owner;
        if (!next) {
            const auto& tops = TopLevelWindows();
            for (auto it = tops.rbegin(); it != tops.rend(); ++it)
                if (*it != hwnd && CanActivate(*it) && IsWindowEnabled(*it)) {
                    next = *it;
                    break;
                }
        }
        if (next) SetActiveWindow(next);
    }
}

}  // namespace platform

HWND SetFocus(HWND hwnd) {
    FocusState& s = State();
    HWND old = s.focus;
    if (hwnd == 0) {
        MoveFocus(0);
        return old;
    }
    Window* w = GetWindowPtr(hwnd);
    if (!w) return old;
    HWND top = TopLevelOf(hwnd);
    // Noted even when the window is not active, which is how a later activation knows where to put
    // the focus.
    if (Window* t = GetWindowPtr(top)) t->lastFocus = hwnd;
    if (top != s.active) return old;
    MoveFocus(hwnd);
    return old;
}

HWND GetFocus(void) { return GetWindowPtr(State().focus) ? State().focus : 0; }

HWND SetActiveWindow(HWND hwnd) {
    FocusState& s = State();
    HWND old = s.active;
    // A child handle activates the top-level window it belongs to.
    hwnd = TopLevelOf(hwnd);
    if (!hwnd || hwnd == old) return old;
    if (!CanActivate(hwnd)) return old;
    if (old && GetWindowPtr(old)) {
        Window* ow = GetWindowPtr(old);
        // Must be saved before MoveFocus(0) below clears the focus.
        if (s.focus && IsDescendant(old, s.focus)) ow->lastFocus = s.focus;
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, hwnd);
        InvalidateNonClient(old);
    }
    if (s.focus && !IsDescendant(hwnd, s.focus)) MoveFocus(0);
    s.active = hwnd;
    BringToTop(hwnd);
    RaiseSurfaces(hwnd);
    InvalidateWholeWindow(hwnd);
    SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, old);
    // The WM_ACTIVATE handler may have activated another window; the focus is then that call's
    // business.
    if (s.active != hwnd) return old;
    Window* w = GetWindowPtr(hwnd);
    // A focus the handler already set inside this window is kept. Otherwise it returns to the
    // remembered window if that is still inside and visible, else to the top-level window itself.
    if (w && !(s.focus && IsDescendant(hwnd, s.focus))) {
        HWND target = hwnd;
        if (w->lastFocus && IsDescendant(hwnd, w->lastFocus) && IsWindowVisible(w->lastFocus))
            target = w->lastFocus;
        MoveFocus(target);
    }
    return old;
}

HWND GetActiveWindow(void) { return GetWindowPtr(State().active) ? State().active : 0; }

HWND SetCapture(HWND hwnd) {
    HWND old = State().capture;
    // An unknown handle releases the capture.
    State().capture = GetWindowPtr(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture(void) { State().capture = 0; }

HWND GetCapture(void) { return GetWindowPtr(State().capture) ? State().capture : 0; }
