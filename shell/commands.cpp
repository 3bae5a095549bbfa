#include "shell/commands.h"

#include "files/load_save.h"
#include "search/find_replace.h"
#include "settings/background_command.h"
#include "settings/font_command.h"
#include "shell/about_box.h"
#include "shell/program_state.h"
#include "shell/release.h"
#include "shell/resource_ids.h"

// Asks before modified text is given up; 0 when the user wanted it saved and
// the save did not happen, so the caller must not go on.
static int AskSaveFirst(LPCSTR text, LPCSTR caption) {
    if (ps.fModified != 1) return 1;
    if (MessageBox(ps.hwndMain, text, caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return 1;
    return SaveFile() ? 1 : 0;
}

// 1 when the program may end: No ends without saving, but Yes followed by a
// cancelled or failed save keeps the program and its text.
int AskSaveOnExit() { return AskSaveFirst("Save Edit ?", "Exit"); }

void DoCommand(HWND hwnd, WPARAM id) {
    switch (id) {
    case IDM_NEW:
        if (!AskSaveFirst("Save edit ?", "New")) break;
        SetWindowText(ps.hwndEdit, "");
        ps.lpPath[0] = 0;
        SetWindowText(ps.hwndMain, "zornPad");
        break;

    case IDM_OPEN:
        if (!AskSaveFirst("Save edit ?", "Load")) break;
        LoadFromFile();
        break;

    case IDM_SAVE:
        if (SaveFile()) ps.fModified = 0;
        break;

    case IDM_SAVEAS:
        if (SaveFileAs()) ps.fModified = 0;
        break;

    case IDM_EXIT:
        if (!AskSaveOnExit()) break;
        ReleaseResources();
        ExitProgram(0);

    case IDM_COPY:
        SendMessage(ps.hwndEdit, WM_COPY, 0, 0);
        break;

    case IDM_CUT:
        ps.fModified = 1;
        SendMessage(ps.hwndEdit, WM_CUT, 0, 0);
        break;

    case IDM_PASTE:
        ps.fModified = 1;
        SendMessage(ps.hwndEdit, WM_PASTE, 0, 0);
        break;

    case IDM_FIND:
        OpenFindDialog(hwnd);
        break;

    case IDM_REPLACE:
        OpenReplaceDialog(hwnd);
        break;

    case IDM_REPEAT:
        SearchText();
        break;

    case IDM_FONT:
        FontCommand();
        break;

    case IDM_BACKGROUND:
        BackgroundCommand();
        break;

    case IDM_ABOUT:
        ShowAboutBox(hwnd);
        break;

    default:
        // Not a command: the editor's notifications (id 800) and anything else.
        return;
    }
    SetFocus(ps.hwndEdit);
}
