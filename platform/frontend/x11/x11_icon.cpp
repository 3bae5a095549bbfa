// An icon resource's pixels as ARGB.
#include "platform/frontend/x11/x11_icon.h"

#include "platform/frontend/cell_frontend.h"

namespace platform {

// A missing image or a side below one gives an empty vector, which SetIcon takes as no icon to
// set.
std::vector<uint32_t> IconArgb(const ICONIMAGE& icon) {
    std::vector<uint32_t> argb;
    if (!icon.pixels || icon.width <= 0 || icon.height <= 0) return argb;
    argb.reserve(static_cast<size_t>(icon.width) * icon.height);
    for (int i = 0; i < icon.width * icon.height; ++i) {
        COLORREF c = CellFrontEnd::IconColor(icon.pixels[i]);
        // COLORREF holds red in its low byte: 0x000000FF becomes 0xFFFF0000.
        argb.push_back(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
    return argb;
}

}  // namespace platform
