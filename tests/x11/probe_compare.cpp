// The tolerant comparison of a screen with its reference image.
#include "tests/x11/probe_compare.h"

#include <cstdlib>

namespace probe {

namespace {

// Compares the three low bytes one by one; the top byte is never looked at. The limit itself
// passes: channels 0x00 and 0x30 are 48 apart and count as close.
bool Close(uint32_t a, uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > ChannelTolerance) return false;
    }
    return true;
}

// Whether `image` has a pixel close to `color` at (x, y) or one pixel away.
bool CloseNearby(const Image& image, int x, int y, uint32_t color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height && Close(image.At(nx, ny), color))
                return true;
        }
    return false;
}

// Keeps a quarter of each channel's distance from white, so black becomes 0xC0C0C0 and white stays
// white.
uint32_t Faded(uint32_t color) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) out |= (255 - (255 - ((color >> shift) & 0xFF)) / 4) << shift;
    return out;
}

}  // namespace

Comparison Compare(const Image& seen, const Image& reference) {
    Comparison result;
    result.sameSize = seen.width == reference.width && seen.height == reference.height;
    // The loops below index both images by seen's size, so unequal sizes must leave here, with
    // differing at 0 and no difference image.
    if (!result.sameSize) return result;
    result.difference = reference;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x) {
            const uint32_t s = seen.At(x, y), r = reference.At(x, y);
            uint32_t& shown = result.difference.rgb[static_cast<size_t>(y) * seen.width + x];
            shown = Faded(r);
            // Both directions are needed: where a black line is missing, seen's white finds white
            // nearby in the reference, but the reference's black finds none in seen.
            if (Close(s, r) || (CloseNearby(reference, x, y, s) && CloseNearby(seen, x, y, r))) continue;
            shown = 0xFF0000;
            if (result.differing++ == 0) {
                result.firstX = x;
                result.firstY = y;
            }
        }
    return result;
}

}  // namespace probe
