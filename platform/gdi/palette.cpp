// The system palette, the RGB of palette-relative colours and of an icon's pixels.
#include "platform/gdi/palette.h"

#include "platform/frontend/frontend.h"

namespace platform {

namespace {

// Entries 0-7 and 12-19 are the classic sixteen colours; 8-11 four soft extras.
constexpr COLORREF systemPalette[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(200, 224, 200), RGB(168, 200, 240), RGB(255, 250, 235), RGB(160, 160, 160),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

}  // namespace

COLORREF SystemPaletteEntry(unsigned index) {
    return index < 20 ? systemPalette[index] : systemPalette[0];
}

COLORREF ResolveColorRef(COLORREF color) {
    if ((color >> 24) == 0x01) return SystemPaletteEntry(color & 0x00FFFFFF);
    return color & 0x00FFFFFF;
}

// The icon's sixteen colours are the palette's classic ones.
COLORREF IconPixelColor(unsigned index) {
    index &= 0x0F;
    return SystemPaletteEntry(index < 8 ? index : index + 4u);
}

long ColorDistance(COLORREF a, COLORREF b) {
    long dr = static_cast<long>(GetRValue(a)) - GetRValue(b);
    long dg = static_cast<long>(GetGValue(a)) - GetGValue(b);
    long db = static_cast<long>(GetBValue(a)) - GetBValue(b);
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

}  // namespace platform
