#include "files/load_save.h"

#include <cstdio>
#include <cstring>

#include "files/file_dialog.h"
#include "shell/program_state.h"
#include "shell/show_message.h"

HFILE OpenByMode(LPCSTR name, LPCSTR mode) {
    if (strcmp(mode, "read") == 0) return OpenFile(name, &ps.ofs, OF_READ | OF_CANCEL | OF_PROMPT);
    if (strcmp(mode, "write") == 0)
        return OpenFile(name, &ps.ofs, OF_WRITE | OF_CREATE | OF_CANCEL | OF_PROMPT);
    return HFILE_ERROR;
}

void SetAppCursor(LPCSTR id) {
    HCURSOR cursor = LoadCursor(0, id);
    SetCursor(cursor);
    SetClassWord(ps.hwndMain, GCW_HCURSOR, cursor);
    ShowCursor(TRUE);
}

// Returns 1 when the file's text is now in the editor.
int LoadFile(LPSTR name) {
    HFILE h = OpenByMode(name, "read");
    if (h == HFILE_ERROR) {
        ShowMessage(MB_ICONSTOP, "Load ...", "Cannot open %s", name);
        return 0;
    }
    SetAppCursor(IDC_WAIT);
    memset(ps.lpText, 0, TEXT_BUFFER_SIZE);
    UINT got = _lread(h, ps.lpText, TEXT_BUFFER_SIZE - 1);

    // A read that fails is no empty file: the editor keeps its text.
    if (got == (UINT)-1) {
        ShowMessage(MB_ICONSTOP, "Load ...", "Cannot open %s", name);
        memset(ps.lpText, 0, TEXT_BUFFER_SIZE);
        _lclose(h);
        SetAppCursor(IDC_ARROW);
        return 0;
    }
    // A zero byte would end the text there, and the next save would cut the file.
    LPCSTR refusal = memchr(ps.lpText, 0, got) ? "%s is not a text file"
                     : got > MAX_LOAD_TEXT     ? "%s is too big"
                                               : nullptr;
    if (refusal) {
        ShowMessage(MB_ICONSTOP, "Load ...", refusal, name);
        memset(ps.lpText, 0, TEXT_BUFFER_SIZE);
        name[0] = 0;
        _lclose(h);
        SetAppCursor(IDC_ARROW);
        return 0;
    }

    _lclose(h);
    SetWindowText(ps.hwndMain, name);
    SetWindowText(ps.hwndEdit, ps.lpText);
    SetAppCursor(IDC_ARROW);
    SetFocus(ps.hwndEdit);
    return 1;
}

// Writes the editor text to an open file and closes it; 1 only when every
// byte was written and committed.
static int WriteEditorText(HFILE h) {
    SetAppCursor(IDC_WAIT);
    GetWindowText(ps.hwndEdit, ps.lpText, TEXT_BUFFER_SIZE);
    UINT length = (UINT)strlen(ps.lpText);
    UINT written = _lwrite(h, ps.lpText, length);
    HFILE closed = _lclose(h);
    SetAppCursor(IDC_ARROW);
    return written == length && closed != HFILE_ERROR;
}

// 1 when the current file may be written: unchanged on disk since it was
// loaded or saved, or the user says another program's change may go.
static int MayOverwrite() {
    if (!FileChangedOnDisk(ps.lpPath)) return 1;
    char text[NAME_BUFFER_SIZE + 64];
    snprintf(text, sizeof text, "%s was changed by another program. Overwrite it ?", ps.lpPath);
    return MessageBox(ps.hwndMain, text, "Save ...", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

int SaveFile() {
    // No name yet, or the wildcard a cancelled Open left: ask for one.
    if (!ps.lpPath[0] || strchr(ps.lpPath, '*')) return SaveFileAs();
    if (!MayOverwrite()) return 0;

    HFILE h = OpenByMode(ps.lpPath, "write");
    if (h == HFILE_ERROR || !WriteEditorText(h)) {
        ShowMessage(MB_ICONSTOP, "Save ...", "Cannot create %s", ps.lpPath);
        return 0;
    }
    return 1;
}

int SaveFileAs() {
    strcpy(ps.lpFileTitle, ps.lpPath);
    if (!RunFileDialog("Save to File", "", FILE_FILTER_TEXT, 1)) {
        SetWindowText(ps.hwndMain, ps.lpPath);
        SetFocus(ps.hwndEdit);
        return 0;
    }

    HFILE h = OpenByMode(ps.lpPath, "write");
    if (h == HFILE_ERROR || !WriteEditorText(h)) {
        MessageBox(ps.hwndMain, "Cannot open file.", "Save ..", MB_ICONSTOP);
        return 0;
    }
    SetWindowText(ps.hwndMain, ps.lpPath);
    SetFocus(ps.hwndEdit);
    return 1;
}

void LoadFromFile() {
    // The flag is cleared only when a file's text replaced the editor's.
    if (RunFileDialog("Load from File", "", FILE_FILTER_TEXT, 0) && LoadFile(ps.lpPath))
        ps.fModified = 0;
}
