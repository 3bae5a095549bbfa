#include "shell/commands.h"

#include "files/load_save.h"
#include "search/find_replace.h"
#include "settings/background_command.h"
#include "settings/font_command.h"
#include "shell/about_box.h"
#include "shell/program_state.h"
#include "shell/release.h"
#include "shell/resource_ids.h"

int AskSaveOnExit() {
    if (ps.fModified == 1 &&
        MessageBox(ps.hwndMain, "Save Edit ?", "Exit", MB_YESNO | MB_ICONQUESTION) == IDYES)
        SaveFile();
    // The program ends whatever the answer or the save's outcome.
    return 1;
}

void DoCommand(HWND hwnd, WPARAM id) {
    switch (id) {
    case IDM_NEW:
        SetWindowText(ps.hwndEdit, "");
        ps.lpPath[0] = 0;
        SetWindowText(ps.hwndMain, "zornPad");
        break;

    case IDM_OPEN:
        if (ps.fModified == 1 &&
            MessageBox(ps.hwndMain, "Save edit ?", "Load", MB_YESNO | MB_ICONQUESTION) == IDYES)
            SaveFile();
        LoadFromFile();
        break;

    case IDM_SAVE:
        if (SaveFile()) ps.fModified = 0;
        break;

    case IDM_SAVEAS:
        if (SaveFileAs()) ps.fModified = 0;
        break;

    case IDM_EXIT:
        AskSaveOnExit();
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
