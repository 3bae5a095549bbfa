#include "files/file_dialog.h"

#include <cstdio>
#include <cstring>

#include "settings/settings_file.h"
#include "base/program_state.h"
#include "base/show_message.h"

// The record's size as the dialogs know it.
#define OPENFILENAME_SIZE 72
// Longest name the dialog's buffers take.
#define MAX_NAME 127

// Initial name of the open dialog and extension added, by filter index.
static LPCSTR InitialName(DWORD index) {
    switch (index) {
    case 1: return "*.lsp";
    case 2: return "*.txt";
    case 3: return "*.*";
    }
    return nullptr;
}

static LPCSTR AddedExtension(DWORD index) {
    switch (index) {
    case 1: return ".LSP";
    case 2: return ".TXT";
    }
    return "";
}

// Copies at most max characters and clears the rest of those max bytes.
static void CopyName(LPSTR to, LPCSTR from, int max) {
    int i = 0;
    for (; i < max && from[i]; i++) to[i] = from[i];
    for (; i < max; i++) to[i] = 0;
}

static int FileExists(LPCSTR name) {
    OFSTRUCT of;
    return OpenFile(name, &of, OF_EXIST) != HFILE_ERROR;
}

// The name the dialog returned, with the file type's extension when it has
// none; 0 (as if cancelled) when the longer name would not fit or names a
// file the user does not want replaced.
static int AddExtension(LPCSTR title, int save) {
    if (HasDot(ps.lpPath)) return 1;
    LPCSTR extension = AddedExtension(ps.ofn.nFilterIndex);
    if (!extension[0]) return 1;

    if (strlen(ps.lpPath) + strlen(extension) > MAX_NAME) {
        ShowMessage(MB_ICONSTOP, title, "%s%s\nThe name is too long.", ps.lpPath, extension);
        return 0;
    }
    char name[NAME_BUFFER_SIZE];
    snprintf(name, sizeof name, "%s%s", ps.lpPath, extension);
    if (save && FileExists(name)) {
        char question[256];
        snprintf(question, sizeof question, "%s already exists.\nDo you want to replace it?", name);
        if (MessageBox(ps.hwndMain, question, title, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return 0;
    }
    strcpy(ps.lpPath, name);
    return 1;
}

int RunFileDialog(LPCSTR title, LPCSTR initialDir, LPCSTR filterText, int save) {
    memset(&ps.ofn, 0, sizeof ps.ofn);
    ps.ofn.lStructSize = OPENFILENAME_SIZE;
    ps.ofn.hwndOwner = GetFocus();
    ps.ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (save) ps.ofn.Flags |= OFN_OVERWRITEPROMPT;

    ps.ofn.nFilterIndex = (DWORD)ReadSettingInt("File", "filter", 1);
    if (!save) {
        LPCSTR initial = InitialName(ps.ofn.nFilterIndex);
        if (initial) strcpy(ps.lpFileTitle, initial);
    }

    ps.ofn.lpstrTitle = title;
    ps.ofn.lpstrInitialDir = initialDir;
    ps.ofn.lpstrFile = ps.lpPath;
    ps.ofn.nMaxFile = MAX_NAME;
    ps.ofn.lpstrFileTitle = ps.lpFileTitle;
    ps.ofn.nMaxFileTitle = MAX_NAME;

    CopyName(ps.lpPath, ps.lpFileTitle, MAX_NAME);
    ps.lpPath[MAX_NAME] = 0;
    // What lpPath held before the dialog, for a choice that is turned down below.
    char before[NAME_BUFFER_SIZE];
    memcpy(before, ps.lpPath, sizeof before);

    memset(ps.lpFilter, 0, NAME_BUFFER_SIZE);
    CopyName(ps.lpFilter, filterText, MAX_NAME);
    for (LPSTR p = ps.lpFilter; *p; p++)
        if (*p == '|') *p = 0;
    ps.ofn.lpstrFilter = ps.lpFilter;

    BOOL chosen = save ? GetSaveFileName(&ps.ofn) : GetOpenFileName(&ps.ofn);
    if (!chosen) return 0;
    ps.lpPath[MAX_NAME] = 0;

    if (!AddExtension(title, save)) {
        memcpy(ps.lpPath, before, sizeof before);
        return 0;
    }

    char index[16];
    snprintf(index, sizeof index, "%d", (int)ps.ofn.nFilterIndex);
    WriteSetting("File", "filter", index);
    return 1;
}

int HasDot(LPCSTR name) {
    if (!name[0]) return 0;
    for (int i = 1; name[i]; i++)
        if (name[i] == '.') return 1;
    return 0;
}
