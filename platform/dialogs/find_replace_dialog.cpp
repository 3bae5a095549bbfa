#include "platform/dialogs/find_replace_dialog.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/dialogs/dialog_window.h"
#include "platform/look/look.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

constexpr DWORD findReplaceRecordSize = 36;
constexpr DWORD actionBits = FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM;

constexpr DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD fieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD checkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Layout in dialog units: labels, fields, then a column of buttons on the right.
constexpr int labelX = 4, labelWidth = 56;
constexpr int fieldX = 64, fieldWidth = 112;
constexpr int buttonX = 184, buttonWidth = 64;
constexpr int lineHeight = 8;
constexpr int dialogWidth = 256;

// One open dialog. The record and its buffers belong to the caller and must
// outlive the dialog; notifications go to the window the record names.
struct OpenDialog {
    FINDREPLACE* record = nullptr;
    HWND notify = 0;
    bool replace = false;
    bool closing = false;
    unsigned serial = 0;
};

std::map<HWND, OpenDialog>& OpenDialogs() {
    static std::map<HWND, OpenDialog> dialogs;
    return dialogs;
}

// The dialog being created, until its WM_INITDIALOG claims it.
OpenDialog pendingDialog;
unsigned lastSerial = 0;

OpenDialog* Lookup(HWND hDlg) {
    auto it = OpenDialogs().find(hDlg);
    return it == OpenDialogs().end() ? nullptr : &it->second;
}

bool StillOpen(HWND hDlg, unsigned serial) {
    OpenDialog* d = Lookup(hDlg);
    return d && d->serial == serial;
}

int FieldLimit(WORD bufferLength) {
    return std::max(0, std::min(static_cast<int>(bufferLength) - 1, FindReplaceMaxChars));
}

