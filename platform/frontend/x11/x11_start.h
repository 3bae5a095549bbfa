// Starting the program in an X window, when a display can be opened.
#pragma once

namespace platform {

// Runs the program on the X display named by DISPLAY and sets *status to its
// exit status; false, with nothing started, when DISPLAY is unset or empty
// or the display cannot be opened.
bool TryStartX11(const char* commandLine, int* status);

}  // namespace platform
