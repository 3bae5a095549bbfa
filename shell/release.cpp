#include "shell/release.h"

#include "base/program_state.h"

void ReleaseResources() {
    WinHelp(ps.hwndMain, "quorlex.hlp", HELP_QUIT, 0);
    if (ps.lpLogFont) FarFree(ps.lpLogFont);
    ps.lpLogFont = nullptr;
    DeleteObject(ps.hFont);
    DeleteObject(ps.hBrush);
    // Released once: a second call finds nothing left to free or delete.
    ps.hFont = 0;
    ps.hBrush = 0;
}
