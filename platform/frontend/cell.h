// One character cell of a screen, and how runs of cells compare.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/api/platform.h"

namespace platform {

// Cell attribute bits.
constexpr uint8_t CellBold = 0x01;
constexpr uint8_t CellItalic = 0x02;
constexpr uint8_t CellUnderline = 0x04;
constexpr uint8_t CellStrikeout = 0x08;
constexpr uint8_t CellDim = 0x10;

struct Cell {
    uint32_t ch = ' ';
    COLORREF fg = RGB(192, 192, 192);  // plain RGB, never palette-relative
    COLORREF bg = RGB(0, 0, 0);
    uint8_t attrs = 0;
    uint8_t unused[3] = {};  // always zero, so that cells compare as plain bytes

    // Every frame compares whole rows of cells: as two words each.
    bool operator==(const Cell& other) const {
        uint64_t a[2], b[2];
        std::memcpy(a, this, sizeof a);
        std::memcpy(b, &other, sizeof b);
        return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
    }
};
static_assert(sizeof(Cell) == 16, "a cell is compared as two 64-bit words");

// Where two runs of n cells first differ, from the left; n when they are the same.
inline int FirstDifference(const Cell* a, const Cell* b, int n) {
    int i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}
// One past where they last differ, from the right; 0 when they are the same.
inline int EndOfDifferences(const Cell* a, const Cell* b, int n) {
    while (n > 0 && a[n - 1] == b[n - 1]) --n;
    return n;
}

}  // namespace platform
