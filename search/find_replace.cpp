#include "search/find_replace.h"

#include <cstring>

#include "search/replace_text.h"
#include "search/text_search.h"
#include "base/program_state.h"
#include "base/resource_ids.h"
#include "base/show_message.h"

// The record's size as the dialogs know it.
#define FINDREPLACE_SIZE 36

static void FillRecord(HWND hwnd) {
    memset(&ps.fr, 0, sizeof ps.fr);
    ps.fr.lStructSize = FINDREPLACE_SIZE;
    ps.fr.hwndOwner = hwnd;
    ps.fr.hInstance = 0;
    ps.fr.Flags = FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD;
    ps.fr.lpstrFindWhat = ps.lpFindWhat;
    ps.fr.wFindWhatLen = FIND_BUFFER_SIZE;
}

void OpenFindDialog(HWND hwnd) {
    FillRecord(hwnd);
    ps.hwndFindDlg = FindText(&ps.fr);
}

void OpenReplaceDialog(HWND hwnd) {
    FillRecord(hwnd);
    ps.fr.lpstrReplaceWith = ps.lpReplaceWith;
    ps.fr.wReplaceWithLen = FIND_BUFFER_SIZE;
    ps.hwndFindDlg = ReplaceText(&ps.fr);
}

LRESULT FindMessage() {
    if (ps.fr.Flags & FR_DIALOGTERM) {
        ps.hwndFindDlg = 0;
        return 0;
    }
    // Any button searches once, then the dialog closes.
    SearchText();
    SendMessage(ps.hwndFindDlg, WM_CLOSE, 0, 0);
    UpdateRepeatItem();
    return 0;
}

void SearchText() {
    WORD start = HIWORD(SendMessage(ps.hwndEdit, EM_GETSEL, 0, 0));

    if (ps.fr.lpstrReplaceWith) {
        // The caret after the last replacement, or where the search began.
        start = ReplaceOnOneCopy(start);
        SetSelection(start, start);
    } else {
        WORD r = FindFrom(start);
        if (r == NOT_FOUND) {
            ShowMessage(MB_ICONINFORMATION, "Search", "\"%s\" %s", ps.lpFindWhat, "not found.");
            SetSelection(start, start);
        } else {
            SetSelection(start + r, start + r + (WORD)strlen(ps.lpFindWhat));
        }
    }
    SetFocus(ps.hwndEdit);
}

void UpdateRepeatItem() {
    // The item sits on the bar itself, so the bar is drawn again.
    EnableMenuItem(GetMenu(ps.hwndMain), IDM_REPEAT, ps.lpFindWhat[0] ? MF_ENABLED : MF_GRAYED);
    DrawMenuBar(ps.hwndMain);
}
