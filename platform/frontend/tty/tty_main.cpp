// The process entry of the terminal program: the command line joined into the
// program's command-line text, the terminal taken over, the program run.
#include <cstdio>
#include <string>

#include "platform/core/core.h"
#include "platform/frontend/tty/tty_frontend.h"
#include "platform/frontend/tty/tty_terminal_check.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }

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
