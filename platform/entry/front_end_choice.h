// How the process entry turns its arguments into the program's command line
// and picks the front end the program will show itself on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/frontend.h"

namespace platform {

// Opens one kind of front end, ready to show the program; null with the
// reason in *problem when it cannot be used here.
using FrontEndOpener = std::unique_ptr<FrontEnd> (*)(std::string* problem);

// The arguments after the program's name, joined by single spaces.
std::string JoinCommandLine(int argc, const char* const* argv);

// Tries the openers in order and returns the first front end that opens;
// later ones are not tried. When none opens, null, with the reason of the
// last one tried (the fallback of last resort) in *problem.
std::unique_ptr<FrontEnd> OpenFirstFrontEnd(const std::vector<FrontEndOpener>& openers,
                                            std::string* problem);

// The front ends this program can show itself on, best first.
const std::vector<FrontEndOpener>& FrontEndOpeners();

}  // namespace platform
