// Helpers for tests of dialogs, message boxes and controls on the headless
// screen: an owner window with an edit field, a record of the commands and
// notifications that reach a window, a loop that runs a modeless dialog,
// and where text shows on the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"

namespace dlgtest {

constexpr int OwnerEditId = 50;

struct Command {
    int id;
    HWND control;
    int code;
};

// WM_COMMANDs that reached the owner window or a recording dialog procedure.
inline std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

inline Command AsCommand(WPARAM wParam, LPARAM lParam) {
    return Command{(int)(WORD)wParam, (HWND)LOWORD(lParam), (int)HIWORD(lParam)};
}

// The owner's own edit field's notifications are left out.
inline LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) != OwnerEditId) {
        Commands().push_back(AsCommand(wParam, lParam));
        return 0;
    }
    if (message == WM_COMMAND) return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A maximised top-level window that records the commands it gets.
inline HWND MakeParent() {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "DlgTestOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("DlgTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 1, nullptr);
    ShowWindow(owner, SW_SHOWMAXIMIZED);
    return owner;
}

// The same with an edit field over its client area that has the focus.
inline HWND MakeOwner(HWND* edit = nullptr) {
    HWND owner = MakeParent();
    RECT rc;
    GetClientRect(owner, &rc);
    HWND field = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, rc.right, rc.bottom, owner,
                              (HMENU)OwnerEditId, 1, nullptr);
    SetFocus(field);
    if (edit) *edit = field;
    return owner;
}

// A child window of `parent` created from the class, text and style given,
// at (col, row) cells of its parent's client area, cols x rows cells large.
inline HWND MakeControl(HWND parent, const char* className, const char* text, DWORD style, int id, int col,
                        int row, int cols, int rows) {
    const int cw = platform::CellFrontEnd::CellWidth, ch = platform::CellFrontEnd::CellHeight;
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, col * cw, row * ch, cols * cw, rows * ch,
                        parent, (HMENU)(WORD)id, 1, nullptr);
}

// Runs the queue as a program's loop does with a modeless dialog open, until the script ends.
inline void RunWithDialog(platform::HeadlessSession& s, HWND hDlg) {
    (void)s;
    try {
        for (;;) {
            MSG msg;
            if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
            if (IsWindow(hDlg) && IsDialogMessage(hDlg, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    } catch (...) {
    }
}

// Calls f, which runs a modal loop, and says whether it returned before the script ran out.
template <typename F>
bool ReturnsBeforeScriptEnds(F f) {
    try {
        f();
        return true;
    } catch (...) {
        return false;
    }
}

struct Cell {
    int col = -1;
    int row = -1;
    bool Found() const { return row >= 0; }
};

// The cell column where text starts in a screen row, -1 when it is not there.
inline int ColumnOf(const std::string& row, const std::string& text) {
    size_t at = row.find(text);
    if (at == std::string::npos) return -1;
    int col = 0;
    for (size_t i = 0; i < at; ++i)
        if (((unsigned char)row[i] & 0xC0) != 0x80) ++col;
    return col;
}

// Where text first shows on the presented screen, in cells.
inline Cell Find(const platform::HeadlessSession& s, const std::string& text) {
    std::vector<std::string> rows = s.Screen();
    for (int r = 0; r < (int)rows.size(); ++r) {
        int col = ColumnOf(rows[(size_t)r], text);
        if (col >= 0) return Cell{col, r};
    }
    return Cell{};
}

inline std::string TextOf(HWND hwnd) {
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// The window rectangle in cells.
inline RECT CellRect(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const int cw = platform::CellFrontEnd::CellWidth, ch = platform::CellFrontEnd::CellHeight;
    return RECT{rc.left / cw, rc.top / ch, rc.right / cw, rc.bottom / ch};
}

}  // namespace dlgtest
