/*
 * Holds the choice of terminal colours to measurable rules. Spread-out sample colours go through
 * the nearest-colour searches, and each answer must be at least as close, by ColorDistance, as
 * every other entry it could have picked. Further tests cover exact round trips, the packing of
 * direct colour, and how a terminal's colour count, announcement and name lead to a depth or a
 * direct variant.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/frontend.h"
#include "platform/frontend/tty/tty_color.h"
#include "platform/gdi/palette.h"

namespace platform {
namespace {

// Colours spread over the whole cube, with odd steps so few sit on a level.
std::vector<COLORREF> Samples() {
    std::vector<COLORREF> samples;
    // 16 reds by 11 greens by 9 blues make 1584 colours; the greys below add 256.
    for (int r = 0; r < 256; r += 17)
        for (int g = 3; g < 256; g += 23)
            for (int b = 1; b < 256; b += 29) samples.push_back(RGB(r, g, b));
    for (int v = 0; v < 256; ++v) samples.push_back(RGB(v, v, v));
    return samples;
}

TEST(TtyColor, NearestOf256IsNoFartherThanAnyOther) {
    for (COLORREF c : Samples()) {
        int chosen = NearestXterm256(c);
        ASSERT_GE(chosen, 16);
        ASSERT_LE(chosen, 255);
        // Distances are compared, not indexes, so a tie may go to either entry.
        for (int other = 16; other < 256; ++other)
            ASSERT_LE(ColorDistance(c, Xterm256Rgb(chosen)), ColorDistance(c, Xterm256Rgb(other)))
                << std::hex << c << " chose " << std::dec << chosen << " over " << other;
    }
}

TEST(TtyColor, NearestOf16And8IsNoFartherThanAnyOther) {
    for (int count : {8, 16})
        for (COLORREF c : Samples()) {
            int chosen = NearestAnsi(c, count);
            ASSERT_LT(chosen, count);
            for (int other = 0; other < count; ++other)
                ASSERT_LE(ColorDistance(c, AnsiRgb(chosen)), ColorDistance(c, AnsiRgb(other))) << std::hex << c;
        }
}

TEST(TtyColor, ColoursTheTerminalHasAreKeptExactly) {
    for (int index = 16; index < 256; ++index) EXPECT_EQ(NearestXterm256(Xterm256Rgb(index)), index);
    // The system palette's classic sixteen are the ANSI sixteen.
    const unsigned classic[16] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19};
    // Entries 0 to 7 pair with ANSI 0 to 7 and entries 12 to 19 with 8 to 15, so i = 8 looks up
    // entry 12.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(NearestAnsi(SystemPaletteEntry(classic[i]), 16), i) << i;
    for (COLORREF c : Samples()) {
        int packed = TerminalColor(c, ColorDepth::Direct);
        // COLORREF keeps red in its low byte, direct colour in its high one: RGB(17, 3, 1) is
        // 0x010311 here and must pack to 0x110301. Black is the one sample skipped.
        if ((c & 0xFFFFFF) >= 8) {
            EXPECT_EQ(packed, (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    }
}

TEST(TtyColor, DirectColourNeverUsesTheTerminalsOwnFirstEight) {
    for (COLORREF c : {RGB(0, 0, 0), RGB(0, 0, 1), RGB(0, 0, 7)}) EXPECT_GE(TerminalColor(c, ColorDepth::Direct), 8);
}

TEST(TtyColor, DepthFromTheTerminalDescription) {
    struct Case {
        int colors;
        bool rgb;
        ColorDepth depth;
    };
    // A count between two depths drops to the lower one, as 88 does to Ansi16, while the rgb flag
    // lifts 256 to Direct.
    const Case cases[] = {
        {-1, false, ColorDepth::Mono},     {0, false, ColorDepth::Mono},      {2, false, ColorDepth::Mono},
        {8, false, ColorDepth::Ansi8},     {16, false, ColorDepth::Ansi16},   {88, false, ColorDepth::Ansi16},
        {256, false, ColorDepth::Xterm256}, {256, true, ColorDepth::Direct}, {0x1000000, false, ColorDepth::Direct},
    };
    for (const Case& c : cases) EXPECT_EQ(DepthFromTerminal(c.colors, c.rgb), c.depth) << c.colors << c.rgb;
    EXPECT_EQ(TerminalColor(RGB(1, 2, 3), ColorDepth::Mono), -1);
}

TEST(TtyColor, TrueColourAnnouncementAndDirectVariant) {
    EXPECT_TRUE(ColortermSaysDirect("truecolor"));
    EXPECT_TRUE(ColortermSaysDirect("24bit"));
    for (const char* no : {"", "yes", "256", "Truecolor"}) EXPECT_FALSE(ColortermSaysDirect(no)) << no;
    EXPECT_FALSE(ColortermSaysDirect(nullptr));
    // A -256color ending is replaced; a name without one gets -direct appended.
    EXPECT_EQ(DirectVariantOf("xterm-256color"), "xterm-direct");
    EXPECT_EQ(DirectVariantOf("tmux-256color"), "tmux-direct");
    EXPECT_EQ(DirectVariantOf("foot"), "foot-direct");
}

}  // namespace
}  // namespace platform
