// A small fixed-pitch bitmap font of our own for pixel screens that have no
// font files to hand: 8x16 cells holding printable ASCII, the arrows, blocks
// and box lines the chrome and dialogs use.
#pragma once

#include <cstdint>

namespace platform {

struct BitmapFont {
    static constexpr int Width = 8;
    static constexpr int Height = 16;
    static constexpr int Ascent = 11;      // rows above the baseline
    static constexpr int UnderlineRow = 12;
    static constexpr int StrikeRow = 7;
};

// The glyph of a character as 16 rows, bit 7 of each the leftmost pixel, or
// false when the font has none for it.
bool GlyphRows(uint32_t codePoint, uint8_t rows[BitmapFont::Height]);

}  // namespace platform
