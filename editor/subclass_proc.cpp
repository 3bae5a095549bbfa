#include "editor/subclass_proc.h"

#include "editor/bracket_match.h"
#include "base/program_state.h"

LRESULT CONTROLSUBCLASSPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        ps.fModified = 1;
        // The partner is shown while the typed bracket is not yet in the text.
        if (wParam == '(' || wParam == ')') FlashMatch(hwnd, (int)wParam);
        break;

    case WM_KEYDOWN:
        // Edits made by keys without a character message count as well:
        // Delete (Shift+Del cuts) and Shift+Ins (pastes).
        if (wParam == VK_DELETE || (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0))
            ps.fModified = 1;
        break;

    case WM_LBUTTONDBLCLK:
        // An expression selected takes the place of the control's word selection.
        if (SelectExpression(hwnd)) return 0;
        break;
    }
    return CallWindowProc((WNDPROC)ps.lpfnEditProc, hwnd, message, wParam, lParam);
}
