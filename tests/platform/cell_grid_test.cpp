/*
 * Drives a cell front end that has no display through its pixel-based drawing calls and reads back
 * the character grid behind it. A cell is 8 pixels wide and 16 high, and clips and fills take a
 * cell when its centre lies inside them. The drawing tests compare single cells or whole rows of
 * text. The grid tests also follow the change marks: the changed columns of a row, the rows drawn
 * on, and the vertical moves remembered. A new grid counts as changed everywhere, so those tests
 * call ClearChanged first to see just the effect of their own calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/frontend/cell_frontend.h"
#include "platform/frontend/cell_glyph.h"
#include "tests/platform/quiet_cells.h"
#include "platform/gdi/palette.h"

namespace platform {
namespace {

// The drawing half of a cell front end, with nothing to show it on.
class TestCells : public QuietCells {
  public:
    TestCells(int cols, int rows) : QuietCells(cols, rows) {}
    // Lets a test reset the change marks and write cells directly, without going through pixel
    // positions and clips.
    CellGrid& MutableGrid() { return grid; }
};

LOGFONT PlainFont() {
    LOGFONT font{};
    font.lfWeight = FW_NORMAL;
    return font;
}

// Far larger than the screens drawn on here, so the screen edge alone limits the drawing.
ClipRegion Everywhere() { return ClipRegion{{RECT{-100000, -100000, 100000, 100000}}}; }

// Text drawn at the left of row 0 on a fresh grid, read back without the blank tail.
std::string Drawn(const std::string& bytes) {
    TestCells cells(40, 2);
    cells.DrawText(Everywhere(), 0, 0, PlainFont(), bytes.data(), bytes.size(), TextStyle{});
    // Untouched cells read back as spaces, so the tail is trimmed; a case whose own text ended in
    // a space would lose it too.
    std::string row = cells.RowText(0);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

TEST(CellFrontEnd, ScreenAndFontMeasureInWholeCells) {
    TestCells cells(100, 30);
    EXPECT_EQ(cells.ScreenWidth(), 100 * 8);
    EXPECT_EQ(cells.ScreenHeight(), 30 * 16);
    LOGFONT big = PlainFont();
    big.lfHeight = -40;
    big.lfWeight = FW_BOLD;
    // The bold font asks for a height of 40, yet both must report the same cell: a character grid
    // cannot scale its text.
    for (const LOGFONT& font : {PlainFont(), big}) {
        FontMetrics m = cells.MeasureFont(font);
        EXPECT_EQ(m.charWidth, 8);
        EXPECT_EQ(m.charHeight, 16);
        EXPECT_EQ(m.ascent, 12);
    }
}

struct TextCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

// Shared by the test of what is shown and the test of how wide it is, so a new case is checked
// both ways. A control byte is expected as its picture, 0x09 as U+2409. Bytes that do not decode
// give one U+FFFD each, so the cut-off E2 82 gives two, while a well-formed character that cannot
// be shown in one cell gives a single U+FFFD.
const std::vector<TextCase>& TextCases() {
    // Some literals are split because a hex escape would swallow a following digit or letter such
    // as 1 or a. The control case passes its length of 7 because it ends in a zero byte, which
    // would otherwise end the string.
    static const std::vector<TextCase> cases = {
        {"ascii", "(defun f)", "(defun f)"},
        {"latin", "caf\xC3\xA9 \xC3\x9F", "caf\xC3\xA9 \xC3\x9F"},
        {"box and euro", "\xE2\x94\x80\xE2\x82\xAC", "\xE2\x94\x80\xE2\x82\xAC"},
        {"c0 controls", std::string("a\x01\tb\r\n\0", 7),
         "a\xE2\x90\x81\xE2\x90\x89" "b\xE2\x90\x8D\xE2\x90\x8A\xE2\x90\x80"},
        {"escape sequence", "\x1B[2J", "\xE2\x90\x9B[2J"},
        {"delete", "\x7F", "\xE2\x90\xA1"},
        {"c1 control", "\xC2\x9B" "1m", "\xEF\xBF\xBD" "1m"},
        {"lone continuation", "\x80" "a", "\xEF\xBF\xBD" "a"},
        {"truncated sequence", "\xE2\x82" "a", "\xEF\xBF\xBD\xEF\xBF\xBD" "a"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond unicode", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"non-character", "\xEF\xBF\xBE", "\xEF\xBF\xBD"},
        {"combining mark", "e\xCC\x81", "e\xEF\xBF\xBD"},
        {"zero width space", "a\xE2\x80\x8B" "b", "a\xEF\xBF\xBD" "b"},
        {"double width", "\xE4\xB8\x80\xEF\xBC\xA1", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"emoji", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD"},
        {"bidi override", "\xE2\x80\xAE" "x", "\xEF\xBF\xBD" "x"},
    };
    return cases;
}

TEST(CellFrontEnd, DrawTextShowsOnlyVisibleSingleWidthCharacters) {
    for (const TextCase& c : TextCases()) EXPECT_EQ(Drawn(c.bytes), c.shown) << c.name;
}

TEST(CellFrontEnd, TextWidthIsEightPixelsPerDrawnCell) {
    // One cell is enough here: the width must come from the text alone and not be cut at the
    // screen's edge.
    TestCells cells(1, 1);
    for (const TextCase& c : TextCases()) {
        TestCells wide(60, 1);
        wide.DrawText(Everywhere(), 0, 0, PlainFont(), c.bytes.data(), c.bytes.size(), TextStyle{});
        // Finds the last column that carries the style's default background. This works only while
        // that colour differs from the background of a fresh cell; counting characters instead
        // would miss drawn spaces.
        int used = 0;
        for (int col = 0; col < wide.Cols(); ++col)
            if (wide.CellAt(col, 0).Bg() == TextStyle{}.bg) used = col + 1;
        EXPECT_EQ(cells.TextWidth(PlainFont(), c.bytes.data(), c.bytes.size()), used * 8) << c.name;
    }
    // The length passed in decides, not the terminating zero.
    EXPECT_EQ(cells.TextWidth(PlainFont(), "abc", 0), 0);
}

TEST(CellFrontEnd, NoByteSequenceLeavesAnUnshowableCell) {
    std::string soup;
    // 37 is odd, so each round runs through all 256 byte values once, in a scrambled order; the
    // round's offset shifts the starting value.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) soup.push_back(static_cast<char>((b * 37 + round * 101) & 0xFF));
    TestCells cells(80, 10);
    for (int row = 0; row < 10; ++row) {
        // Each row starts 77 bytes further on, row 9 at byte 693 of 768, so sequences are also
        // entered in the middle. The negative x pushes as many leading cells off the left edge as
        // the row's number.
        size_t from = static_cast<size_t>(row) * 77 % soup.size();
        cells.DrawText(Everywhere(), -8 * row, row * 16, PlainFont(), soup.data() + from,
                       soup.size() - from, TextStyle{});
    }
    for (int row = 0; row < cells.Rows(); ++row)
        for (int col = 0; col < cells.Cols(); ++col) {
            uint32_t ch = cells.CellAt(col, row).ch;
            EXPECT_GE(ch, 0x20u);
            // A character that is already showable must map to itself, so a cell whose character
            // would still be replaced fails here.
            EXPECT_EQ(ShowableCodePoint(ch), ch) << std::hex << ch;
        }
}

TEST(CellFrontEnd, TextLandsInTheCellOfItsPixelPosition) {
    struct Case {
        int x, y;
        int col, row;
    };
    // A position inside a cell belongs to that cell: (23,47) is the last pixel of column 2, row 2.
    // At x = -8 the text starts in column -1, so the x is lost and the y must land in column 0.
    const Case cases[] = {{0, 0, 0, 0}, {16, 32, 2, 2}, {23, 47, 2, 2}, {-8, 16, -1, 1}};
    for (const Case& c : cases) {
        TestCells cells(10, 4);
        cells.DrawText(Everywhere(), c.x, c.y, PlainFont(), "xy", 2, TextStyle{});
        if (c.col >= 0) {
            EXPECT_EQ(cells.CellAt(c.col, c.row).ch, uint32_t{'x'}) << c.x << "," << c.y;
        }
        EXPECT_EQ(cells.CellAt(c.col + 1, c.row).ch, uint32_t{'y'}) << c.x << "," << c.y;
    }
}

TEST(CellFrontEnd, TextOutsideTheScreenIsDropped) {
    TestCells cells(4, 2);
    std::string before = cells.Grid().Text();
    // The screen is 32 by 32 pixels. A y of -1 belongs to row -1; a division that rounds towards
    // zero would put it in row 0.
    for (int y : {-16, -1, 32, 1000000})
        cells.DrawText(Everywhere(), 0, y, PlainFont(), "abcdef", 6, TextStyle{});
    cells.DrawText(Everywhere(), 32, 0, PlainFont(), "abcdef", 6, TextStyle{});
    // Six characters take 48 pixels, so starting at -48 the last one ends just before column 0.
    cells.DrawText(Everywhere(), -48, 0, PlainFont(), "abcdef", 6, TextStyle{});
    EXPECT_EQ(cells.Grid().Text(), before);
    // Starts in the last column of row 1, where just the first character fits.
    cells.DrawText(Everywhere(), 24, 16, PlainFont(), "abcdef", 6, TextStyle{});
    EXPECT_EQ(cells.RowText(1), "   a");
}

TEST(CellFrontEnd, ClipKeepsCellsWhoseCentreIsInside) {
    TestCells cells(10, 3);
    // Columns 2..4 of row 1; column 5 has only its left half inside, row 0 its lower half.
    ClipRegion clip{{RECT{16, 16, 44, 32}, RECT{0, 9, 80, 16}}};
    // Right and bottom edges are exclusive. Column 5 has its centre at x = 44, exactly the clip's
    // right edge, and row 0 has its centre at y = 8, just above the second rectangle's top of 9.
    for (int row = 0; row < 3; ++row)
        cells.DrawText(clip, 0, row * 16, PlainFont(), "0123456789", 10, TextStyle{});
    EXPECT_EQ(cells.RowText(0), "          ");
    EXPECT_EQ(cells.RowText(1), "  234     ");
    EXPECT_EQ(cells.RowText(2), "          ");
}

// Text goes to the grid in runs: a gap in the clip ends one, and so does length.
TEST(CellFrontEnd, TextThroughAClipWithGapsKeepsEveryShownCell) {
    TestCells cells(150, 1);
    cells.MutableGrid().ClearChanged();
    const ClipRegion clip{{RECT{0, 0, 70 * 8, 16}, RECT{100 * 8, 0, 150 * 8, 16}}};
    std::string text;
    for (int col = 0; col < 160; ++col) text.push_back(static_cast<char>('a' + col % 26));
    // Starting one cell off the left edge, column c shows character c + 1, and the last nine
    // characters fall beyond column 149.
    cells.DrawText(clip, -8, 0, PlainFont(), text.data(), text.size(), TextStyle{});
    for (int col = 0; col < 150; ++col) {
        const bool shown = col < 70 || col >= 100;
        EXPECT_EQ(cells.CellAt(col, 0).ch, shown ? uint32_t('a' + (col + 1) % 26) : uint32_t{' '}) << col;
    }
    // One span describes the whole row, so it also takes in columns 70 to 99, which the clip kept
    // untouched.
    const ColumnSpan changed = cells.Grid().ChangedColumns(0);
    EXPECT_EQ(changed.from, 0);
    EXPECT_EQ(changed.to, 150);
}

TEST(CellFrontEnd, TextTakesStyleColoursAndFontAttributes) {
    TestCells cells(10, 1);
    LOGFONT font = PlainFont();
    font.lfWeight = FW_BOLD;
    font.lfUnderline = 1;
    TextStyle style;
    style.fg = RGB(1, 2, 3);
    style.bg = RGB(4, 5, 6);
    style.italic = true;
    // Bold and underline come from the font and italic from the style; the cell must hold all
    // three together.
    cells.DrawText(Everywhere(), 0, 0, font, "a", 1, style);
    EXPECT_EQ(cells.CellAt(0, 0).Fg(), RGB(1, 2, 3));
    EXPECT_EQ(cells.CellAt(0, 0).Bg(), RGB(4, 5, 6));
    EXPECT_EQ(cells.CellAt(0, 0).attrs, CellBold | CellItalic | CellUnderline);

    font = PlainFont();
    font.lfStrikeOut = 1;
    style.opaque = false;
    style.bg = RGB(9, 9, 9);
    style.italic = false;
    // Drawn over the first character without an opaque background: the old background stays, but
    // the old attributes are replaced, not added to.
    cells.DrawText(Everywhere(), 0, 0, font, "b", 1, style);
    EXPECT_EQ(cells.CellAt(0, 0).ch, uint32_t{'b'});
    EXPECT_EQ(cells.CellAt(0, 0).Bg(), RGB(4, 5, 6)) << "transparent text keeps the background";
    EXPECT_EQ(cells.CellAt(0, 0).attrs, CellStrikeout);
}

TEST(CellFrontEnd, FillRectCoversCellsWhoseCentreIsInside) {
    TestCells cells(6, 4);
    cells.DrawText(Everywhere(), 0, 16, PlainFont(), "abcdef", 6, TextStyle{});
    // Column 4 has its centre at x = 36 and row 2 at y = 40, exactly on the exclusive right and
    // bottom edges, so the fill ends at column 3 of row 1.
    cells.FillRect(Everywhere(), RECT{8, 16, 36, 40}, RGB(255, 0, 0));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            bool inside = col >= 1 && col <= 3 && row == 1;
            EXPECT_EQ(cells.CellAt(col, row).Bg() == RGB(255, 0, 0), inside) << col << "," << row;
        }
    // A fill also wipes the characters in the cells it covers.
    EXPECT_EQ(cells.RowText(1), "a   ef");
}

TEST(CellFrontEnd, FillRectRespectsTheClipAndTheScreenEdge) {
    TestCells cells(4, 2);
    // The rectangle reaches far beyond the screen on every side, and the clip, 16 pixels wide,
    // leaves two columns of it.
    cells.FillRect(ClipRegion{{RECT{0, 0, 16, 32}}}, RECT{-1000, -1000, 100000, 100000}, RGB(0, 0, 255));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(cells.CellAt(col, row).Bg() == RGB(0, 0, 255), col < 2) << col << "," << row;
    // An empty rectangle, and then one whose right and bottom lie before its left and top.
    cells.FillRect(Everywhere(), RECT{0, 0, 0, 0}, RGB(1, 1, 1));
    cells.FillRect(Everywhere(), RECT{30, 30, 10, 10}, RGB(1, 1, 1));
    for (int col = 0; col < 4; ++col) EXPECT_NE(cells.CellAt(col, 0).Bg(), RGB(1, 1, 1));
}

// A clip of several rectangles (a window partly under others): a cell is
// filled exactly when its centre lies in the rectangle and in the clip.
TEST(CellFrontEnd, FillRectFollowsEveryRectangleOfTheClip) {
    const ClipRegion clips[] = {
        ClipRegion{{RECT{0, 0, 48, 16}, RECT{0, 16, 12, 64}, RECT{30, 16, 48, 64}}},
        ClipRegion{{RECT{3, 5, 21, 27}, RECT{21, 40, 45, 57}}},
        ClipRegion{},
    };
    // The second fill starts at (5,9), past the centre (4,8) of the first cell, and so can reach
    // columns 1 to 4 of rows 1 and 2. The others cover the whole screen or stick out of it.
    const RECT fills[] = {RECT{0, 0, 48, 64}, RECT{5, 9, 39, 50}, RECT{-50, 20, 12, 200}};
    for (const ClipRegion& clip : clips)
        for (const RECT& fill : fills) {
            TestCells cells(6, 4);
            cells.FillRect(clip, fill, RGB(9, 9, 9));
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 6; ++col) {
                    // Works out the expected result from the cell's centre, apart from the code
                    // under test; the empty clip contains no point, so nothing may be filled.
                    const int x = col * 8 + 4, y = row * 16 + 8;
                    const bool inside = clip.Contains(x, y) && x >= fill.left && x < fill.right &&
                                        y >= fill.top && y < fill.bottom;
                    EXPECT_EQ(cells.CellAt(col, row).Bg() == RGB(9, 9, 9), inside)
                        << col << "," << row << " fill " << fill.left << "," << fill.top;
                }
        }
}

TEST(CellFrontEnd, FramesDrawTheOutermostCells) {
    struct Case {
        UINT style;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {FRAME_SINGLE, {"      ", " ┌──┐ ", " │..│ ", " └──┘ ", "      "}},
        {FRAME_DOUBLE, {"      ", " ╔══╗ ", " ║..║ ", " ╚══╝ ", "      "}},
    };
    for (const Case& c : cases) {
        TestCells cells(6, 5);
        for (int row = 0; row < 5; ++row) cells.FillRect(Everywhere(), RECT{0, row * 16, 48, row * 16 + 16}, 0);
        cells.DrawText(Everywhere(), 16, 32, PlainFont(), "..", 2, TextStyle{});
        // The rectangle covers columns 1 to 4 of rows 1 to 3. The dots drawn before it must
        // survive, because a frame leaves its inside alone.
        cells.DrawFrame(Everywhere(), RECT{8, 16, 40, 64}, c.style, RGB(0, 0, 128), RGB(255, 255, 255));
        for (int row = 0; row < 5; ++row) EXPECT_EQ(cells.RowText(row), c.rows[row]) << row;
        EXPECT_EQ(cells.CellAt(1, 1).Fg(), RGB(0, 0, 128));
        EXPECT_EQ(cells.CellAt(1, 1).Bg(), RGB(255, 255, 255));
    }
}

TEST(CellFrontEnd, FramesClipAndDegenerate) {
    TestCells cells(6, 3);
    // The clip cuts the frame after column 2. The corner belongs at the frame's real edge, so none
    // may appear where the clip ends.
    cells.DrawFrame(ClipRegion{{RECT{0, 0, 24, 48}}}, RECT{0, 0, 48, 48}, FRAME_SINGLE, 0, 0xFFFFFF);
    EXPECT_EQ(cells.RowText(0), "┌──   ");
    EXPECT_EQ(cells.RowText(2), "└──   ");

    TestCells flat(6, 3);
    // A frame one row high has no room for corners and becomes a plain horizontal line; the one
    // that is one column wide, below, becomes a vertical line.
    flat.DrawFrame(Everywhere(), RECT{0, 16, 32, 32}, FRAME_DOUBLE, 0, 0xFFFFFF);
    EXPECT_EQ(flat.RowText(1), "════  ");
    flat.DrawFrame(Everywhere(), RECT{40, 0, 48, 48}, FRAME_SINGLE, 0, 0xFFFFFF);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(flat.CellAt(5, row).ch, 0x2502u);

    TestCells huge(3, 2);
    // The frame must be cut to the screen before its cells are walked, since it is millions of
    // cells wide.
    huge.DrawFrame(Everywhere(), RECT{0, 0, 1 << 30, 1 << 30}, FRAME_SINGLE, 0, 0xFFFFFF);
    EXPECT_EQ(huge.RowText(0), "┌──");
    EXPECT_EQ(huge.RowText(1), "│  ");
    TestCells beyond(3, 2);
    // Here right minus left does not fit in an int, so the sizes cannot be worked out by plain int
    // subtraction. The edges lie off the screen, and the fill then blanks every cell.
    beyond.DrawFrame(Everywhere(), RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, FRAME_SINGLE, 0, 0xFFFFFF);
    beyond.FillRect(Everywhere(), RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 0xFFFFFF);
    EXPECT_EQ(beyond.RowText(0), "   ");
}

TEST(CellFrontEnd, IconShowsEachHalfCellInItsCommonestColour) {
    std::vector<BYTE> pixels(32 * 32, 0);
    // Upper halves of the first column of cells: mostly 15 with a few 1s; the
    // lower half of cell (0,0) is 4; the rest of the image stays 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels[y * 32 + x] = (x + y) % 7 == 0 ? 1 : 15;
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 8; ++x) pixels[y * 32 + x] = 4;
    pixels[20 * 32 + 31] = 0xF9;  // an out-of-range index uses its low four bits
    ICONIMAGE icon{32, 32, pixels.data()};
    TestCells cells(6, 3);
    cells.DrawIcon(Everywhere(), 8, 0, icon);
    EXPECT_EQ(cells.CellAt(0, 0).ch, uint32_t{' '});
    // Each cell shows two blocks of 8 by 8 pixels, using the upper half block character: the
    // foreground is the upper block and the background the lower one.
    for (int row = 0; row < 2; ++row)
        for (int col = 1; col <= 4; ++col) EXPECT_EQ(cells.CellAt(col, row).ch, 0x2580u) << col << "," << row;
    // Of the 64 pixels in this block, the ten whose x + y is 0, 7 or 14 have index 1, so index 15
    // wins with 54.
    EXPECT_EQ(cells.CellAt(1, 0).Fg(), RGB(255, 255, 255));
    EXPECT_EQ(cells.CellAt(1, 0).Bg(), RGB(0, 0, 128));
    EXPECT_EQ(cells.CellAt(2, 0).Fg(), RGB(0, 0, 0));
    EXPECT_EQ(cells.CellAt(4, 1).Bg(), RGB(0, 0, 0));
    EXPECT_EQ(cells.RowText(2), "      ");
    for (int index = 0; index < 16; ++index) {
        // The sixteen icon colours are split over the two ends of the twenty system colours: index
        // 7 reads entry 7, index 8 reads entry 12 and index 15 reads entry 19.
        COLORREF expected = SystemPaletteEntry(index < 8 ? index : index + 4);
        EXPECT_EQ(CellFrontEnd::IconColor(static_cast<BYTE>(index)), expected) << index;
    }
}

TEST(CellFrontEnd, IconIsClippedAndMalformedIconsDrawNothing) {
    std::vector<BYTE> pixels(32 * 32, 15);
    TestCells cells(6, 3);
    cells.DrawIcon(ClipRegion{{RECT{0, 0, 16, 48}}}, 0, 0, ICONIMAGE{32, 32, pixels.data()});
    EXPECT_EQ(cells.RowText(0), "▀▀    ");
    std::string before = cells.Grid().Text();
    // Missing pixels and a zero or negative size must be turned away before any pixel is read.
    for (ICONIMAGE bad : {ICONIMAGE{32, 32, nullptr}, ICONIMAGE{0, 32, pixels.data()},
                          ICONIMAGE{-4, 32, pixels.data()}, ICONIMAGE{32, -1, pixels.data()}})
        cells.DrawIcon(Everywhere(), 0, 0, bad);
    EXPECT_EQ(cells.Grid().Text(), before);
}

TEST(CellGrid, PutMakesCharactersShowableAndNotesChangedRows) {
    TestCells cells(3, 3);
    CellGrid& grid = cells.MutableGrid();
    grid.ClearChanged();
    grid.Put(1, 1, Cell{0x1B, 0, 0, 0});
    EXPECT_EQ(grid.At(1, 1).ch, 0x241Bu);
    EXPECT_FALSE(grid.RowChanged(0));
    EXPECT_TRUE(grid.RowChanged(1));
    grid.ClearChanged();
    // The grid now holds 0x241B, so the new cell has to be converted before it is compared;
    // comparing the raw 0x1B would report a change on every repeat.
    grid.Put(1, 1, Cell{0x1B, 0, 0, 0});
    EXPECT_FALSE(grid.RowChanged(1)) << "an identical cell is no change";
    // One column too far left, one too far right and one row too low: cells off the grid are
    // ignored and mark nothing.
    grid.Put(-1, 0, Cell{'x', 0, 0, 0});
    grid.Put(3, 0, Cell{'x', 0, 0, 0});
    grid.Put(0, 3, Cell{'x', 0, 0, 0});
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(grid.RowChanged(row));
    // Both colours carry flag bits in their top byte, which must be gone when they are read back.
    grid.Put(0, 0, Cell{'x', PALETTEINDEX(3), 0x02FFFFFF, 0});
    EXPECT_EQ(grid.At(0, 0).Fg() >> 24, 0u);
    EXPECT_EQ(grid.At(0, 0).Bg() >> 24, 0u);
}

TEST(CellGrid, ChangedColumnsCoverWhatChangedInARow) {
    CellGrid grid(10, 3);
    // Gives a row's changed columns as a pair of first column and the column after the last.
    auto span = [&grid](int row) { return std::make_pair(grid.ChangedColumns(row).from, grid.ChangedColumns(row).to); };
    EXPECT_EQ(span(2), std::make_pair(0, 10)) << "a new grid is changed everywhere";
    grid.ClearChanged();
    EXPECT_TRUE(grid.ChangedColumns(0).Empty());
    grid.Put(6, 0, Cell{'x', 0, 0, 0});
    grid.Put(3, 0, Cell{'y', 0, 0, 0});
    grid.Put(4, 0, grid.At(4, 0));  // the same cell again
    // A single span has to cover columns 3 and 6, so the unchanged columns between them are
    // included.
    EXPECT_EQ(span(0), std::make_pair(3, 7));
    // Takes the row and then the first and last column, both inclusive, so 2 to 8 reads back as
    // the half-open span 2 to 9.
    grid.Blank(1, 2, 8, CellColorOf(RGB(1, 2, 3)));
    EXPECT_EQ(span(1), std::make_pair(2, 9));
    grid.ClearChanged();
    grid.Blank(1, 2, 8, CellColorOf(RGB(1, 2, 3)));
    EXPECT_TRUE(grid.ChangedColumns(1).Empty()) << "blanking blanks changes nothing";
    grid.Put(1, 1, Cell{'z', 0, RGB(1, 2, 3), 0});
    EXPECT_EQ(span(1), std::make_pair(1, 2));
    // Columns 4 to 7 of rows 0 to 2 move up by one. Row 1 already had column 1 changed, so its
    // span grows to 1 to 8.
    grid.MoveBlock(4, 7, 0, 2, 0, -1);
    EXPECT_EQ(span(0), std::make_pair(4, 8));
    EXPECT_EQ(span(1), std::make_pair(1, 8)) << "what a move writes joins what was drawn";
    EXPECT_EQ(span(2), std::make_pair(4, 8)) << "the row a move uncovers is painted next";
    grid.MarkAllChanged();
    EXPECT_EQ(span(2), std::make_pair(0, 10));
}

TEST(CellGrid, ResizeKeepsWhatFitsAndClampsToAtLeastOneCell) {
    TestCells cells(4, 2);
    cells.DrawText(Everywhere(), 0, 0, PlainFont(), "abcd", 4, TextStyle{});
    cells.DrawText(Everywhere(), 0, 16, PlainFont(), "efgh", 4, TextStyle{});
    cells.MutableGrid().ClearChanged();
    cells.ResizeScreen(2, 3);
    // The upper left part is kept and the added third row is blank. The marks were cleared before,
    // so the resize itself must mark every row, even those whose text stayed.
    EXPECT_EQ(cells.Grid().Text(), "ab\nef\n  \n");
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(cells.Grid().RowChanged(row));
    EXPECT_EQ(cells.ScreenWidth(), 16);
    EXPECT_EQ(cells.ScreenHeight(), 48);
    // Sizes below one are raised to one in each direction, so there is still a cell to read; the
    // upper limits are checked at the end.
    cells.ResizeScreen(0, -5);
    EXPECT_EQ(cells.Cols(), 1);
    EXPECT_EQ(cells.Rows(), 1);
    EXPECT_EQ(cells.RowText(0), "a");
    cells.ResizeScreen(500, 200);
    EXPECT_EQ(cells.ScreenWidth(), 4000);
    EXPECT_EQ(cells.ScreenHeight(), 3200);
    cells.ResizeScreen(100000, 100000);
    EXPECT_EQ(cells.Cols(), CellFrontEnd::MaxCols);
    EXPECT_EQ(cells.Rows(), CellFrontEnd::MaxRows);
}

TEST(CellFrontEnd, ShadowKeepsTheCharacterAndDarkens) {
    // No colour channel is zero here, because a zero could not become any smaller and the
    // comparisons below are strict.
    Cell lit{'Q', RGB(255, 255, 255), RGB(90, 120, 150), CellBold};
    Cell dark = CellFrontEnd::Shadowed(lit);
    EXPECT_EQ(dark.ch, lit.ch);
    EXPECT_TRUE(dark.attrs & CellDim);
    EXPECT_TRUE(dark.attrs & CellBold);
    for (auto [before, after] : {std::pair{lit.Fg(), dark.Fg()}, std::pair{lit.Bg(), dark.Bg()}}) {
        EXPECT_LT(GetRValue(after), GetRValue(before));
        EXPECT_LT(GetGValue(after), GetGValue(before));
        EXPECT_LT(GetBValue(after), GetBValue(before));
    }
    // In cells this is columns 2 and 3 of rows 1 and 2.
    std::vector<RECT> shadows{RECT{16, 16, 32, 48}};
    EXPECT_TRUE(CellFrontEnd::CellInRects(2, 1, shadows));
    EXPECT_TRUE(CellFrontEnd::CellInRects(3, 2, shadows));
    EXPECT_FALSE(CellFrontEnd::CellInRects(1, 1, shadows));
    EXPECT_FALSE(CellFrontEnd::CellInRects(2, 3, shadows));
}

// Rows 0..n-1 of a grid, each marked by its first character.
std::string FirstColumn(const CellGrid& grid) {
    std::string text;
    for (int row = 0; row < grid.Rows(); ++row) text += static_cast<char>(grid.At(0, row).ch);
    return text;
}

// One letter for each row: D if the row counts as drawn on, a dot if the remembered moves account
// for its content. Told apart from the Drawn above by its argument type.
std::string Drawn(const CellGrid& grid) {
    std::string rows;
    for (int row = 0; row < grid.Rows(); ++row) rows += grid.RowDrawn(row) ? 'D' : '.';
    return rows;
}

TEST(CellGrid, MovesUpAndDownAreRememberedOthersMarkTheirRowsDrawn) {
    CellGrid grid(4, 6);
    for (int row = 0; row < 6; ++row) grid.Put(0, row, Cell{static_cast<uint32_t>('a' + row), 0, 0, 0});
    grid.ClearChanged();
    // Rows 1 to 4 move within their own block, and uncovered rows keep their old cells. Up by one
    // turns abcdef into acdeef, then down by two gives acdcdf.
    grid.MoveBlock(0, 3, 1, 4, 0, -1);
    grid.MoveBlock(0, 3, 1, 4, 0, 2);
    EXPECT_EQ(FirstColumn(grid), "acdcdf");
    ASSERT_EQ(grid.Moves().size(), 2u);
    EXPECT_EQ(grid.Moves()[0].block.top, 1);
    EXPECT_EQ(grid.Moves()[0].block.bottom, 5);
    EXPECT_EQ(grid.Moves()[0].dy, -1);
    EXPECT_EQ(grid.Moves()[1].dy, 2);
    // The first move uncovered row 4 and marked it, but the second filled it from the unmarked row
    // 2, so that mark is gone.
    EXPECT_EQ(Drawn(grid), ".DD...") << "moved rows hold what the moves say; the last move uncovered rows 1 and 2";
    for (int row = 0; row < 6; ++row) EXPECT_EQ(grid.RowChanged(row), row >= 1 && row <= 4) << row;

    grid.MoveBlock(1, 3, 0, 5, 1, 0);
    EXPECT_EQ(grid.Moves().size(), 2u) << "a move sideways is not remembered";
    EXPECT_EQ(Drawn(grid), "DDDDDD");

    grid.ClearChanged();
    EXPECT_TRUE(grid.Moves().empty());
    // Fills the list of remembered moves exactly, alternating up and down over the whole grid.
    // Each move down overwrites row 5, which the move up before it had uncovered, so just row 0
    // stays marked.
    for (size_t i = 0; i < CellGrid::MostMoves; ++i) grid.MoveBlock(0, 3, 0, 5, 0, i % 2 ? 1 : -1);
    EXPECT_EQ(Drawn(grid), "D.....") << "the last move down uncovered row 0";
    grid.MoveBlock(0, 3, 0, 2, 0, 1);
    EXPECT_EQ(grid.Moves().size(), CellGrid::MostMoves);
    EXPECT_EQ(Drawn(grid), "DDD...") << "a move past the last remembered marks the rows it wrote";

    grid.ClearChanged();
    // Even a resize to the same size marks every row as drawn and forgets the moves.
    grid.Resize(4, 6);
    EXPECT_EQ(Drawn(grid), "DDDDDD");
    EXPECT_TRUE(grid.Moves().empty());
}

TEST(CellGrid, ADrawnRowMarksTheRowsItsCellsMoveTo) {
    struct Case {
        int firstCol, lastCol, dy;
        const char* drawn;
    };
    // Row 2 is drawn on before rows 1..4 move; beside a narrow block a row
    // keeps its own cells, so it stays drawn if it was. The rows uncovered
    // count as drawn.
    for (Case c : {Case{0, 3, -1, ".D..D."}, Case{0, 3, 1, ".D.D.."}, Case{0, 3, -2, "...DD."},
                   Case{1, 2, -1, ".DD.D."}, Case{1, 2, 1, ".DDD.."}}) {
        SCOPED_TRACE(std::to_string(c.firstCol) + ".." + std::to_string(c.lastCol) + " by " + std::to_string(c.dy));
        CellGrid grid(4, 6);
        grid.ClearChanged();
        grid.Put(2, 2, Cell{'x', 0, 0, 0});
        // In the case of -2 the cells of row 2 would go to row 0, outside the block. They are lost
        // together with their mark, and only the uncovered rows 3 and 4 are marked.
        grid.MoveBlock(c.firstCol, c.lastCol, 1, 4, 0, c.dy);
        EXPECT_EQ(Drawn(grid), c.drawn);
    }
}

}  // namespace
}  // namespace platform
