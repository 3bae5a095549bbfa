#include "search/find_replace.h"

#include <cstring>

#include "search/replace_text.h"
#include "shell/program_state.h"
#include "shell/resource_ids.h"
#include "shell/show_message.h"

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

WORD FindInText(LPCSTR text, size_t length, LPCSTR pattern, size_t patternLength) {
    if (patternLength == 0 || patternLength > length) return NOT_FOUND;
    size_t last = length - patternLength;
    for (size_t i = 0; i <= last;) {
        const void* first = memchr(text + i, pattern[0], last - i + 1);
        if (!first) break;
        i = (size_t)((LPCSTR)first - text);
        if (memcmp(text + i, pattern, patternLength) == 0) return (WORD)i;
        i++;
    }
    return NOT_FOUND;
}

WORD FindSubstring(LPCSTR text, LPCSTR pattern) {
    return FindInText(text, strlen(text), pattern, strlen(pattern));
}

WORD FindFrom(WORD start) {
    GetWindowText(ps.hwndEdit, ps.lpText, TEXT_BUFFER_SIZE);
    if (start > strlen(ps.lpText)) return NOT_FOUND;
    return FindSubstring(ps.lpText + start, ps.lpFindWhat);
}

void SetSelection(WORD start, WORD end) {
    SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(start, end));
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
