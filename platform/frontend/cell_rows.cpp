#include "platform/frontend/cell_rows.h"

#include "platform/frontend/block_move.h"

namespace platform {

void CellRows::Assign(int cols, int rows, const Cell& fill) {
    cols_ = std::max(cols, 0);
    rows_ = std::max(rows, 0);
    cells_.assign(static_cast<size_t>(cols_) * rows_, fill);
    places_.resize(static_cast<size_t>(rows_));
    for (size_t row = 0; row < places_.size(); ++row) places_[row] = row * static_cast<size_t>(cols_);
}

bool CellRows::MovePlaces(const RECT& block, int dy, Uncovered uncovered) {
    const int height = block.bottom - block.top, width = block.right - block.left;
    const int count = dy < 0 ? -dy : dy;
    // Moving places moves the cells beside the block back, row by row, and
    // copies the uncovered rows' cells once; a copy moves every row that
    // stays in the block. So places move only by less than half the block,
    // which the uncovered rows need: their cells must still be in rows that stay.
    const long moving = static_cast<long>(height + count) * (cols_ - width) + static_cast<long>(count) * width;
    if (dy == 0 || moving >= static_cast<long>(height - count) * width) return false;

    // Mostly a cell or two a row (a scroll bar): copied one by one.
    auto copyBeside = [&](Cell* to, const Cell* from) {
        for (int col = 0; col < block.left; ++col) to[col] = from[col];
        for (int col = block.right; col < cols_; ++col) to[col] = from[col];
    };
    // Every row keeps its cells beside the block. Once the places turn, a
    // row's own lie dy rows away, in the place it gave up: one pass copies
    // them back, reading each before it is overwritten. The rows at the
    // block's far end would find theirs overwritten: those wait aside.
    const bool besideAny = width < cols_;
    const int wrapped = dy < 0 ? block.top : block.bottom - count;
    if (besideAny) {
        beside_.resize(static_cast<size_t>(count) * cols_);
        for (int i = 0; i < count; ++i) copyBeside(&beside_[static_cast<size_t>(i) * cols_], Row(wrapped + i));
    }
    const auto first = places_.begin() + block.top, end = places_.begin() + block.bottom;
    std::rotate(first, dy < 0 ? first + count : end - count, end);
    if (besideAny) {
        if (dy < 0)
            for (int row = block.bottom - 1; row >= block.top + count; --row) copyBeside(Row(row), Row(row + dy));
        else
            for (int row = block.top; row < block.bottom - count; ++row) copyBeside(Row(row), Row(row + dy));
        for (int i = 0; i < count; ++i) copyBeside(Row(wrapped + i), &beside_[static_cast<size_t>(i) * cols_]);
    }
    // The rows uncovered have the dropped rows' places; their own cells
    // went dy rows away with their places.
    if (uncovered == Uncovered::Refilled) return true;
    const int firstUncovered = dy < 0 ? block.bottom - count : block.top;
    for (int row = firstUncovered; row < firstUncovered + count; ++row)
        std::copy_n(Row(row + dy) + block.left, width, Row(row) + block.left);
    return true;
}

void CellRows::CopyCells(const RECT& block, int dx, int dy) {
    MoveBlockInRows([this](int row) { return Row(row); }, block, dx, dy, [](int) {});
}

bool CellRows::operator==(const CellRows& other) const {
    if (cols_ != other.cols_ || rows_ != other.rows_) return false;
    for (int row = 0; row < rows_; ++row)
        if (FirstDifference(Row(row), other.Row(row), cols_) != cols_) return false;
    return true;
}

}  // namespace platform
