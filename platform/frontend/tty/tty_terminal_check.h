// Whether this process can show a terminal user interface at all.
#pragma once

#include <string>

namespace platform {

// Why the terminal cannot be used, or "" when it can: standard input and
// output must be terminals and TERM must name a known terminal that can
// place the cursor. Writes nothing and changes nothing.
std::string TerminalProblem();

}  // namespace platform
