// The chrome's look on the X front end, behind a header free of X's macros
// (X's "None" would clash with the look's names).
#pragma once

#include "platform/frontend/frontend.h"

namespace platform {

const Look& X11ChromeLook();
// The size of a character of the look's system font.
FontMetrics X11SystemCharSize();

}  // namespace platform
