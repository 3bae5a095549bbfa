// A screen's cells kept row by row. Moving a wide block of rows up or down
// moves where the rows are kept instead of their cells, so a one-line scroll
// copies about one row of cells, not the whole block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/cell.h"

namespace platform {

class CellRows {
  public:
    // cols x rows cells, each of them fill; negative sizes count as 0.
    void Assign(int cols, int rows, const Cell& fill = Cell{});

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    // A row's cols cells, one after another.
    Cell* Row(int row) { return &cells_[places_[static_cast<size_t>(row)]]; }
    const Cell* Row(int row) const { return &cells_[places_[static_cast<size_t>(row)]]; }
    Cell& At(int col, int row) { return Row(row)[col]; }
    const Cell& At(int col, int row) const { return Row(row)[col]; }

    // What the part of a moved block that nothing moved into holds after.
    enum class Uncovered {
        Kept,     // its cells, as before the move
        Refilled  // cells the caller fills next: any, whatever costs least
    };

    // Moves the cells of block (inside, right and bottom exclusive) by dx, dy
    // within it: what leaves the block is dropped, what is uncovered is as
    // uncovered says. Then written(row) is told each row that received cells,
    // in the order of a copy that reads each row before it writes it.
    template <class Written>
    void MoveBlock(const RECT& block, int dx, int dy, Written written, Uncovered uncovered = Uncovered::Kept) {
        const int top = std::max(block.top, block.top + dy), bottom = std::min(block.bottom, block.bottom + dy);
        if (std::max(block.left, block.left + dx) >= std::min(block.right, block.right + dx) || top >= bottom) return;
        if (dx != 0 || !MovePlaces(block, dy, uncovered)) CopyCells(block, dx, dy);
        const int step = dy > 0 ? -1 : 1;
        for (int row = dy > 0 ? bottom - 1 : top; row >= top && row < bottom; row += step) written(row);
    }
    void MoveBlock(const RECT& block, int dx, int dy) {
        MoveBlock(block, dx, dy, [](int) {});
    }

    // The same size and the same cells in every place.
    bool operator==(const CellRows& other) const;

  private:
    // Moves the block's rows by moving their places, keeping the cells
    // beside the block; false, doing nothing, when copying costs less.
    bool MovePlaces(const RECT& block, int dy, Uncovered uncovered);
    void CopyCells(const RECT& block, int dx, int dy);

    int cols_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<size_t> places_;  // where each row's cells start in cells_
    std::vector<Cell> beside_;    // the far end rows' cells beside a block while places move
};

}  // namespace platform
