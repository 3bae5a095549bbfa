// Keeping modified text when the session ends without the user (a signal, the
// terminal gone): a copy beside the current file as "<name>.save", else in the
// start-up directory as "zornpad.save", never over an existing file (".save.1",
// ".save.2", ... then), and its name left for the user to read at the end.
#include "files/recovery_copy.h"

#include <cstdio>
#include <cstring>

#include "shell/program_state.h"

#define RECOVERY_TRIES 100
#define RECOVERY_NAME_SIZE (INI_PATH_SIZE + NAME_BUFFER_SIZE + 16)

static int FileExists(LPCSTR name) {
    OFSTRUCT of;
    return OpenFile(name, &of, OF_EXIST) != HFILE_ERROR;
}

// Writes length bytes of the transfer buffer to a new file; 1 when it is whole on disk.
static int WriteNewFile(LPCSTR name, UINT length) {
    OFSTRUCT of;
    HFILE h = OpenFile(name, &of, OF_WRITE | OF_CREATE);
    if (h == HFILE_ERROR) return 0;
    UINT written = _lwrite(h, ps.lpText, length);
    return _lclose(h) != HFILE_ERROR && written == length;
}

// Tries "<stem>.save", "<stem>.save.1", ...; the name written goes to name.
static int KeepBeside(LPCSTR stem, UINT length, LPSTR name) {
    for (int n = 0; n < RECOVERY_TRIES; ++n) {
        int made = n == 0 ? snprintf(name, RECOVERY_NAME_SIZE, "%s.save", stem)
                          : snprintf(name, RECOVERY_NAME_SIZE, "%s.save.%d", stem, n);
        if (made < 0 || made >= RECOVERY_NAME_SIZE) return 0;
        if (FileExists(name)) continue;
        if (WriteNewFile(name, length)) return 1;
    }
    return 0;
}

// The start-up directory is where the settings file lives.
static void StartupStem(LPSTR stem) {
    strcpy(stem, ps.szIniPath);
    char* separator = strrchr(stem, PATH_SEPARATOR_TEXT[0]);
    if (separator) strcpy(separator + 1, "zornpad");
    else strcpy(stem, "zornpad");
}

int KeepRecoveryCopy() {
    char name[RECOVERY_NAME_SIZE];
    char stem[RECOVERY_NAME_SIZE];
    if (!ps.hwndEdit || !ps.lpText) return 0;
    GetWindowText(ps.hwndEdit, ps.lpText, TEXT_BUFFER_SIZE);
    UINT length = (UINT)strlen(ps.lpText);

    int kept = 0;
    if (ps.lpPath && ps.lpPath[0] && !strchr(ps.lpPath, '*')) kept = KeepBeside(ps.lpPath, length, name);
    if (!kept) {
        StartupStem(stem);
        kept = KeepBeside(stem, length, name);
    }
    char report[RECOVERY_NAME_SIZE + 64];
    if (kept) snprintf(report, sizeof report, "zornPAD: the unsaved text was kept in %s", name);
    else snprintf(report, sizeof report, "zornPAD: the unsaved text could not be kept");
    ReportOnExit(report);
    return kept;
}
