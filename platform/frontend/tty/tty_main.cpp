// The process entry: the command line joined into the program's command-line
// text, then the program run in an X window when a display opens, else in
// the terminal taken over.
#include <cstdio>
#include <string>

#include "platform/core/core.h"
#include "platform/frontend/tty/tty_frontend.h"
#include "platform/frontend/tty/tty_terminal_check.h"
#ifdef ZP_HAVE_X11
#include "platform/frontend/x11/x11_start.h"
#endif

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }

#ifdef ZP_HAVE_X11
    // A display that opens shows the program in a window; else the terminal.
    int windowStatus = 0;
    if (platform::TryStartX11(commandLine.c_str(), &windowStatus)) return windowStatus;
#endif

    // Without a terminal the program cannot run at all: say so and fail,
    // before anything of the program or the terminal is touched.
    std::string problem = platform::TerminalProblem();
    if (!problem.empty()) {
        fprintf(stderr, "zornpad: cannot start: %s\n", problem.c_str());
        return 1;
    }

    platform::TtyFrontEnd frontEnd;
    if (!frontEnd.Start(&problem)) {
        fprintf(stderr, "zornpad: cannot start: %s\n", problem.c_str());
        return 1;
    }
    platform::StartPlatform(&frontEnd);
    int status = platform::RunWinMain(commandLine.c_str());
    frontEnd.Restore();
    return status;
}
