/*
 * Checks the platform's colour functions with fixed tables and loops. The first tests pin the
 * twenty system palette entries and what an index past them gives. The later ones take those
 * entries as the reference for colour values that name a palette index, so a failure in the first
 * group can show up in the second as well.
 */
#include <gtest/gtest.h>

#include "platform/frontend/frontend.h"
#include "platform/gdi/palette.h"

namespace platform {
namespace {

struct PaletteCase {
    unsigned index;
    COLORREF rgb;
};

TEST(SystemPalette, ClassicColoursSitAtTheEndsOfThePalette) {
    // Indexes 8 to 11 are left out, so this table does not fix their colours. The next test still
    // requires them to be distinct.
    const PaletteCase cases[] = {
        {0, RGB(0, 0, 0)},        {1, RGB(128, 0, 0)},      {2, RGB(0, 128, 0)},
        {3, RGB(128, 128, 0)},    {4, RGB(0, 0, 128)},      {5, RGB(128, 0, 128)},
        {6, RGB(0, 128, 128)},    {7, RGB(192, 192, 192)},  {12, RGB(128, 128, 128)},
        {13, RGB(255, 0, 0)},     {14, RGB(0, 255, 0)},     {15, RGB(255, 255, 0)},
        {16, RGB(0, 0, 255)},     {17, RGB(255, 0, 255)},   {18, RGB(0, 255, 255)},
        {19, RGB(255, 255, 255)},
    };
    for (const PaletteCase& c : cases) EXPECT_EQ(SystemPaletteEntry(c.index), c.rgb) << c.index;
}

TEST(SystemPalette, TwentyDistinctPlainRgbEntries) {
    for (unsigned i = 0; i < 20; ++i) {
        // The top byte of a COLORREF carries its kind, so it must be zero in a plain RGB result.
        EXPECT_EQ(SystemPaletteEntry(i) >> 24, 0u) << i;
        for (unsigned j = 0; j < i; ++j) EXPECT_NE(SystemPaletteEntry(i), SystemPaletteEntry(j)) << i << "," << j;
    }
}

TEST(SystemPalette, IndexBeyondThePaletteIsEntryZero) {
    for (unsigned index : {20u, 21u, 255u, 0xFFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(SystemPaletteEntry(index), SystemPaletteEntry(0)) << index;
}

TEST(ResolveColorRef, PaletteIndexGoesThroughThePalette) {
    for (unsigned i = 0; i < 20; ++i) EXPECT_EQ(ResolveColorRef(PALETTEINDEX(i)), SystemPaletteEntry(i)) << i;
    // The index must not be cut down to a valid one: 0x01010005 has 5 in its low byte but a
    // further bit above, and gives entry 0, not entry 5.
    for (COLORREF beyond : {PALETTEINDEX(20), PALETTEINDEX(0xFFFF), COLORREF{0x01FFFFFF}, COLORREF{0x01010005}})
        EXPECT_EQ(ResolveColorRef(beyond), SystemPaletteEntry(0)) << std::hex << beyond;
}

TEST(ResolveColorRef, RgbAndPaletteRgbAreTheirRgb) {
    struct Case {
        COLORREF in;
        COLORREF out;
    };
    // 0x02000000 is the palette-RGB form of black: the tag byte has to be gone from the result.
    const Case cases[] = {
        {RGB(1, 2, 3), RGB(1, 2, 3)},
        {0x00FFFFFF, RGB(255, 255, 255)},
        {0x02000000, RGB(0, 0, 0)},
        {PALETTERGB(10, 20, 30), RGB(10, 20, 30)},
        {PALETTERGB(255, 128, 0), RGB(255, 128, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveColorRef(c.in), c.out) << std::hex << c.in;
}

}  // namespace
}  // namespace platform
