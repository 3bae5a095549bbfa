// The program's entry: start-up in its fixed order, then the message loop.
#include "editor/create_editor.h"
#include "editor/subclass_proc.h"
#include "files/load_save.h"
#include "search/find_replace.h"
#include "shell/buffers.h"
#include "shell/main_window.h"
#include "base/program_state.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    MSG msg;

    ps.lpfnSubclassThunk = MakeProcInstance((FARPROC)CONTROLSUBCLASSPROC, hInstance);
    ps.uFindMsg = RegisterWindowMessage(FINDMSGSTRING);
    // A second instance finds the class already registered by the first.
    if (!hPrevInstance && !RegisterMainClass(hInstance)) return 0;
    if (!CreateMainWindow(hInstance, nCmdShow)) return 0;
    AllocNameBuffers();
    AllocTextBuffers();
    CreateEditor(ps.hwndMain);
    UpdateRepeatItem();
    // The whole command-line text is one file name, spaces and all.
    if (lpCmdLine && lpCmdLine[0]) LoadFile(lpCmdLine);
    SetFocus(ps.hwndEdit);

    // Polls: on an empty queue PeekMessage itself waits for the next input.
    for (;;) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
        if (ps.hwndFindDlg && IsDialogMessage(ps.hwndFindDlg, &msg)) continue;
        if (msg.message == WM_QUIT) return (int)msg.wParam;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}