// Puts the caller's string, read no further than its buffer, into a field.
void InitField(HWND hDlg, int id, const char* buffer, WORD bufferLength) {
    int limit = FieldLimit(bufferLength);
    char text[FindReplaceMaxChars + 1];
    size_t length = Utf8FittingLength(buffer, strnlen(buffer, bufferLength), static_cast<size_t>(limit));
    std::memcpy(text, buffer, length);
    text[length] = '\0';
    if (limit > 0) SendDlgItemMessage(hDlg, id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    SetDlgItemText(hDlg, id, text);
}

// Copies a field into the caller's buffer, zero-terminated within its length.
void ReadField(HWND hDlg, int id, char* buffer, WORD bufferLength) {
    char text[256] = {};
    GetDlgItemText(hDlg, id, text, sizeof text);
    size_t length = Utf8FittingLength(text, strnlen(text, sizeof text - 1), static_cast<size_t>(FieldLimit(bufferLength)));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

void SelectFindText(HWND hDlg) {
    HWND field = GetDlgItem(hDlg, FindWhatFieldId);
    if (!field) return;
    SetFocus(field);
    int length = GetWindowTextLength(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, length));
}

// Nothing to search for: the buttons that would search are grey.
void EnableActions(HWND hDlg) {
    BOOL any = GetWindowTextLength(GetDlgItem(hDlg, FindWhatFieldId)) > 0;
    for (int id : {IDOK, ReplaceButtonId, ReplaceAllButtonId})
        if (HWND button = GetDlgItem(hDlg, id)) EnableWindow(button, any);
}

void InitDialog(HWND hDlg) {
    if (!pendingDialog.record) return;
    OpenDialog d = pendingDialog;
    d.serial = ++lastSerial;
    OpenDialogs()[hDlg] = d;
    FINDREPLACE* fr = d.record;
    InitField(hDlg, FindWhatFieldId, fr->lpstrFindWhat, fr->wFindWhatLen);
    if (d.replace) InitField(hDlg, ReplaceWithFieldId, fr->lpstrReplaceWith, fr->wReplaceWithLen);
    CheckDlgButton(hDlg, WholeWordCheckId, (fr->Flags & FR_WHOLEWORD) ? 1 : 0);
    CheckDlgButton(hDlg, MatchCaseCheckId, (fr->Flags & FR_MATCHCASE) ? 1 : 0);
    CheckDlgButton(hDlg, DownRadioId, (fr->Flags & FR_DOWN) ? 1 : 0);
    CheckDlgButton(hDlg, UpRadioId, (fr->Flags & FR_DOWN) ? 0 : 1);
    EnableActions(hDlg);
    SelectFindText(hDlg);
}

// A check box the dialog shows decides its flag; a hidden one leaves it alone.
void ReadOption(HWND hDlg, int id, DWORD flag, DWORD* flags) {
    if (!GetDlgItem(hDlg, id)) return;
    if (IsDlgButtonChecked(hDlg, id)) *flags |= flag;
    else *flags &= ~flag;
}

// Find Next, Replace or Replace All: hand the strings and the button to the owner.
void ReportAction(HWND hDlg, DWORD action) {
    OpenDialog* d = Lookup(hDlg);
    if (!d || d->closing) return;
    FINDREPLACE* fr = d->record;
    ReadField(hDlg, FindWhatFieldId, fr->lpstrFindWhat, fr->wFindWhatLen);
    if (d->replace) ReadField(hDlg, ReplaceWithFieldId, fr->lpstrReplaceWith, fr->wReplaceWithLen);
    DWORD flags = fr->Flags;
    ReadOption(hDlg, WholeWordCheckId, FR_WHOLEWORD, &flags);
    ReadOption(hDlg, MatchCaseCheckId, FR_MATCHCASE, &flags);
    ReadOption(hDlg, DownRadioId, FR_DOWN, &flags);
    fr->Flags = (flags & ~actionBits) | action;
    // The owner may close this dialog while handling the message: nothing of
    // it is touched afterwards.
    HWND notify = d->notify;
    SendMessage(notify, RegisterWindowMessage(FINDMSGSTRING), 0, reinterpret_cast<LPARAM>(fr));
}

// Cancel, Esc or the close box, and the owner's own WM_CLOSE after an action.
// The record keeps the bit of the last button pressed beside FR_DIALOGTERM, so
// whoever reads it later knows what was last asked for.
void CloseDialog(HWND hDlg) {
    OpenDialog* d = Lookup(hDlg);
    if (!d || d->closing) return;
    d->closing = true;
    unsigned serial = d->serial;
    FINDREPLACE* fr = d->record;
    HWND notify = d->notify;
    fr->Flags |= FR_DIALOGTERM;
    SendMessage(notify, RegisterWindowMessage(FINDMSGSTRING), 0, reinterpret_cast<LPARAM>(fr));
    if (StillOpen(hDlg, serial)) {
        DestroyWindow(hDlg);
        if (StillOpen(hDlg, serial)) OpenDialogs().erase(hDlg);
    }
}

BOOL FindReplaceDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(hDlg);
        return FALSE;  // the focus is set: in the find field
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ReportAction(hDlg, FR_FINDNEXT);
            return TRUE;
        case ReplaceButtonId:
            ReportAction(hDlg, FR_REPLACE);
            return TRUE;
        case ReplaceAllButtonId:
            ReportAction(hDlg, FR_REPLACEALL);
            return TRUE;
        case IDCANCEL:
            CloseDialog(hDlg);
            return TRUE;
        case FindWhatFieldId:
            if (HIWORD(lParam) == EN_CHANGE && Lookup(hDlg)) EnableActions(hDlg);
            return TRUE;
        }
        return FALSE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) != SC_CLOSE) return FALSE;
        CloseDialog(hDlg);
        return TRUE;
    case WM_CLOSE:
        CloseDialog(hDlg);
        return TRUE;
    case WM_DESTROY:
        OpenDialogs().erase(hDlg);
        return FALSE;
    }
    return FALSE;
}

void AddItem(std::vector<DLGITEMTEMPLATE>& items, const char* className, const char* text, int id,
             DWORD style, int x, int y, int cx, int cy) {
    items.push_back(DLGITEMTEMPLATE{className, text, id, style, x, y, cx, cy});
}

// A buffer with room for the terminating zero only takes no typing at all.
DWORD FieldStyle(WORD bufferLength) {
    return FieldLimit(bufferLength) > 0 ? fieldStyle : fieldStyle | ES_READONLY;
}

// A push button's height in dialog units (a line is 8), at most a row apart.
int ButtonHeightInDialogUnits() {
    int charWidth, charHeight;
    SystemCharSize(&charWidth, &charHeight);
    if (charHeight <= 0) return lineHeight;
    int pixels = CurrentLook().PushButtonHeight(charHeight);
    int units = (pixels * lineHeight + charHeight - 1) / charHeight;
    return std::clamp(units, lineHeight, 2 * lineHeight - 2);
}

