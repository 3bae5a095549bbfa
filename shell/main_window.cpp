#include "shell/main_window.h"

#include <cstring>

#include "files/recovery_copy.h"
#include "search/find_replace.h"
#include "settings/paint_colors.h"
#include "shell/commands.h"
#include "shell/program_state.h"
#include "shell/release.h"
#include "shell/resource_ids.h"

#define MAIN_WIDTH 550
#define MAIN_HEIGHT 500

int RegisterMainClass(HINSTANCE hInstance) {
    WNDCLASS wc;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = MAINWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_APP));
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(0x00FFFFFF);  // the class's own; never deleted here
    wc.lpszMenuName = "CONSOLE_MENU";
    wc.lpszClassName = "zornPAD";
    return RegisterClass(&wc) ? 1 : 0;
}

int CreateMainWindow(HINSTANCE hInstance, int nCmdShow) {
    ps.hInst = hInstance;
    // Centred; a screen smaller than the window gives a negative position.
    int x = (GetSystemMetrics(SM_CXSCREEN) - MAIN_WIDTH) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - MAIN_HEIGHT) / 2;
    ps.hwndMain = CreateWindow("zornPAD", "zornPAD", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y,
                               MAIN_WIDTH, MAIN_HEIGHT, 0, 0, hInstance, nullptr);
    if (!ps.hwndMain) return 0;
    ShowWindow(ps.hwndMain, nCmdShow);
    return 1;
}

// Greys Paste unless the clipboard holds text; leaves it alone when the
// clipboard cannot be opened.
static LRESULT UpdatePasteItem(HWND hwnd, HMENU menu) {
    if (menu != GetMenu(hwnd)) return 1;
    if (!OpenClipboard(hwnd)) return 0;
    if (IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT))
        EnableMenuItem(menu, IDM_PASTE, MF_ENABLED);
    else
        EnableMenuItem(menu, IDM_PASTE, MF_GRAYED);
    CloseClipboard();
    return 1;
}

LRESULT MAINWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The registered message has no fixed number, so it cannot be a case label.
    if (message == ps.uFindMsg) return FindMessage();

    switch (message) {
    case WM_DESTROY:
        ReleaseResources();
        PostQuitMessage(0);
        return 0;

    case WM_SIZE: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        MoveWindow(ps.hwndEdit, rc.left, rc.top, rc.right, rc.bottom, TRUE);
        return 0;
    }

    case WM_SETFOCUS:
        SetFocus(ps.hwndFindDlg ? ps.hwndFindDlg : ps.hwndEdit);
        return 0;

    case WM_CLOSE:
        if (!AskSaveOnExit()) return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);

    case WM_ENDSESSION:
        // Ended by a signal or a lost terminal: nobody is there to ask.
        if (wParam && ps.fModified == 1) KeepRecoveryCopy();
        return 0;

    case WM_CTLCOLOR:
        return (LRESULT)PaintEditorColors(hwnd, (HDC)wParam);

    case WM_COMMAND:
        DoCommand(hwnd, wParam);
        return 0;

    case WM_INITMENU:
        return UpdatePasteItem(hwnd, (HMENU)wParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
