// The command-line text and the choice of front end, kept apart from main()
// so tests can check them.
#include "platform/entry/front_end_choice.h"

#include "platform/frontend/tty/tty_frontend.h"
#ifdef ZP_HAVE_X11
#include "platform/frontend/x11/x11_open.h"
#endif

namespace platform {

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return commandLine;
}

std::unique_ptr<FrontEnd> OpenFirstFrontEnd(const std::vector<FrontEndOpener>& openers,
                                            std::string* problem) {
    problem->clear();
    for (FrontEndOpener open : openers) {
        std::string why;
        std::unique_ptr<FrontEnd> frontEnd = open(&why);
        if (frontEnd) {
            problem->clear();
            return frontEnd;
        }
        *problem = why;
    }
    if (problem->empty()) *problem = "no front end";
    return nullptr;
}

const std::vector<FrontEndOpener>& FrontEndOpeners() {
    // A display that opens shows the program in a window; else the terminal.
    static const std::vector<FrontEndOpener> openers = {
#ifdef ZP_HAVE_X11
        OpenX11FrontEnd,
#endif
        OpenTerminalFrontEnd};
    return openers;
}

}  // namespace platform