// The controls, in tab order; hidden options are left out altogether.
std::vector<DLGITEMTEMPLATE> DialogItems(const FINDREPLACE* fr, bool replace) {
    DWORD flags = fr->Flags;
    std::vector<DLGITEMTEMPLATE> items;
    int y = lineHeight;
    AddItem(items, "STATIC", "Fi&nd what:", -1, labelStyle, labelX, y, labelWidth, lineHeight);
    AddItem(items, "EDIT", "", FindWhatFieldId, FieldStyle(fr->wFindWhatLen), fieldX, y, fieldWidth, lineHeight);
    if (replace) {
        y += 2 * lineHeight;
        AddItem(items, "STATIC", "Re&place with:", -1, labelStyle, labelX, y, labelWidth, lineHeight);
        AddItem(items, "EDIT", "", ReplaceWithFieldId, FieldStyle(fr->wReplaceWithLen), fieldX, y, fieldWidth,
                lineHeight);
    }
    int optionY = replace ? 6 * lineHeight : 4 * lineHeight;
    if (!(flags & FR_HIDEWHOLEWORD))
        AddItem(items, "BUTTON", "Match &whole word only", WholeWordCheckId, checkStyle, labelX, optionY, 104,
                lineHeight);
    if (!(flags & FR_HIDEMATCHCASE))
        AddItem(items, "BUTTON", "Match &case", MatchCaseCheckId, checkStyle, labelX, optionY + 2 * lineHeight,
                104, lineHeight);
    if (!replace && !(flags & FR_HIDEUPDOWN)) {
        AddItem(items, "BUTTON", "&Up", UpRadioId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                120, optionY, 48, lineHeight);
        AddItem(items, "BUTTON", "&Down", DownRadioId, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 120,
                optionY + 2 * lineHeight, 48, lineHeight);
    }
    // Buttons as high as the look draws push buttons, centred on their row.
    const int buttonHeight = ButtonHeightInDialogUnits();
    int by = lineHeight - (buttonHeight - lineHeight) / 2;
    AddItem(items, "BUTTON", "&Find Next", IDOK, buttonStyle | WS_GROUP | BS_DEFPUSHBUTTON, buttonX, by,
            buttonWidth, buttonHeight);
    if (replace) {
        by += 2 * lineHeight;
        AddItem(items, "BUTTON", "&Replace", ReplaceButtonId, buttonStyle, buttonX, by, buttonWidth, buttonHeight);
        by += 2 * lineHeight;
        AddItem(items, "BUTTON", "Replace &All", ReplaceAllButtonId, buttonStyle, buttonX, by, buttonWidth,
                buttonHeight);
    }
    by += 2 * lineHeight;
    AddItem(items, "BUTTON", "Cancel", IDCANCEL, buttonStyle, buttonX, by, buttonWidth, buttonHeight);
    return items;
}

int DialogHeight(bool replace, DWORD flags) {
    int buttonsEnd = (replace ? 8 : 4) * lineHeight;
    bool options = !(flags & FR_HIDEWHOLEWORD) || !(flags & FR_HIDEMATCHCASE) ||
                   (!replace && !(flags & FR_HIDEUPDOWN));
    int optionsEnd = options ? (replace ? 10 : 8) * lineHeight : 0;
    return std::max(buttonsEnd, optionsEnd) + lineHeight;
}

bool ValidRecord(const FINDREPLACE* fr, bool replace) {
    if (!fr || fr->lStructSize != findReplaceRecordSize) return false;
    if (!fr->lpstrFindWhat || fr->wFindWhatLen == 0) return false;
    if (replace && (!fr->lpstrReplaceWith || fr->wReplaceWithLen == 0)) return false;
    return IsWindow(fr->hwndOwner) != 0;
}

HWND OpenFindReplace(FINDREPLACE* fr, bool replace) {
    if (!ValidRecord(fr, replace)) return 0;
    std::vector<DLGITEMTEMPLATE> items = DialogItems(fr, replace);
    DLGTEMPLATE tpl{dialogStyle, 0, 0, dialogWidth, DialogHeight(replace, fr->Flags),
                    replace ? "Replace" : "Find", items.data(), static_cast<int>(items.size())};
    pendingDialog = OpenDialog{fr, fr->hwndOwner, replace, false, 0};
    HWND hDlg = CreateDialogIndirect(0, &tpl, fr->hwndOwner, FindReplaceDlgProc);
    pendingDialog = OpenDialog{};
    if (!hDlg) return 0;
    if (!Lookup(hDlg)) {  // no WM_INITDIALOG came: nothing to run the dialog with
        DestroyWindow(hDlg);
        return 0;
    }
    ShowWindow(hDlg, SW_SHOW);
    SetActiveWindow(hDlg);
    SelectFindText(hDlg);
    return hDlg;
}

}  // namespace

}  // namespace platform

HWND FindText(FINDREPLACE* fr) {
    return platform::OpenFindReplace(fr, false);
}

HWND ReplaceText(FINDREPLACE* fr) {
    return platform::OpenFindReplace(fr, true);
}
