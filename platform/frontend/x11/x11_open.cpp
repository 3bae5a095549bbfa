// The X window as the program's screen, when a display opens.
#include "platform/frontend/x11/x11_open.h"

#include <cstdlib>

#include "platform/frontend/x11/x11_frontend.h"

namespace platform {

std::unique_ptr<FrontEnd> OpenX11FrontEnd(std::string* problem) {
    const char* name = getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        *problem = "no display";
        return nullptr;
    }
    auto frontEnd = std::make_unique<X11FrontEnd>();
    if (!frontEnd->Open(problem)) return nullptr;
    return frontEnd;
}

}  // namespace platform
