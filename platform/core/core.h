// The platform core's own entry points, for front ends and the platform's rooms.
#pragma once

#include <string>
#include <vector>

#include "platform/frontend/frontend.h"

namespace platform {

// Fresh window, class, menu, GDI and queue tables on this front end; the
// system classes ("EDIT", "STATIC", "BUTTON", ...) registered anew.
void StartPlatform(FrontEnd* frontEnd);

// Runs the program's WinMain as a process entry does: instance 1, no previous
// instance, the command-line text, shown as the front end says (its traits'
// showCommand). Returns WinMain's status.
int RunWinMain(const char* commandLine);

// Paints every window that needs it and shows the frame now. Called when the
// program reads the clock, so a highlight drawn before a busy wait is seen.
void PresentNow();

// The key a resource is stored under: names compare without case, and "#902"
// and MAKEINTRESOURCE(902) are one name.
std::string ResourceKey(LPCSTR name);

// WM_PAINT is to come even though nothing is invalid: for a window that keeps
// the drawing its changes need until it is painted.
void RequestPaint(HWND hwnd);

// The user command now running: a number of its own for each message taken
// from the queue, 0 between them. Changes made under one number are one
// user command (an EDIT undoes them together).
unsigned long CurrentUserCommand();

// While a message box waits for an answer the wait cursor is not shown,
// whoever set it; it comes back when the last box closes, if still set.
class WaitCursorHidden {
  public:
    WaitCursorHidden();
    ~WaitCursorHidden();
    WaitCursorHidden(const WaitCursorHidden&) = delete;
    WaitCursorHidden& operator=(const WaitCursorHidden&) = delete;
};

// Every top-level window gets WM_ENDSESSION (TRUE), open files are dropped,
// then the front end ends the process by the signal. Does not return.
[[noreturn]] void EndSessionBySignal(int signal);

// The lines given to ReportOnExit, taken once, for the front end to print when
// the screen is given back.
std::vector<std::string> TakeExitReports();

// The image of a loaded icon, or null for an unknown handle.
const ICONIMAGE* IconImage(HICON icon);

}  // namespace platform
