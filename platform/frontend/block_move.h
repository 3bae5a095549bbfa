// Moving a block of an image kept row by row (pixels, cells) within itself,
// for a scroll that moves what is drawn instead of drawing it again.
#pragma once

#include <algorithm>

#include "platform/api/platform.h"

namespace platform {

// Moves the items of block (already inside the image, right and bottom
// exclusive) by dx, dy: what leaves the block is dropped, what is uncovered
// keeps its items. rowAt(row) gives a row's first item; written(row) is told
// each row that received items.
template <class RowAt, class Written>
void MoveBlockInRows(RowAt rowAt, const RECT& block, int dx, int dy, Written written) {
    const int left = std::max(block.left, block.left + dx), right = std::min(block.right, block.right + dx);
    const int top = std::max(block.top, block.top + dy), bottom = std::min(block.bottom, block.bottom + dy);
    if (left >= right || top >= bottom) return;
    const int width = right - left;
    // Rows are taken in the order that reads each before it is overwritten.
    const int step = dy > 0 ? -1 : 1;
    for (int row = dy > 0 ? bottom - 1 : top; row >= top && row < bottom; row += step) {
        const auto* from = rowAt(row - dy) + (left - dx);
        auto* to = rowAt(row) + left;
        if (dx > 0) std::copy_backward(from, from + width, to + width);
        else std::copy(from, from + width, to);
        written(row);
    }
}

// The same for an image kept as one array, stride items a row.
template <class Item, class Written>
void MoveBlockWithin(Item* image, int stride, const RECT& block, int dx, int dy, Written written) {
    MoveBlockInRows([image, stride](int row) { return image + static_cast<ptrdiff_t>(row) * stride; }, block, dx, dy,
                    written);
}

}  // namespace platform
