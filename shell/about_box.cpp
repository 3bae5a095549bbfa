/*
 * Shows a modal About box: the thunk made for the dialog procedure must outlive the DialogBox
 * call, so it is freed once OK or Cancel has ended the dialog.
 */
#include "shell/about_box.h"

#include "base/program_state.h"
#include "base/resource_ids.h"

BOOL ABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(hDlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void ShowAboutBox(HWND hwnd) {
    FARPROC procedure = MakeProcInstance((FARPROC)ABOUT, ps.hInst);
    DialogBox(ps.hInst, MAKEINTRESOURCE(IDD_ABOUT), hwnd, (DLGPROC)procedure);
    FreeProcInstance(procedure);
}
