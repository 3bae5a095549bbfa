#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/frontend/block_move.h"
#include "platform/frontend/cell_rows.h"

namespace platform {
namespace {

// Random block moves, each checked against the same move made by copying the
// cells of a plain image: the cells and the rows reported written agree.
// Wide blocks move their rows' places; narrow ones and sideways moves copy.
TEST(CellRows, BlockMovesLeaveTheCellsACopyWould) {
    std::mt19937 random(13);
    for (const auto& [cols, rows] : std::vector<std::pair<int, int>>{{100, 30}, {7, 9}, {1, 5}, {3, 1}}) {
        CellRows moved;
        moved.Assign(cols, rows);
        std::vector<Cell> plain(static_cast<size_t>(cols) * rows);
        uint32_t next = 1;
        auto scribble = [&] {  // new cells here and there, so that stale ones show
            for (int i = 0; i < 5; ++i) {
                const int col = static_cast<int>(random() % cols), row = static_cast<int>(random() % rows);
                moved.At(col, row).ch = plain[static_cast<size_t>(row) * cols + col].ch = next++;
            }
        };
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                moved.At(col, row).ch = plain[static_cast<size_t>(row) * cols + col].ch = next++;
        for (int step = 0; step < 400; ++step) {
            auto pick = [&](int size) {
                int a = static_cast<int>(random() % (size + 1)), b = static_cast<int>(random() % (size + 1));
                return std::pair{std::min(a, b), std::max(a, b)};
            };
            auto [left, right] = pick(cols);
            auto [top, bottom] = pick(rows);
            // Every other block a text area beside a bar, or the whole width.
            if (step % 2 == 0) left = 0, right = cols - static_cast<int>(random() % 3 == 0);
            const RECT block{left, top, std::max(right, left), bottom};
            const int dx = step % 5 == 0 ? static_cast<int>(random() % 5) - 2 : 0;
            const int dy = static_cast<int>(random() % 7) - 3;
            std::vector<int> writtenMoved, writtenPlain;
            moved.MoveBlock(block, dx, dy, [&](int row) { writtenMoved.push_back(row); });
            MoveBlockWithin(plain.data(), cols, block, dx, dy, [&](int row) { writtenPlain.push_back(row); });
            ASSERT_EQ(writtenMoved, writtenPlain) << "step " << step;
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col)
                    ASSERT_EQ(moved.At(col, row).ch, plain[static_cast<size_t>(row) * cols + col].ch)
                        << cols << "x" << rows << " step " << step << " at " << col << "," << row << " block "
                        << block.left << "," << block.top << "-" << block.right << "," << block.bottom << " by " << dx
                        << "," << dy;
            scribble();
        }
    }
}

TEST(CellRows, EqualMeansTheSameCellsWhereverTheRowsAreKept) {
    CellRows a, b;
    a.Assign(4, 6);
    b.Assign(4, 6);
    for (int row = 0; row < 6; ++row) a.At(0, row).ch = b.At(0, row).ch = 'a' + row;
    a.MoveBlock(RECT{0, 0, 4, 6}, 0, -1);  // moves a's row places
    b.MoveBlock(RECT{0, 0, 4, 6}, 0, -1);
    EXPECT_TRUE(a == b);
    b.At(3, 2).ch = 'x';
    EXPECT_FALSE(a == b);
    CellRows narrower;
    narrower.Assign(3, 6);
    EXPECT_FALSE(a == narrower);
}

}  // namespace
}  // namespace platform
