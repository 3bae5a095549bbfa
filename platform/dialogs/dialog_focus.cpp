/*
 * Moves the focus between a dialog's controls and keeps the default button look in step with it.
 * Tab and group navigation differ only in the list they walk and the test a control must pass. The
 * dialog's state remembers the last focused control and the button last styled as default, so a
 * sync after each message costs little when nothing has changed.
 */
#include "platform/dialogs/dialog_focus.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control_group.h"
#include "platform/dialogs/dialog_window.h"

namespace platform {

namespace {

bool IsPushButton(HWND ctl) {
    return (DialogCodeOf(ctl, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Steps round list from ctl (or from an end when ctl is not in it) to the
// first control that passes, ctl itself last.
template <typename Pass>
HWND StepRound(const std::vector<HWND>& list, HWND ctl, bool previous, Pass pass) {
    int n = (int)list.size();
    if (n == 0) return 0;
    auto at = std::find(list.begin(), list.end(), ctl);
    // A control not in the list starts just outside it: forwards from -1 reaches index 0 first,
    // backwards from n reaches n - 1.
    int start = at == list.end() ? (previous ? n : -1) : (int)(at - list.begin());
    for (int k = 1; k <= n; ++k) {
        int i = previous ? start - k : start + k;
        // The remainder of a negative number is negative, hence the second step: with n = 4, -1
        // becomes (-1 + 4) % 4 = 3.
        i = ((i % n) + n) % n;
        if (pass(list[(size_t)i])) return list[(size_t)i];
    }
    return 0;
}

}  // namespace

bool CanFocus(HWND ctl) {
    // The dialog itself may still be hidden: only the control's own state counts.
    LONG style = GetWindowLong(ctl, GWL_STYLE);
    return IsWindow(ctl) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

LONG DialogCodeOf(HWND ctl, const MSG* msg) {
    if (!ctl) return 0;
    return (LONG)SendMessage(ctl, WM_GETDLGCODE, msg ? msg->wParam : 0, (LPARAM)msg);
}

void FocusDialogControl(HWND hDlg, HWND ctl) {
    if (!ctl) return;
    if (DialogCodeOf(ctl, nullptr) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    if (DialogState* st = FindDialog(hDlg)) st->lastFocus = ctl;
    SetFocus(ctl);
    SyncDialogFocus(hDlg);
}

void SyncDialogFocus(HWND hDlg) {
    DialogState* st = FindDialog(hDlg);
    if (!st) return;
    HWND focus = GetFocus();
    bool inside = focus && focus != hDlg && IsWithin(hDlg, focus);
    if (inside) st->lastFocus = focus;
    HWND wanted = inside && IsPushButton(focus) ? focus : GetDlgItem(hDlg, st->defId);
    // The default id may name a control that is no push button; then no button gets the default
    // look.
    if (wanted && !IsPushButton(wanted)) wanted = 0;
    // styleKnown tells a dialog never styled before from one whose wanted button is 0.
    if (st->styleKnown && wanted == st->styledDefault) return;
    st->styledDefault = wanted;
    st->styleKnown = true;
    for (HWND c : ChildWindows(hDlg)) {
        LONG code = DialogCodeOf(c, nullptr);
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
        bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
        // Only buttons whose look is wrong are sent a new style, sparing the others a redraw.
        if (isDefault != (c == wanted)) SendMessage(c, BM_SETSTYLE, c == wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

}  // namespace platform

HWND GetNextDlgTabItem(HWND hDlg, HWND ctl, BOOL previous) {
    std::vector<HWND> children = platform::ChildWindows(hDlg);
    return platform::StepRound(children, ctl, previous != 0, [](HWND c) {
        return platform::CanFocus(c) && (GetWindowLong(c, GWL_STYLE) & WS_TABSTOP);
    });
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND ctl, BOOL previous) {
    if (!ctl || GetParent(ctl) != hDlg) return 0;
    std::vector<HWND> members = platform::GroupMembers(ctl);
    HWND next = platform::StepRound(members, ctl, previous != 0, platform::CanFocus);
    // With no other member to go to, the answer is ctl itself, which callers can take as no move.
    return next ? next : ctl;
}
