// A screen of character cells: what a cell front end draws into and what its
// output (a terminal, a test's read-back) shows. Every cell holds one showable
// single-width character; Put enforces that.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/cell.h"
#include "platform/frontend/cell_rows.h"

namespace platform {

// Columns from..to-1 of a row; none when to <= from.
struct ColumnSpan {
    int from = 0;
    int to = 0;
    bool Empty() const { return to <= from; }
    void Add(int first, int end) {
        if (Empty()) from = first, to = end;
        else from = first < from ? first : from, to = end > to ? end : to;
    }
};

// A block of cells (right and bottom exclusive) moved up (dy < 0) or down
// within itself.
struct CellBlockMove {
    RECT block;
    int dy;
};

class CellGrid {
  public:
    // Moves remembered between two ClearChanged; later ones only mark rows drawn.
    static constexpr size_t MostMoves = 8;

    // Sizes below 1x1 become 1x1.
    CellGrid(int initialCols = 1, int initialRows = 1);

    int Cols() const { return cols; }
    int Rows() const { return rows; }
    bool Inside(int col, int row) const { return col >= 0 && col < cols && row >= 0 && row < rows; }

    // The cell at (col, row), which must be Inside.
    const Cell& At(int col, int row) const { return cells.At(col, row); }
    // Stores cell (its character made showable) if (col, row) is inside; marks
    // the row changed when the cell differs.
    void Put(int col, int row, const Cell& cell) { PutRun(col, row, &cell, 1); }
    // Stores n cells from (col, row) on as Put stores each, those outside cut off.
    void PutRun(int col, int row, const Cell* run, int n);
    // Blanks cells firstCol..lastCol of a row (clipped to the grid) in the
    // background bg, keeping their foreground colour.
    void Blank(int row, int firstCol, int lastCol, CellColor bg);
    // Moves the block of cells firstCol..lastCol x firstRow..lastRow (cut to
    // the grid) by dCols, dRows within itself: what leaves the block is
    // dropped, what is uncovered keeps its cells. Rows written are changed;
    // a move up or down is remembered in Moves() and marks the rows it
    // uncovers drawn, any other marks the rows written drawn.
    void MoveBlock(int firstCol, int lastCol, int firstRow, int lastRow, int dCols, int dRows);

    // New size; what fits is kept, new cells are blank, every row is changed.
    void Resize(int newCols, int newRows);
    void Clear();

    // The characters of a row, or of every row with '\n' after each, in UTF-8.
    std::string RowText(int row) const;
    std::string Text() const;

    // Rows written since the last ClearChanged (all rows after a resize).
    bool RowChanged(int row) const { return !changed[static_cast<size_t>(row)].Empty(); }
    // The columns of a row that may differ since the last ClearChanged.
    ColumnSpan ChangedColumns(int row) const { return changed[static_cast<size_t>(row)]; }
    void ClearChanged();
    void MarkAllChanged();

    // Since the last ClearChanged, every row not drawn holds what that row
    // held then after the Moves() in order; a row drawn may differ (rows
    // written by drawing, a resize or a move not remembered, rows a move
    // uncovered, and rows such a row was moved to).
    bool RowDrawn(int row) const { return drawn[static_cast<size_t>(row)] != 0; }
    const std::vector<CellBlockMove>& Moves() const { return moves; }

  private:
    static uint32_t Showable(uint32_t ch);

    int cols;
    int rows;
    CellRows cells;
    std::vector<ColumnSpan> changed;
    std::vector<uint8_t> drawn;
    std::vector<CellBlockMove> moves;
};

}  // namespace platform
