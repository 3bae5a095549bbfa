// Opening the X window as the program's screen, when a display can be opened.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend/frontend.h"

namespace platform {

// The X front end on the display named by DISPLAY; null, with the reason in
// *problem and nothing left open, when DISPLAY is unset or empty or the
// display cannot be opened.
std::unique_ptr<FrontEnd> OpenX11FrontEnd(std::string* problem);

}  // namespace platform
