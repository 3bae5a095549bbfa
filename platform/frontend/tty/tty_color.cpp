/*
 * Turns RGB colours into the numbers a terminal takes for them. DepthFromTerminal reduces what a
 * terminal offers to a ColorDepth, and TerminalColor uses such a depth to choose between packed
 * RGB, the 256-colour search and the ANSI table. Candidates are compared by ColorDistance after
 * Xterm256Rgb or the table has given their RGB. Nothing is stored between calls.
 */
#include "platform/frontend/tty/tty_color.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/palette.h"

namespace platform {

namespace {

constexpr int cubeLevels[6] = {0, 95, 135, 175, 215, 255};

// The ANSI colours in the shades the system palette's classic sixteen use,
// so those sixteen land on their own terminal colours exactly.
constexpr COLORREF ansiColors[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// A tie goes to the lower level: 115 is 20 away from both 95 and 135 and gives index 1.
int NearestCubeLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(cubeLevels[i] - v) < std::abs(cubeLevels[best] - v)) best = i;
    return best;
}

}  // namespace

ColorDepth DepthFromTerminal(int colors, bool directRgb) {
    // Tested from the richest depth down, so a count in between falls to the next lower one: 88
    // colours give Ansi16.
    if (directRgb || colors >= 0x1000000) return ColorDepth::Direct;
    if (colors >= 256) return ColorDepth::Xterm256;
    if (colors >= 16) return ColorDepth::Ansi16;
    if (colors >= 8) return ColorDepth::Ansi8;
    return ColorDepth::Mono;
}

bool ColortermSaysDirect(const char* colorterm) {
    return colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

std::string DirectVariantOf(const std::string& term) {
    const std::string suffix = "-256color";
    // The name must be longer than the suffix, so cutting it never leaves an empty name before
    // "-direct".
    if (term.size() > suffix.size() && term.compare(term.size() - suffix.size(), suffix.size(), suffix) == 0)
        return term.substr(0, term.size() - suffix.size()) + "-direct";
    return term + "-direct";
}

COLORREF Xterm256Rgb(int index) {
    if (index < 16) return AnsiRgb(index);
    if (index < 232) {
        int i = index - 16;
        // The index is a three-digit number in base 6, red first: 110 gives 94, digits 2, 3, 4, so
        // RGB(135, 175, 215).
        return RGB(cubeLevels[i / 36], cubeLevels[(i / 6) % 6], cubeLevels[i % 6]);
    }
    // The ramp runs from 8 at 232 to 238 at 255.
    int grey = 8 + 10 * (index - 232);
    return RGB(grey, grey, grey);
}

// The mask keeps any index inside the table; 16 wraps to 0.
COLORREF AnsiRgb(int index) { return ansiColors[index & 15]; }

int NearestXterm256(COLORREF rgb) {
    // The distance adds up per channel, so the cube's nearest is found channel
    // by channel; the grey ramp's lies next to the weighted mean.
    int cube = 16 + 36 * NearestCubeLevel(GetRValue(rgb)) + 6 * NearestCubeLevel(GetGValue(rgb)) +
               NearestCubeLevel(GetBValue(rgb));
    int mean = (2 * GetRValue(rgb) + 4 * GetGValue(rgb) + 3 * GetBValue(rgb)) / 9;
    // Adding 5 rounds to the nearest step: a mean of 100 gives step 9, grey 98. Means beyond the
    // ramp take its first or last step.
    int step = mean < 8 ? 0 : mean > 238 ? 23 : (mean - 8 + 5) / 10;
    int best = cube;
    // The mean is only an estimate, so the steps beside it are tried as well. A grey must be
    // strictly nearer to replace the cube colour.
    for (int g = step > 0 ? step - 1 : 0; g <= (step < 23 ? step + 1 : 23); ++g)
        if (ColorDistance(rgb, Xterm256Rgb(232 + g)) < ColorDistance(rgb, Xterm256Rgb(best))) best = 232 + g;
    return best;
}

int NearestAnsi(COLORREF rgb, int count) {
    int best = 0;
    for (int i = 1; i < count && i < 16; ++i)
        if (ColorDistance(rgb, ansiColors[i]) < ColorDistance(rgb, ansiColors[best])) best = i;
    return best;
}

int TerminalColor(COLORREF rgb, ColorDepth depth) {
    switch (depth) {
        case ColorDepth::Direct: {
            // Black packs to 0 and so goes out as 8, a blue too dark to tell from it.
            int packed = (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
            // Values below 8 are the terminal's own ANSI colours in direct mode.
            return packed < 8 ? 8 : packed;
        }
        case ColorDepth::Xterm256: return NearestXterm256(rgb);
        case ColorDepth::Ansi16: return NearestAnsi(rgb, 16);
        case ColorDepth::Ansi8: return NearestAnsi(rgb, 8);
        case ColorDepth::Mono: return -1;
    }
    return -1;
}

}  // namespace platform
