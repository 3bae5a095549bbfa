// The one queue of the task: posted messages first, then input, then paint.
#include <deque>
#include <map>
#include <string>
#include <strings.h>

#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/frontend/frontend.h"

using namespace platform;

namespace {

std::deque<MSG>& Posted() {
    static std::deque<MSG> queue;
    return queue;
}

struct QuitState {
    bool pending = false;
    int code = 0;
};
QuitState& Quit() {
    static QuitState q;
    return q;
}

std::map<std::string, UINT>& RegisteredMessages() {
    static std::map<std::string, UINT> names;
    return names;
}

UINT& KeyMods() {
    static UINT mods = 0;
    return mods;
}

bool Matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
    if (hwnd && m.hwnd != hwnd && !IsDescendant(hwnd, m.hwnd)) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

struct UserCommands {
    unsigned long last = 0;
    unsigned long current = 0;
};
UserCommands& Commands() {
    static UserCommands commands;
    return commands;
}

// On an empty queue, PeekMessage and GetMessage wait for the next input
// event, however long: a polling loop idles without spinning, and nothing
// wakes the program on a timer. An event that makes no message (a resize)
// still ends the wait.
constexpr int kWaitForInput = -1;

}  // namespace

namespace platform {

void ResetQueue() {
    Posted().clear();
    Commands() = UserCommands{};
    Quit() = QuitState{};
    KeyMods() = 0;
}

void RemoveMessagesFor(HWND hwnd) {
    auto& q = Posted();
    for (auto it = q.begin(); it != q.end();) {
        if (it->hwnd == hwnd) it = q.erase(it);
        else ++it;
    }
}

void SetMessageKeyState(const MSG& msg) { KeyMods() = msg.keyMods; }

unsigned long CurrentUserCommand() { return Commands().current; }

bool PostedWaiting() { return !Posted().empty(); }

}  // namespace platform

static BOOL PostAt(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint32_t time) {
    if (hwnd && !GetWindowPtr(hwnd)) return FALSE;
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = time;
    m.keyMods = KeyMods();
    Posted().push_back(m);
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostAt(hwnd, message, wParam, lParam, CurrentFrontEnd()->NowMs());
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    Quit().pending = true;
    Quit().code = exitCode;
}

static BOOL TakeMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    auto& q = Posted();
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!Matches(*it, hwnd, first, last)) continue;
        *msg = *it;
        // Mostly the first: taking it from the front is the short way.
        if (!(flags & PM_REMOVE)) return TRUE;
        if (it == q.begin()) q.pop_front();
        else q.erase(it);
        return TRUE;
    }
    // Input comes one event at a time, so characters a key-down makes stay in order.
    if (TakeInputMessage(msg, 0)) {
        SetMessageKeyState(*msg);
        if (!(flags & PM_REMOVE)) Posted().push_front(*msg);
        return TRUE;
    }
    if (Quit().pending && (first == 0 || (WM_QUIT >= first && WM_QUIT <= last))) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = (WPARAM)Quit().code;
        if (flags & PM_REMOVE) Quit().pending = false;
        return TRUE;
    }
    PaintNonClientAreas();
    HWND toPaint = 0;
    if (NextWindowToPaint(&toPaint) && (!hwnd || IsDescendant(hwnd, toPaint))) {
        *msg = MSG{};
        msg->hwnd = toPaint;
        msg->message = WM_PAINT;
        return TRUE;
    }
    PresentFrame();
    if (TakeInputMessage(msg, kWaitForInput)) {
        SetMessageKeyState(*msg);
        if (!(flags & PM_REMOVE)) Posted().push_front(*msg);
        return TRUE;
    }
    return FALSE;
}

// A command runs from the taking of its message until the program next asks the queue.
static BOOL TakeCommand(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    Commands().current = 0;
    if (!TakeMessage(msg, hwnd, first, last, flags)) return FALSE;
    if (flags & PM_REMOVE) Commands().current = ++Commands().last;
    return TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    if (!msg) return FALSE;
    return TakeCommand(msg, hwnd, first, last, flags);
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return FALSE;
    while (!TakeCommand(msg, hwnd, first, last, PM_REMOVE)) {
    }
    return msg->message != WM_QUIT;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || !msg->keyChar) return FALSE;
    // The character is the key's: it keeps the key's time.
    if (msg->message == WM_KEYDOWN) return PostAt(msg->hwnd, WM_CHAR, msg->keyChar, msg->lParam, msg->time);
    if (msg->message == WM_SYSKEYDOWN) return PostAt(msg->hwnd, WM_SYSCHAR, msg->keyChar, msg->lParam, msg->time);
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    SetMessageKeyState(*msg);
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name) return 0;
    // Names compare without regard to case; numbers come from the range no fixed message uses.
    std::string key = name;
    for (char& c : key) c = (char)tolower((unsigned char)c);
    auto& names = RegisteredMessages();
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    UINT number = 0xC000 + (UINT)names.size();
    if (number > 0xFFFF) return 0;
    names[key] = number;
    return number;
}

short GetKeyState(int vk) {
    UINT mods = KeyMods();
    bool down = (vk == VK_SHIFT && (mods & KMOD_SHIFT)) || (vk == VK_CONTROL && (mods & KMOD_CTRL)) ||
                (vk == VK_MENU && (mods & KMOD_ALT));
    return down ? (short)0x8000 : 0;
}
