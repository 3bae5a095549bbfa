/*
 * Keeps the cells and, beside them, a record of what differs since the last ClearChanged. Writes
 * go through PutRun, Blank, MoveBlock or Resize, and each widens a row's changed span and sets its
 * drawn flag or logs a move. A reader can then replay the logged moves in order and repaint the
 * rows flagged drawn, or just go by the changed columns. ClearChanged starts the next round, so it
 * belongs after the reader has taken both.
 */
#include "platform/frontend/cell_grid.h"

#include <algorithm>
#include <cstdlib>

#include "platform/frontend/cell_glyph.h"
#include "platform/text/utf8.h"

namespace platform {

// Starting from 0 x 0 lets Resize find no old cells to copy.
CellGrid::CellGrid(int initialCols, int initialRows) : cols(0), rows(0) {
    moves.reserve(MostMoves);
    Resize(initialCols, initialRows);
}

uint32_t CellGrid::Showable(uint32_t ch) { return ShowableCodePoint(ch); }

void CellGrid::PutRun(int col, int row, const Cell* run, int n) {
    if (row < 0 || row >= rows || n <= 0 || col <= -n) return;
    // Skips the cells left of the grid: col -2 with n 5 drops two, leaving three to store from
    // column 0.
    if (col < 0) run -= col, n += col, col = 0;
    n = std::min(n, cols - col);
    Cell* line = cells.Row(row);
    ColumnSpan put;
    for (int i = 0; i < n; ++i) {
        Cell shown = run[i];
        // Printable ASCII, most of what is drawn, shows as itself.
        if (shown.ch < 0x20 || shown.ch >= 0x7F) shown.ch = Showable(shown.ch);
        if (line[col + i] == shown) continue;
        line[col + i] = shown;
        put.Add(col + i, col + i + 1);
    }
    if (!put.Empty()) changed[static_cast<size_t>(row)].Add(put.from, put.to), drawn[static_cast<size_t>(row)] = 1;
}

void CellGrid::Blank(int row, int firstCol, int lastCol, CellColor bg) {
    if (row < 0 || row >= rows) return;
    Cell* line = cells.Row(row);
    const int from = std::max(firstCol, 0), to = std::min(lastCol, cols - 1) + 1;
    int first = to, end = from;  // the columns blanked
    for (int col = from; col < to; ++col) {
        Cell& target = line[col];
        // The foreground is left out of the test because blanking does not touch it.
        if (target.ch == ' ' && target.bg == bg && target.attrs == 0) continue;
        target.ch = ' ';
        target.bg = bg;
        target.attrs = 0;
        first = std::min(first, col);
        end = col + 1;
    }
    if (first < end) changed[static_cast<size_t>(row)].Add(first, end), drawn[static_cast<size_t>(row)] = 1;
}

void CellGrid::MoveBlock(int firstCol, int lastCol, int firstRow, int lastRow, int dCols, int dRows) {
    const RECT block{std::max(firstCol, 0), std::max(firstRow, 0), std::min(lastCol, cols - 1) + 1,
                     std::min(lastRow, rows - 1) + 1};
    if (block.left >= block.right || block.top >= block.bottom) return;
    const bool remembered = dCols == 0 && moves.size() < MostMoves;
    if (remembered) moves.push_back(CellBlockMove{block, dRows});
    // A row that takes cells from a drawn row may differ too; the cells
    // beside the block keep theirs.
    const bool wholeRows = block.left == 0 && block.right == cols;
    // The row order matters: moving up by 1, row 3 reads drawn[4] before row 4 gets its own new
    // flag. A whole-width move replaces the flag; a narrower one can only add to it, since the
    // cells beside the block stay.
    cells.MoveBlock(block, dCols, dRows, [this, &block, remembered, wholeRows, dRows](int row) {
        const size_t to = static_cast<size_t>(row);
        changed[to].Add(block.left, block.right);
        if (!remembered) drawn[to] = 1;
        else if (wholeRows) drawn[to] = drawn[to - dRows];
        else drawn[to] |= drawn[to - dRows];
    });
    // The rows uncovered keep their cells here, but count as drawn: they are
    // painted next, so whoever follows the moves need not keep them.
    const int height = block.bottom - block.top;
    if (!remembered || dRows == 0 || std::abs(dRows) >= height) return;
    // For block rows 2 to 9, dRows -3 uncovers rows 7 to 9 and dRows 3 uncovers rows 2 to 4.
    const int firstUncovered = dRows < 0 ? block.bottom + dRows : block.top;
    for (int row = firstUncovered; row < firstUncovered + std::abs(dRows); ++row) {
        changed[static_cast<size_t>(row)].Add(block.left, block.right);
        drawn[static_cast<size_t>(row)] = 1;
    }
}

void CellGrid::Resize(int newCols, int newRows) {
    newCols = std::max(newCols, 1);
    newRows = std::max(newRows, 1);
    CellRows resized;
    resized.Assign(newCols, newRows);
    // cols and rows still hold the old size here, which bounds the copy.
    for (int row = 0; row < std::min(rows, newRows); ++row)
        std::copy_n(cells.Row(row), std::min(cols, newCols), resized.Row(row));
    std::swap(cells, resized);
    cols = newCols;
    rows = newRows;
    changed.assign(static_cast<size_t>(rows), ColumnSpan{0, cols});
    drawn.assign(static_cast<size_t>(rows), 1);
    // Logged blocks are in the old size's coordinates, and with every row drawn none is needed.
    moves.clear();
}

void CellGrid::Clear() {
    // Going through Put leaves rows that already hold these cells unmarked.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) Put(col, row, Cell{});
}

std::string CellGrid::RowText(int row) const {
    std::string text;
    if (row < 0 || row >= rows) return text;
    for (int col = 0; col < cols; ++col) AppendUtf8(&text, At(col, row).ch);
    return text;
}

std::string CellGrid::Text() const {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        text += RowText(row);
        text.push_back('\n');
    }
    return text;
}

void CellGrid::ClearChanged() {
    std::fill(changed.begin(), changed.end(), ColumnSpan{});
    std::fill(drawn.begin(), drawn.end(), 0);
    moves.clear();
}

// The logged moves may stay, as no row relies on them once all are drawn.
void CellGrid::MarkAllChanged() {
    std::fill(changed.begin(), changed.end(), ColumnSpan{0, cols});
    std::fill(drawn.begin(), drawn.end(), 1);
}

}  // namespace platform
