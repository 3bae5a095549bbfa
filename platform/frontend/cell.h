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

// A cell keeps its colours as numbers into one table of every colour cells
// have had, so that a cell is 8 bytes: a row of a 100-column screen spans 13
// cache lines, not 25, and every pass over a row touches half as many.
enum class CellColor : uint16_t {};
// The number of a plain RGB colour (palette-relative bits dropped). Past the
// table's 65,536 colours, the nearest already there.
CellColor CellColorOf(COLORREF rgb);
COLORREF CellRgb(CellColor color);
// The first two entries of the table: a cell's colours before anything is drawn.
constexpr CellColor CellBlack{0}, CellLightGray{1};

struct Cell {
    uint32_t ch : 24 = ' ';  // a code point; the grid stores showable ones only
    uint32_t attrs : 8 = 0;
    CellColor fg = CellLightGray;
    CellColor bg = CellBlack;

    Cell() = default;
    Cell(uint32_t code, CellColor ink, CellColor paper, uint8_t attributes = 0)
        : ch(code), attrs(attributes), fg(ink), bg(paper) {}
    Cell(uint32_t code, COLORREF ink, COLORREF paper, uint8_t attributes = 0)
        : Cell(code, CellColorOf(ink), CellColorOf(paper), attributes) {}

    COLORREF Fg() const { return CellRgb(fg); }
    COLORREF Bg() const { return CellRgb(bg); }

    // Every frame compares whole rows of cells: as one word each.
    bool operator==(const Cell& other) const {
        uint64_t a, b;
        std::memcpy(&a, this, sizeof a);
        std::memcpy(&b, &other, sizeof b);
        return a == b;
    }
};
static_assert(sizeof(Cell) == 8, "a cell is compared as one 64-bit word");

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
