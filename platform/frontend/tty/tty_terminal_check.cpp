/*
 * Names the first obstacle to a terminal interface, testing cheap conditions before loading the
 * terminal's description, so a later test can rely on the earlier ones.
 */
#include "platform/frontend/tty/tty_terminal_check.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

// TERM as it may be shown in a message: printable ASCII only.
std::string Printable(const char* text) {
    std::string shown;
    // At most 64 characters are kept, so an overlong TERM cannot flood the message.
    for (; *text != '\0' && shown.size() < 64; ++text) shown += (*text >= 0x20 && *text < 0x7F) ? *text : '?';
    return shown;
}

}  // namespace

std::string TerminalProblem() {
    if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
    if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
    const char* term = getenv("TERM");
    if (term == nullptr || *term == '\0') return "TERM is not set";
    int error = 0;
    // With an error pointer given, setupterm returns on failure instead of printing a message and
    // exiting.
    if (setupterm(term, STDOUT_FILENO, &error) != OK)
        return "the terminal type \"" + Printable(term) + "\" is unknown here";
    char* moveCursor = tigetstr("cup");
    char* clearScreen = tigetstr("clear");
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
    bool usable = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1) &&
                  clearScreen != nullptr && clearScreen != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!usable) return "the terminal type \"" + Printable(term) + "\" cannot place the cursor";
    return std::string();
}

}  // namespace platform
