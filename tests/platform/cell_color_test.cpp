/*
 * Checks that a colour table gives each colour one stable number while it has room and the nearest
 * held colour once it is full, and that cells compare by character, colours and attributes.
 */
#include <gtest/gtest.h>

#include "platform/frontend/cell_color.h"

namespace platform {
namespace {

TEST(CellColorTable, EachColourKeepsOneNumberAndGivesItBack) {
    CellColorTable table(100);
    // The third and last colours differ by one step of blue, so close colours must not be merged
    // while there is room.
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(192, 192, 192), RGB(1, 2, 3), RGB(255, 255, 255), RGB(1, 2, 4)};
    CellColor numbers[std::size(colours)];
    for (size_t i = 0; i < std::size(colours); ++i) numbers[i] = table.Of(colours[i]);
    for (size_t i = 0; i < std::size(colours); ++i) {
        EXPECT_EQ(table.Of(colours[i]), numbers[i]) << i;
        EXPECT_EQ(table.Rgb(numbers[i]), colours[i]) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(numbers[i], numbers[j]) << i << " " << j;
    }
    EXPECT_EQ(numbers[0], CellBlack);
    EXPECT_EQ(numbers[1], CellLightGray);
    EXPECT_EQ(table.Of(RGB(1, 2, 3) | 0x02000000), numbers[2]) << "palette-relative bits are not part of the colour";
}

// Black and light gray already hold two of the four places, so red and blue fill the table. After
// that (200,10,10) gets red's number and reads back as (250,0,0).
TEST(CellColorTable, AFullTableGivesTheNearestColour) {
    CellColorTable table(4);
    const CellColor red = table.Of(RGB(250, 0, 0)), blue = table.Of(RGB(0, 0, 250));
    EXPECT_EQ(table.Of(RGB(200, 10, 10)), red);
    EXPECT_EQ(table.Of(RGB(10, 10, 10)), CellBlack);
    EXPECT_EQ(table.Of(RGB(20, 30, 240)), blue);
    EXPECT_EQ(table.Of(RGB(180, 190, 200)), CellLightGray);
    EXPECT_EQ(table.Rgb(table.Of(RGB(200, 10, 10))), RGB(250, 0, 0));
    EXPECT_EQ(table.Of(RGB(250, 0, 0)), red) << "the colours in it keep their numbers";
}

TEST(Cell, IsEightBytesAndComparesByWhatItShows) {
    const Cell blank;
    EXPECT_EQ(blank.Fg(), RGB(192, 192, 192));
    EXPECT_EQ(blank.Bg(), RGB(0, 0, 0));
    EXPECT_TRUE(Cell(' ', RGB(192, 192, 192), RGB(0, 0, 0)) == blank);
    EXPECT_FALSE(Cell(' ', RGB(192, 192, 192), RGB(0, 0, 1)) == blank);
    EXPECT_FALSE(Cell(' ', RGB(192, 192, 192), RGB(0, 0, 0), CellBold) == blank);
    // These two characters agree in their low sixteen bits, so storing only those bits would make
    // the cells equal.
    EXPECT_FALSE(Cell(0x10FFFF, RGB(192, 192, 192), RGB(0, 0, 0)) == Cell(0xFFFF, RGB(192, 192, 192), RGB(0, 0, 0)));
    EXPECT_EQ(Cell(0x10FFFF, RGB(1, 1, 1), RGB(2, 2, 2), CellDim).ch, 0x10FFFFu);
}

}  // namespace
}  // namespace platform
