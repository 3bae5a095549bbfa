#include "platform/frontend/tty/tty_frame.h"

#include <algorithm>

#include "platform/frontend/cell_frontend.h"
#include "platform/frontend/cell_glyph.h"
#include "platform/gdi/rect_math.h"

namespace platform {

namespace {

// Shown in the top-right corner while the program is busy.
constexpr uint32_t busyMark = 0x29D7;

bool Blank(const Cell& cell) { return cell.ch == ' ' && !(cell.attrs & (CellUnderline | CellStrikeout)); }

// The first column from col on, before end, that is not blank; end when all are.
int FirstInk(const Cell* row, int col, int end) {
    while (col < end && Blank(row[col])) ++col;
    return col;
}

// A blank shows no foreground colour, yet keeps whatever was drawn there
// before. Blanks take their neighbours' instead, so that lines equal to the
// eye are equal to the writer (it can move them) and need no colour change:
// the ink before them, or for blanks that start the row the ink after them.
// Settles columns from..end-1 of a row settled before but there; from is 0
// or follows a cell with the colour a blank there takes. The blanks after
// end that take another colour now are settled too; returns where they end.
int SettleBlankColors(Cell* row, int cols, int from, int end) {
    CellColor fg = CellBlack;
    if (from > 0) {
        fg = row[from - 1].fg;
    } else {
        const int firstInk = FirstInk(row, 0, cols);
        if (firstInk < cols) fg = row[firstInk].fg;
    }
    for (int col = from; col < end; ++col) {
        if (Blank(row[col])) row[col].fg = fg;
        else fg = row[col].fg;
    }
    // A run of blanks was settled whole: one of its cells tells of all.
    while (end < cols && Blank(row[end]) && row[end].fg != fg) row[end++].fg = fg;
    return end;
}

// The same for the one run of blanks holding col, if any; true when a blank
// took another colour.
bool SettleBlankRunAt(Cell* row, int cols, int col) {
    if (col < 0 || col >= cols || !Blank(row[col])) return false;
    int first = col;
    while (first > 0 && Blank(row[first - 1])) --first;
    const int end = FirstInk(row, col + 1, cols);
    const CellColor fg = first > 0 ? row[first - 1].fg : end < cols ? row[end].fg : CellBlack;
    bool changed = false;
    for (int c = first; c < end; ++c)
        if (row[c].fg != fg) row[c].fg = fg, changed = true;
    return changed;
}

}  // namespace

bool TtyFrame::CanFollow(const CellGrid& grid, const std::vector<RECT>& shadows, bool busy) const {
    // Shadows and the busy mark stay where they are while the cells under them move.
    if (!shadows.empty() || busy) return false;
    const std::vector<CellBlockMove>& gridMoves = grid.Moves();
    for (const CellBlockMove& move : gridMoves)
        if (move.block.left != gridMoves[0].block.left || move.block.right != gridMoves[0].block.right) return false;
    return true;
}

void TtyFrame::Follow(const CellGrid& grid) {
    const int cols = grid.Cols();
    for (const CellBlockMove& move : grid.Moves()) {
        // The rows a move uncovers count as drawn: they are built again below.
        cells.MoveBlock(move.block, 0, move.dy, [](int) {}, CellRows::Uncovered::Refilled);
        moves.push_back(move);
    }
    if (moves.empty() || (moves[0].block.left == 0 && moves[0].block.right == cols)) return;
    // Blanks at the edges of the moved band lie beside other cells than
    // before; every other run of blanks moved with the ink that colours it.
    const int left = moves[0].block.left, right = moves[0].block.right;
    for (const CellBlockMove& move : moves) {
        const int top = std::max(move.block.top, move.block.top + move.dy);
        const int bottom = std::min(move.block.bottom, move.block.bottom + move.dy);
        for (int row = top; row < bottom; ++row) {
            Cell* line = cells.Row(row);
            bool changed = SettleBlankRunAt(line, cols, left - 1);
            changed |= SettleBlankRunAt(line, cols, right);
            // Blanks that start the row take the ink after them, which moved
            // with them unless they fill the band.
            if (left > 0 || FirstInk(line, 0, right) == right) changed |= SettleBlankRunAt(line, cols, left);
            if (changed) touched[static_cast<size_t>(row)] = ColumnSpan{0, cols};
        }
    }
}

ColumnSpan TtyFrame::Narrowed(const CellGrid& grid, int row, const std::vector<RECT>& shadows) const {
    ColumnSpan span = grid.ChangedColumns(row);
    // A line is mostly painted over with what it showed: those cells are
    // kept. Under a shadow a cell shows other than the grid holds.
    if (!shadows.empty()) return span;
    const Cell* was = cells.Row(row);
    const Cell* now = &grid.At(0, row);
    span.from += FirstDifference(now + span.from, was + span.from, span.to - span.from);
    span.to = span.from + EndOfDifferences(now + span.from, was + span.from, span.to - span.from);
    return span;
}

void TtyFrame::BuildRow(const CellGrid& grid, int row, ColumnSpan span, const std::vector<RECT>& shadows) {
    if (span.Empty()) return;
    const int cols = grid.Cols();
    Cell* out = cells.Row(row);
    std::copy_n(&grid.At(span.from, row), span.to - span.from, out + span.from);
    if (!shadows.empty())
        for (int col = span.from; col < span.to; ++col)
            if (CellFrontEnd::CellInRects(col, row, shadows)) out[col] = CellFrontEnd::Shadowed(out[col]);
    // Blanks that start the row take their colour from the span's ink.
    int lead = span.from;
    while (lead > 0 && Blank(out[lead - 1])) --lead;
    if (lead == 0) span.from = 0;
    span.to = SettleBlankColors(out, cols, span.from, span.to);
    touched[static_cast<size_t>(row)].Add(span.from, span.to);
}

void TtyFrame::Update(const CellGrid& grid, const std::vector<RECT>& shadows, bool busy) {
    const int cols = grid.Cols(), rows = grid.Rows();
    const bool all = cells.Cols() != cols || cells.Rows() != rows || busy != lastBusy ||
                     !SameRects(shadows, lastShadows);
    const bool follow = !all && CanFollow(grid, shadows, busy);
    if (cells.Cols() != cols || cells.Rows() != rows) cells.Assign(cols, rows);
    touched.assign(static_cast<size_t>(rows), ColumnSpan{});
    moves.clear();
    if (follow) Follow(grid);
    const ColumnSpan wholeRow{0, cols};
    const bool moved = !moves.empty();
    for (int row = 0; row < rows; ++row) {
        // A row drawn on and moved may hold anything; the busy mark's row
        // is rebuilt whole, so the corner comes back with it.
        if (all || (moved && grid.RowDrawn(row)) || (row == 0 && busy)) BuildRow(grid, row, wholeRow, shadows);
        else if (!moved && grid.RowChanged(row)) BuildRow(grid, row, Narrowed(grid, row, shadows), shadows);
    }
    lastShadows = shadows;
    lastBusy = busy;
    if (busy) {
        Cell& corner = cells.At(cols - 1, 0);
        corner = Cell{ShowableCodePoint(busyMark), corner.bg, corner.fg, CellBold};
    }
}

}  // namespace platform
