// Icons for the desktop: an icon resource's 16-colour pixels as 32-bit ARGB
// (for the window manager's _NET_WM_ICON and the desktop's PNG).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/api/platform.h"

namespace platform {

// Row by row, 0xAARRGGBB, fully opaque.
std::vector<uint32_t> IconArgb(const ICONIMAGE& icon);

}  // namespace platform
