// The sixteen basic colours the common dialogs offer: system palette entries
// 0-7 and 12-19, by name, as plain RGB.
#pragma once

#include "platform/api/platform.h"

namespace platform {

constexpr int BasicColorCount = 16;

const char* BasicColorName(int index);     // "Black" ... "White"
COLORREF BasicColorValue(int index);       // the palette entry resolved to RGB
// The basic colour closest to a colour (RGB or palette-relative).
int NearestBasicColor(COLORREF color);

}  // namespace platform
