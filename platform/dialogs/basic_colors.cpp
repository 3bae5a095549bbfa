/*
 * Maps indexes 0 to 15 to names and resolved palette colours, and matches a colour to the nearest
 * of them by comparing resolved RGB values.
 */
#include "platform/dialogs/basic_colors.h"

namespace platform {

namespace {

const char* const names[BasicColorCount] = {
    "Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Silver",
    "Gray",  "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White",
};

int Square(int v) { return v * v; }

}  // namespace

const char* BasicColorName(int index) {
    return index >= 0 && index < BasicColorCount ? names[index] : "";
}

COLORREF BasicColorValue(int index) {
    // Out of range falls back to the first colour. Index 7 stays entry 7, while 8 becomes 12.
    if (index < 0 || index >= BasicColorCount) index = 0;
    // Palette entries 8-11 are the system's own extras, not basic colours.
    return ResolveColor(PALETTEINDEX(index < 8 ? index : index + 4));
}

int NearestBasicColor(COLORREF color) {
    COLORREF rgb = ResolveColor(color);
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < BasicColorCount; ++i) {
        COLORREF c = BasicColorValue(i);
        int d = Square(GetRValue(c) - GetRValue(rgb)) + Square(GetGValue(c) - GetGValue(rgb)) +
                Square(GetBValue(c) - GetBValue(rgb));
        // The negative start accepts the first candidate; on a tie the lower index stays.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace platform
