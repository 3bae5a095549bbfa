// The X window as the program's screen, when a display opens.
#include "platform/frontend/x11/x11_start.h"

#include <cstdlib>
#include <string>

#include "platform/core/core.h"
#include "platform/frontend/x11/x11_frontend.h"

namespace platform {

bool TryStartX11(const char* commandLine, int* status) {
    const char* name = getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    static X11FrontEnd frontEnd;  // lives as long as the process: the platform keeps it
    std::string problem;
    if (!frontEnd.Open(&problem)) return false;
    StartPlatform(&frontEnd);
    *status = RunWinMain(commandLine);
    frontEnd.Close();
    return true;
}

}  // namespace platform
