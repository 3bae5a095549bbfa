/*
 * Runs modal dialogs: the owner is disabled, the dialog is built, and a nested message loop runs
 * until the dialog is ended or gone. EndDialog only records the result and marks the state; the
 * loop notices the mark, and the window is destroyed after it.
 */
#include "platform/dialogs/dialog_modal.h"

#include "platform/core/scripted.h"
#include "platform/dialogs/dialog_create.h"
#include "platform/dialogs/dialog_resources.h"
#include "platform/dialogs/dialog_window.h"

namespace platform {

// Only an owner that was enabled is disabled and later restored, so a nested dialog does not
// enable a window that an outer one holds disabled.
DisabledOwner::DisabledOwner(HWND hwnd) : owner(TopLevelWindowOf(hwnd)) {
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        disabled = true;
    }
}

void DisabledOwner::Restore() {
    if (disabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    disabled = false;
}

int RunModalDialog(HWND hDlg, DisabledOwner& owner) {
    DialogState* st = FindDialog(hDlg);
    int result = st ? st->result : -1;
    // A dialog ended during its initialisation skips the loop and is never shown.
    if (st && !st->ended) {
        ShowWindow(hDlg, SW_SHOW);
        SetActiveWindow(hDlg);
        int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
        for (;;) {
            // Looked up afresh on each turn, because handling a message may have destroyed the
            // dialog and its state.
            st = FindDialog(hDlg);
            if (!st || st->ended) break;
            MSG msg;
            if (!GetMessage(&msg, 0, 0, 0)) {
                // The quit message is posted again so that the outer loop sees it too.
                PostQuitMessage((int)msg.wParam);
                break;
            }
            // A new screen size: the box goes back to its place or the middle of its owner.
            if (GetSystemMetrics(SM_CXSCREEN) != screenWidth || GetSystemMetrics(SM_CYSCREEN) != screenHeight) {
                screenWidth = GetSystemMetrics(SM_CXSCREEN);
                screenHeight = GetSystemMetrics(SM_CYSCREEN);
                HomeDialog(hDlg);
            }
            if (!IsDialogMessage(hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    if ((st = FindDialog(hDlg)) != nullptr) result = st->result;
    // The owner is enabled before the dialog goes; otherwise the system could not activate it and
    // might pick another window.
    owner.Restore();
    if (IsWindow(hDlg)) DestroyWindow(hDlg);
    if (owner.Owner() && IsWindow(owner.Owner()) && IsWindowVisible(owner.Owner())) SetActiveWindow(owner.Owner());
    return result;
}

}  // namespace platform

// A scripted answer ends the dialog right after WM_INITDIALOG: the procedure
// has set up what it would show, and nothing is shown.
int DialogBoxIndirect(HINSTANCE hInstance, const DLGTEMPLATE* tpl, HWND owner, DLGPROC proc) {
    if (!tpl) return -1;
    platform::DisabledOwner disabled(owner);
    HWND hDlg = platform::CreateDialogFromTemplate(hInstance, tpl, disabled.Owner(), proc, true);
    if (!hDlg) return -1;
    if (auto answer = platform::TakeScriptedAnswer("DialogBox")) EndDialog(hDlg, answer->result);
    return platform::RunModalDialog(hDlg, disabled);
}

int DialogBox(HINSTANCE hInstance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    const DLGTEMPLATE* tpl = platform::FindDialogResource(templateName);
    if (!tpl) return -1;
    return DialogBoxIndirect(hInstance, tpl, owner, proc);
}

BOOL EndDialog(HWND hDlg, int result) {
    platform::DialogState* st = platform::FindDialog(hDlg);
    if (!st) return FALSE;
    st->ended = true;
    st->result = result;
    // Wakes a loop that waits, should this come from outside its messages.
    PostMessage(hDlg, WM_NULL, 0, 0);
    return TRUE;
}
