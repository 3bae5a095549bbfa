// IsDialogMessage: the keyboard interface of a dialog. Tab and the arrows
// move the focus, Enter and Esc press the default and Cancel buttons, a
// mnemonic letter presses or focuses its control, F6 moves between a
// modeless dialog and its owner. Whatever else is meant for the dialog is
// translated and dispatched here.
#include <string>
#include <vector>

#include "platform/controls/control_group.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/control_text.h"
#include "platform/dialogs/dialog_focus.h"
#include "platform/dialogs/dialog_window.h"

namespace platform {

namespace {

constexpr LONG PushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

void Command(HWND hDlg, int id, HWND ctl) {
    SendMessage(hDlg, WM_COMMAND, (WPARAM)(WORD)id, MAKELPARAM(ctl, BN_CLICKED));
}

std::string TextOf(HWND hwnd) {
    char buffer[256];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

bool HasMnemonic(HWND ctl, uint32_t ch) {
    if (IsClass(ctl, "STATIC")) {
        LONG style = GetWindowLong(ctl, GWL_STYLE);
        if ((style & SS_NOPREFIX) || (style & 0x0F) == SS_ICON) return false;
    }
    return MnemonicOf(TextOf(ctl).c_str()) == ch;
}

// After a label: the next control that can take the focus and is no label.
HWND ControlAfterLabel(const std::vector<HWND>& all, size_t label) {
    for (size_t i = label + 1; i < all.size(); ++i)
        if (CanFocus(all[i]) && !(DialogCodeOf(all[i], nullptr) & DLGC_STATIC)) return all[i];
    return 0;
}

// The control whose "&x" is ch, searched from the one after the focus round
// to the focus: a push button is pressed, a check box or radio button focused
// and clicked, a label gives the focus to the control after it, anything
// else takes the focus.
bool PressMnemonic(HWND hDlg, HWND focus, uint32_t ch) {
    ch = FoldMnemonic(ch);
    std::vector<HWND> all = ChildWindows(hDlg);
    size_t n = all.size();
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
        if (all[i] == focus) start = i;
    for (size_t k = 1; k <= n; ++k) {
        size_t i = start == n ? k - 1 : (start + k) % n;
        HWND c = all[i];
        if (!CanFocus(c) || !HasMnemonic(c, ch)) continue;
        LONG code = DialogCodeOf(c, nullptr);
        if (code & DLGC_STATIC) {
            if (IsClass(c, "BUTTON")) continue;  // a group box's letter names nothing to press
            HWND next = ControlAfterLabel(all, i);
            if (!next) continue;
            FocusDialogControl(hDlg, next);
        } else if (code & PushButtonCodes) {
            Command(hDlg, GetDlgCtrlID(c), c);
        } else if (code & DLGC_BUTTON) {
            FocusDialogControl(hDlg, c);
            SendMessage(c, BM_CLICK_PRIVATE, 0, 0);
        } else {
            FocusDialogControl(hDlg, c);
        }
        return true;
    }
    return false;
}

uint32_t AltLetter(const MSG* msg) {
    if (msg->keyChar) return msg->keyChar;
    WPARAM vk = msg->wParam;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return (uint32_t)vk;
    return 0;
}

void MoveInGroup(HWND hDlg, HWND ctl, bool previous) {
    HWND next = GetNextDlgGroupItem(hDlg, ctl, previous);
    if (!next || next == ctl) return;
    FocusDialogControl(hDlg, next);
    if (DialogCodeOf(next, nullptr) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK_PRIVATE, 0, 0);
}

void PressDefault(HWND hDlg, HWND ctl, LONG code) {
    if (ctl && (code & PushButtonCodes)) {
        if (IsWindowEnabled(ctl)) Command(hDlg, GetDlgCtrlID(ctl), ctl);
        return;
    }
    int id = (int)LOWORD(SendMessage(hDlg, DM_GETDEFID, 0, 0));
    HWND button = GetDlgItem(hDlg, id);
    if (button && !IsWindowEnabled(button)) return;
    Command(hDlg, id, button);
}

bool KeyDown(HWND hDlg, const DialogState& st, HWND ctl, MSG* msg) {
    bool alt = (msg->keyMods & KMOD_ALT) || (msg->lParam & KF_ALTDOWN_LPARAM);
    if (alt) {
        uint32_t ch = AltLetter(msg);
        return ch > ' ' && PressMnemonic(hDlg, ctl, ch);
    }
    LONG code = ctl ? DialogCodeOf(ctl, msg) : 0;
    if (code & DLGC_WANTALLKEYS) return false;
    bool shift = (msg->keyMods & KMOD_SHIFT) != 0;
    switch (msg->wParam) {
        case VK_F6:
            if (st.modal || !st.owner || !IsWindowEnabled(st.owner) || !IsWindowVisible(st.owner)) return false;
            SetActiveWindow(st.owner);
            return true;
        case VK_TAB: {
            if (code & DLGC_WANTTAB) return false;
            HWND next = GetNextDlgTabItem(hDlg, ctl, shift ? TRUE : FALSE);
            if (next) FocusDialogControl(hDlg, next);
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if ((code & DLGC_WANTARROWS) || !ctl) return false;
            MoveInGroup(hDlg, ctl, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            return true;
        case VK_RETURN:
            PressDefault(hDlg, ctl, code);
            return true;
        case VK_ESCAPE: {
            HWND cancel = GetDlgItem(hDlg, IDCANCEL);
            if (!cancel || IsWindowEnabled(cancel)) Command(hDlg, IDCANCEL, cancel);
            return true;
        }
    }
    return false;
}

bool Character(HWND hDlg, HWND ctl, const MSG* msg) {
    LONG code = ctl ? DialogCodeOf(ctl, msg) : 0;
    if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
    uint32_t ch = (uint32_t)msg->wParam;
    if (ch <= ' ' || ch == 0x7F) return false;
    return PressMnemonic(hDlg, ctl, ch);
}

bool Handle(HWND hDlg, const DialogState& st, MSG* msg) {
    HWND focus = GetFocus();
    HWND ctl = focus && focus != hDlg && IsWithin(hDlg, focus) ? focus : 0;
    switch (msg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return KeyDown(hDlg, st, ctl, msg);
        case WM_CHAR: return Character(hDlg, ctl, msg);
    }
    return false;
}

}  // namespace

}  // namespace platform

BOOL IsDialogMessage(HWND hDlg, MSG* msg) {
    using namespace platform;
    DialogState* st = FindDialog(hDlg);
    if (!msg || !st) return FALSE;
    if (!IsWithin(hDlg, msg->hwnd)) {
        // F6 in the owner's windows comes back to a modeless dialog.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F6 && !(msg->keyMods & KMOD_ALT) && !st->modal &&
            st->owner && msg->hwnd && TopLevelWindowOf(msg->hwnd) == st->owner && IsWindowVisible(hDlg) &&
            IsWindowEnabled(hDlg)) {
            SetActiveWindow(hDlg);
            return TRUE;
        }
        return FALSE;
    }
    DialogState copy = *st;
    if (!Handle(hDlg, copy, msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    SyncDialogFocus(hDlg);
    return TRUE;
}
