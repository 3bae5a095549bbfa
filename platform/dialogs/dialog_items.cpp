// A dialog's controls by id.
#include <algorithm>

#include "platform/api/platform.h"
#include "platform/controls/control_group.h"

// Reaches a dialog's controls through their identifiers. Only the low 16 bits are compared, so -1
// matches 0xFFFF, and the first match in child order wins. The text, message and check functions
// all start from this lookup and answer 0 or FALSE when it finds nothing.
HWND GetDlgItem(HWND hDlg, int id) {
    for (HWND c : platform::ChildWindows(hDlg))
        if ((WORD)GetDlgCtrlID(c) == (WORD)id) return c;
    return 0;
}

BOOL SetDlgItemText(HWND hDlg, int id, LPCSTR text) {
    HWND ctl = GetDlgItem(hDlg, id);
    return ctl ? SetWindowText(ctl, text) : FALSE;
}

int GetDlgItemText(HWND hDlg, int id, LPSTR buffer, int size) {
    // Emptied first, so a missing control still leaves a terminated string.
    if (buffer && size > 0) buffer[0] = 0;
    HWND ctl = GetDlgItem(hDlg, id);
    return ctl ? GetWindowText(ctl, buffer, size) : 0;
}

LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND ctl = GetDlgItem(hDlg, id);
    return ctl ? SendMessage(ctl, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
    HWND ctl = GetDlgItem(hDlg, id);
    if (!ctl) return FALSE;
    SendMessage(ctl, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
    HWND ctl = GetDlgItem(hDlg, id);
    return ctl ? (UINT)SendMessage(ctl, BM_GETCHECK, 0, 0) : 0;
}
