// The run-time library's calls that reach the host: the current directory and
// the end of the program.
#include <unistd.h>

#include <cstdlib>

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

char* GetCurrentDir(char* buffer, int size) {
    if (!buffer || size <= 0) return nullptr;
    return getcwd(buffer, static_cast<size_t>(size));
}

void ExitProgram(int status) {
    // The front end puts the terminal back the way it found it.
    if (platform::FrontEnd* frontEnd = platform::CurrentFrontEnd()) frontEnd->Exit(status);
    std::exit(status);
}
