// Opening the terminal front end for the process entry.
#include "platform/frontend/tty/tty_frontend.h"
#include "platform/frontend/tty/tty_terminal_check.h"

namespace platform {

std::unique_ptr<FrontEnd> OpenTerminalFrontEnd(std::string* problem) {
    // Checked first, before the terminal is touched.
    *problem = TerminalProblem();
    if (!problem->empty()) return nullptr;
    auto frontEnd = std::make_unique<TtyFrontEnd>();
    if (!frontEnd->Start(problem)) return nullptr;
    return frontEnd;
}

}  // namespace platform
