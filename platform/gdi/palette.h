// The system palette and the resolution of palette-relative COLORREFs to RGB:
// done here, above the seam, so front ends are given only RGB.
#pragma once

#include "platform/api/platform.h"

namespace platform {

// The 20-entry system palette; an index beyond it is entry 0.
COLORREF SystemPaletteEntry(unsigned index);
// RGB of any COLORREF: palette-relative ones through the palette.
COLORREF ResolveColorRef(COLORREF color);
// Squared distance of two RGB colours, weighted for the eye.
long ColorDistance(COLORREF a, COLORREF b);

}  // namespace platform
