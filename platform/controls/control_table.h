// Per-window state of a control class, kept by window handle. Handles are
// reused, so an entry starts afresh at WM_CREATE and goes at WM_NCDESTROY.
#pragma once

#include <unordered_map>

#include "platform/api/platform.h"

namespace platform {

template <typename State>
class ControlTable {
  public:
    State* Find(HWND hwnd) {
        auto it = states.find(hwnd);
        return it == states.end() ? nullptr : &it->second;
    }
    State& Fresh(HWND hwnd) {
        states[hwnd] = State{};
        return states[hwnd];
    }
    void Erase(HWND hwnd) { states.erase(hwnd); }
    void Clear() { states.clear(); }

  private:
    // Node-based: a reference stays valid while other entries come and go.
    std::unordered_map<HWND, State> states;
};

// Registers a control class; a platform starting afresh has no windows yet,
// so the table's entries from an earlier start go.
template <typename State>
void RegisterControlClass(ControlTable<State>& table, const char* name, WNDPROC proc, UINT style = 0) {
    table.Clear();
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

}  // namespace platform
