// The end of the session by a signal or a lost terminal: the windows are told
// first, so a program can keep what it must, then the front end ends the
// process. Lines for the user wait here until the screen is given back.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/core/window_table.h"
#include "platform/kernel/file_io.h"

namespace platform {

namespace {
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}
}  // namespace

void EndSessionBySignal(int signal) {
    // A copy: a window procedure may create or destroy windows meanwhile.
    const std::vector<HWND> windows = TopLevelWindows();
    for (HWND hwnd : windows)
        if (GetWindowPtr(hwnd)) SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
    CloseAllFiles();  // an unfinished save leaves the old file as it was
    CurrentFrontEnd()->EndSession(signal);
    std::abort();  // not reached: every front end ends the process
}

std::vector<std::string> TakeExitReports() {
    std::vector<std::string> taken;
    taken.swap(Reports());
    return taken;
}

}  // namespace platform

void ReportOnExit(LPCSTR text) {
    if (text) platform::Reports().push_back(text);
}
