// Helpers for tests of the common dialogs on the headless screen.
#pragma once

#include <string>

#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"

namespace platform {

struct CellPos {
    int col = -1;
    int row = -1;
    bool Found() const { return row >= 0; }
};

// Where text first appears on the presented screen, in cells (the row read
// as characters, so wide frame characters before it count once).
inline CellPos FindOnScreen(const HeadlessSession& s, const std::string& text) {
    std::vector<std::string> rows = s.Screen();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        size_t at = rows[static_cast<size_t>(r)].find(text);
        if (at == std::string::npos) continue;
        int col = 0;
        for (size_t i = 0; i < at; ++i)
            if ((static_cast<unsigned char>(rows[static_cast<size_t>(r)][i]) & 0xC0) != 0x80) ++col;
        return CellPos{col, r};
    }
    return CellPos{};
}

// The cell at the middle of a window, for clicks.
inline CellPos WindowCentreCell(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    return CellPos{(rc.left + rc.right) / 2 / CellFrontEnd::CellWidth,
                   (rc.top + rc.bottom) / 2 / CellFrontEnd::CellHeight};
}

inline std::string WindowText(HWND hwnd) {
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

inline LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A full-screen main window with an editor child that has the focus, as the
// program's dialogs find their owner; returns the editor.
inline HWND MakeMainWindow(const char* className) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    HWND main = CreateWindow(className, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, 1, nullptr);
    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 100, 100, main, (HMENU)800, 1,
                             nullptr);
    SetFocus(edit);
    return edit;
}

}  // namespace platform
