// Frames of a terminal screen whose text area scrolls or is edited: the frame
// follows the grid's moves and rebuilds only the columns drawn on, the writer
// scrolls the terminal's lines along and compares only those columns, and
// what the terminal shows afterwards is exactly what the grid holds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/frontend/cell_frontend.h"
#include "platform/frontend/cell_grid.h"
#include "platform/frontend/tty/tty_frame.h"
#include "platform/frontend/tty/tty_screen_writer.h"
#include "tests/platform/tty_test_terminal.h"

namespace platform {
namespace {

constexpr int kCols = 40, kRows = 14;
// The text area: rows 1..12, columns left..right-1 of each case; the scroll
// bar in column 38, the frame's sides in columns 0 and 39.
constexpr int kTop = 1, kBottom = 13, kBar = kCols - 2;
const COLORREF kPaper = RGB(255, 255, 255), kChrome = RGB(192, 192, 192);

void PutText(CellGrid& grid, int col, int row, const std::string& text, COLORREF fg, COLORREF bg, uint8_t attrs = 0) {
    for (char ch : text) grid.Put(col++, row, Cell{static_cast<unsigned char>(ch), fg, bg, attrs});
}

// Line n of the text: indented a little, in one of two colours, some with a bold word.
void DrawLine(CellGrid& grid, int left, int right, int row, int n) {
    const std::string text =
        std::string(static_cast<size_t>(n % 4), ' ') + "(line " + std::to_string(n) + " " + std::string(n % 7, 'x') + ")";
    const COLORREF ink = n % 2 ? RGB(0, 0, 0) : RGB(0, 0, 160);
    for (int col = left; col < right; ++col) {
        const size_t i = static_cast<size_t>(col - left);
        const bool bold = n % 5 == 0 && i >= 1 && i < 5;
        grid.Put(col, row, Cell{i < text.size() ? static_cast<unsigned char>(text[i]) : uint32_t{' '}, ink, kPaper,
                                bold ? CellBold : uint8_t{0}});
    }
}

// The screen's fixed parts: a frame, a gutter of row marks in their own
// colours left of the text, other text right of it.
void DrawChrome(CellGrid& grid, int left, int right) {
    for (int col = 0; col < kCols; ++col) {
        grid.Put(col, 0, Cell{col == 0 ? 0x250Cu : col == kCols - 1 ? 0x2510u : 0x2500u, RGB(0, 0, 0), kChrome, 0});
        grid.Put(col, kRows - 1, Cell{0x2500u, RGB(0, 0, 0), kChrome, 0});
    }
    PutText(grid, 3, 0, "Title", RGB(0, 0, 0), kChrome, CellBold);
    for (int row = kTop; row < kBottom; ++row) {
        grid.Put(0, row, Cell{0x2502u, RGB(0, 0, 0), kChrome, 0});
        grid.Put(kCols - 1, row, Cell{0x2502u, RGB(0, 0, 0), kChrome, 0});
        for (int col = 1; col < left; ++col)
            grid.Put(col, row, Cell{col == left - 1 ? uint32_t{' '} : uint32_t('a' + row), RGB(row * 20, 90, 0), kChrome, 0});
        for (int col = right; col < kBar; ++col)
            grid.Put(col, row, Cell{col % 3 ? uint32_t{' '} : uint32_t('A' + row), RGB(0, row * 20, 90), kChrome, 0});
    }
}

// The scroll bar; with markCol, also a mark left of the text on the thumb's row.
void DrawBar(CellGrid& grid, int firstLine, int markCol = -1) {
    const int thumb = kTop + 1 + firstLine % (kBottom - kTop - 2);
    for (int row = kTop; row < kBottom; ++row) {
        const uint32_t ch = row == kTop ? 0x25B2u : row == kBottom - 1 ? 0x25BCu : row == thumb ? 0x2588u : 0x2591u;
        grid.Put(kBar, row, Cell{ch, RGB(0, 0, 0), kChrome, 0});
        if (markCol >= 0) grid.Put(markCol, row, Cell{row == thumb ? 0x25BAu : 0x2502u, RGB(0, 0, 0), kChrome, 0});
    }
}

// A grid, its frame, the writer and the terminal it writes to.
struct Screen {
    CellGrid grid{kCols, kRows};
    TtyFrame frame;
    TtyScreenWriter writer;
    TestTerminal terminal{kCols, kRows};
    std::string out;

    Screen() { writer.Setup(TestTerminalCapabilities(), ColorDepth::Xterm256), writer.Reset(kCols, kRows); }

    // followMoves false: the frame is built afresh and the writer finds what moved itself.
    void Show(bool followMoves = true, const std::vector<RECT>& shadows = {}, bool busy = false) {
        if (!followMoves) frame.Clear();
        frame.Update(grid, shadows, busy);
        grid.ClearChanged();
        out.clear();
        writer.Frame(frame.Cells(), frame.Touched(), frame.Moves(), -1, -1, out);
        terminal.Feed(out);
    }

    CellRows Fresh(const std::vector<RECT>& shadows = {}, bool busy = false) const {
        TtyFrame fresh;
        fresh.Update(grid, shadows, busy);
        return fresh.Cells();
    }
};

struct ScrollCase {
    const char* name;
    int left, right;                       // the text's columns, right exclusive
    std::vector<std::vector<int>> frames;  // the lines each move of a frame scrolls by (up when negative)
    bool drawOnMovedRow;                   // a moved line is edited in the same frame
};

const std::vector<ScrollCase>& ScrollCases() {
    static const std::vector<ScrollCase> cases = {
        {"up one line at a time", 1, kBar, {{-1}, {-1}, {-1}, {-1}}, false},
        {"down one line at a time", 1, kBar, {{1}, {1}, {1}}, false},
        {"up and down by several lines", 1, kBar, {{-3}, {5}, {-4}, {2}}, false},
        {"a moved line edited too", 1, kBar, {{-1}, {1}, {-2}}, true},
        {"several moves in one frame", 1, kBar, {{-1, -1, -1}, {2, -1}, {1, 1}}, false},
        {"beside a gutter of other colours", 4, kBar, {{-1}, {2}, {-1}}, true},
        {"a narrow band between other text", 8, 20, {{-1}, {1}, {-3}}, false},
        {"whole rows", 0, kCols, {{-1}, {2}, {-1}}, false},
        {"by more than the area holds", 1, kBar, {{-20}, {kBottom}}, false},
    };
    return cases;
}

// What the program does for a scroll: moves the text and draws the lines it uncovers.
void ScrollText(CellGrid& grid, const ScrollCase& c, int dy, int& firstLine) {
    grid.MoveBlock(c.left, c.right - 1, kTop, kBottom - 1, 0, dy);
    firstLine -= dy;
    const int height = kBottom - kTop;
    for (int row = kTop; row < kBottom; ++row) {
        const int fromRow = row - dy;
        if (fromRow < kTop || fromRow >= kBottom || dy >= height || -dy >= height)
            DrawLine(grid, c.left, c.right, row, firstLine + row - kTop);
    }
}

TEST(TtyScrollFrames, TheTerminalShowsTheGridAfterEveryScroll) {
    for (const ScrollCase& c : ScrollCases()) {
        SCOPED_TRACE(c.name);
        Screen screen;
        int firstLine = 40;
        DrawChrome(screen.grid, c.left, c.right);
        for (int row = kTop; row < kBottom; ++row) DrawLine(screen.grid, c.left, c.right, row, firstLine + row - kTop);
        DrawBar(screen.grid, firstLine, c.left - 1);
        screen.Show();
        ASSERT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            for (int dy : c.frames[f]) ScrollText(screen.grid, c, dy, firstLine);
            if (c.drawOnMovedRow) PutText(screen.grid, c.left + 2, kTop + 4, "EDIT", RGB(160, 0, 0), kPaper);
            DrawBar(screen.grid, firstLine, c.left - 1);
            screen.Show();
            ASSERT_EQ(screen.frame.Cells(), screen.Fresh()) << "the frame built up differs from one built afresh";
            ASSERT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
        }
    }
}

TEST(TtyScrollFrames, FollowingTheMovesSendsNoMoreThanFindingThem) {
    for (const ScrollCase& c : ScrollCases()) {
        SCOPED_TRACE(c.name);
        Screen following, finding;
        int firstLine = 40;
        for (Screen* screen : {&following, &finding}) {
            DrawChrome(screen->grid, c.left, c.right);
            for (int row = kTop; row < kBottom; ++row) DrawLine(screen->grid, c.left, c.right, row, firstLine + row - kTop);
            DrawBar(screen->grid, firstLine);
            screen->Show();
        }
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            int line = firstLine;
            for (Screen* screen : {&following, &finding}) {
                line = firstLine;
                for (int dy : c.frames[f]) ScrollText(screen->grid, c, dy, line);
                DrawBar(screen->grid, line);
            }
            firstLine = line;
            following.Show(true);
            finding.Show(false);
            ASSERT_EQ(ScreenDifference(finding.terminal, finding.frame.Cells(), kCols, kRows), "");
            EXPECT_LE(following.out.size(), finding.out.size());
        }
    }
}

TEST(TtyScrollFrames, AOneLineScrollSendsAboutTheNewLine) {
    for (int dy : {-1, 1}) {
        Screen screen;
        const ScrollCase& c = ScrollCases()[0];
        int firstLine = 40;
        DrawChrome(screen.grid, c.left, c.right);
        for (int row = kTop; row < kBottom; ++row) DrawLine(screen.grid, c.left, c.right, row, firstLine + row - kTop);
        DrawBar(screen.grid, firstLine);
        screen.Show();
        ScrollText(screen.grid, c, dy, firstLine);
        DrawBar(screen.grid, firstLine);
        screen.Show();
        EXPECT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
        // The scroll (25 bytes), the new line in its colours with an erase,
        // the frame's and scroll bar's cells on it, the thumb and the arrow
        // the terminal moved: no other line is written.
        EXPECT_LT(screen.out.size(), 150u) << "dy " << dy << testing::PrintToString(screen.out);
        EXPECT_NE(screen.out.find("\x1b[2;13r"), std::string::npos) << "the terminal's lines were not scrolled";
    }
}

TEST(TtyScrollFrames, ShadowsAndTheBusyMarkStayWhileTheTextBelowMoves) {
    const ScrollCase& c = ScrollCases()[0];
    const std::vector<RECT> shadow{RECT{8 * 10, 16 * 3, 8 * 20, 16 * 6}};
    struct Phase {
        bool shadowBefore, busyBefore, shadowDuring, busyDuring;
    };
    for (Phase p : {Phase{false, false, true, false}, Phase{true, false, true, false}, Phase{true, false, false, false},
                    Phase{false, false, false, true}, Phase{false, true, false, true}, Phase{false, true, false, false}}) {
        SCOPED_TRACE(std::to_string(p.shadowBefore) + std::to_string(p.busyBefore) + std::to_string(p.shadowDuring) +
                     std::to_string(p.busyDuring));
        Screen screen;
        int firstLine = 40;
        DrawChrome(screen.grid, c.left, c.right);
        for (int row = kTop; row < kBottom; ++row) DrawLine(screen.grid, c.left, c.right, row, firstLine + row - kTop);
        DrawBar(screen.grid, firstLine);
        screen.Show(true, p.shadowBefore ? shadow : std::vector<RECT>{}, p.busyBefore);
        for (int step = 0; step < 2; ++step) {
            ScrollText(screen.grid, c, -1, firstLine);
            DrawBar(screen.grid, firstLine);
            const std::vector<RECT> shadows = p.shadowDuring ? shadow : std::vector<RECT>{};
            screen.Show(true, shadows, p.busyDuring);
            ASSERT_EQ(screen.frame.Cells(), screen.Fresh(shadows, p.busyDuring));
            ASSERT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
        }
    }
}

TEST(TtyScrollFrames, TheBusyMarkStaysInItsCornerWhenTheWholeScreenMoves) {
    for (bool busyBefore : {false, true}) {
        Screen screen;
        for (int row = 0; row < kRows; ++row) DrawLine(screen.grid, 0, kCols, row, row);
        screen.Show(true, {}, busyBefore);
        for (int dy : {1, -2}) {
            screen.grid.MoveBlock(0, kCols - 1, 0, kRows - 1, 0, dy);
            screen.Show(true, {}, true);
            ASSERT_EQ(screen.frame.Cells(), screen.Fresh({}, true));
            ASSERT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
        }
        screen.grid.MoveBlock(0, kCols - 1, 0, kRows - 1, 0, -1);
        screen.Show();
        ASSERT_EQ(screen.frame.Cells(), screen.Fresh());
        ASSERT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
    }
}

TEST(TtyScrollFrames, BlanksAtTheTextsEdgeTakeTheirNewNeighboursColour) {
    // The text starts right after a gutter mark whose colour differs by row:
    // an indented line moved next to another row's mark takes that colour.
    Screen screen;
    for (int row = 0; row < kRows; ++row) {
        screen.grid.Put(0, row, Cell{'#', RGB(row * 15, 0, 0), kChrome, 0});
        PutText(screen.grid, 1, row, "  (x)", RGB(0, 0, 0), kPaper);
    }
    screen.Show();
    screen.grid.MoveBlock(1, kCols - 1, 0, kRows - 1, 0, -1);
    screen.Show();
    EXPECT_EQ(screen.frame.Cells(), screen.Fresh());
    EXPECT_EQ(screen.frame.Cells().At(1, 0).Fg(), RGB(0, 0, 0)) << "a blank takes the mark's colour before it";
    EXPECT_FALSE(screen.frame.Touched()[0].Empty()) << "a row whose blanks changed colour is compared again";
    EXPECT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");

    // Blanks that start a row take the colour of the first ink after them,
    // here the moved text's.
    Screen other;
    for (int row = 0; row < kRows; ++row) PutText(other.grid, 2, row, "(x)", RGB(0, row * 15, 0), kPaper);
    other.Show();
    other.grid.MoveBlock(2, kCols - 1, 0, kRows - 1, 0, 1);
    other.Show();
    EXPECT_EQ(other.frame.Cells(), other.Fresh());
    EXPECT_EQ(other.frame.Cells().At(0, 3).Fg(), RGB(0, 2 * 15, 0));

    // A row blank across the text takes the colour of the mark after it,
    // which stays; an indented row's blanks keep the colour of their text.
    Screen beside;
    for (int row = 0; row < kRows; ++row) {
        beside.grid.Put(kCols - 1, row, Cell{'#', RGB(0, 0, row * 15), kChrome, 0});
        if (row % 2) PutText(beside.grid, 2, row, "(x)", RGB(row * 15, 0, 0), kPaper);
    }
    beside.Show();
    for (int dy : {-1, 1}) {
        beside.grid.MoveBlock(0, kCols - 2, 0, kRows - 1, 0, dy);
        beside.Show();
        EXPECT_EQ(beside.frame.Cells(), beside.Fresh()) << dy;
        EXPECT_EQ(ScreenDifference(beside.terminal, beside.frame.Cells(), kCols, kRows), "");
    }
}

TEST(TtyScrollFrames, RowsLeftBehindByMovesOneWayAndBackAreWrittenToo) {
    // Moves alone, nothing drawn where they uncover: those rows keep what
    // they held, which the terminal's single scroll does not.
    for (const std::vector<int>& dys : std::vector<std::vector<int>>{{2, -1}, {-3, 1}, {1, 1, -1}, {-1, 2, -2}, {3, -3}}) {
        SCOPED_TRACE(testing::PrintToString(dys));
        Screen screen;
        for (int row = 0; row < kRows; ++row) DrawLine(screen.grid, 0, kCols, row, row);
        screen.Show();
        for (int dy : dys) screen.grid.MoveBlock(0, kCols - 1, kTop, kBottom - 1, 0, dy);
        screen.Show();
        EXPECT_EQ(screen.frame.Cells(), screen.Fresh());
        EXPECT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
    }
}

TEST(TtyScrollFrames, MovesOfDifferentBandsAreFoundByComparingRows) {
    Screen screen;
    for (int row = 0; row < kRows; ++row) DrawLine(screen.grid, 0, kCols, row, row);
    screen.Show();
    screen.grid.MoveBlock(0, 19, 0, kRows - 1, 0, -1);
    screen.grid.MoveBlock(20, kCols - 1, 0, kRows - 1, 0, 2);
    screen.Show();
    EXPECT_TRUE(screen.frame.Moves().empty());
    EXPECT_EQ(screen.frame.Cells(), screen.Fresh());
    EXPECT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
}

TEST(TtyScrollFrames, EditsWithinRowsLeaveTheTerminalAsTheGrid) {
    // Runs of ink and blanks in a few colours, put and blanked at random, a
    // few a frame: blanks beside an edit change colour with the ink before
    // or after them, which the frame must rebuild and the writer send.
    const std::vector<RECT> noShadow, shadow{RECT{8 * 10, 16 * 3, 8 * 20, 16 * 6}};
    for (const std::vector<RECT>* shadows : {&noShadow, &shadow}) {
        SCOPED_TRACE(shadows->empty() ? "no shadow" : "under a shadow");
        std::mt19937 random(7);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const COLORREF inks[] = {RGB(0, 0, 0), RGB(0, 0, 160), RGB(160, 0, 0)}, papers[] = {kPaper, kChrome};
        Screen screen;
        for (int row = 0; row < kRows; ++row) DrawLine(screen.grid, 0, kCols, row, row);
        screen.Show(true, *shadows);
        for (int f = 0; f < 300; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            for (int edits = 1 + pick(3); edits > 0; --edits) {
                const int row = pick(kRows), col = pick(kCols), length = 1 + pick(5);
                if (pick(4) == 0) {
                    screen.grid.Blank(row, col, col + length - 1, CellColorOf(papers[pick(2)]));
                    continue;
                }
                for (int i = 0; i < length; ++i) {
                    const uint32_t ch = " (ax"[pick(4)];
                    screen.grid.Put(col + i, row, Cell{ch, inks[pick(3)], papers[pick(2)],
                                                      pick(6) == 0 ? CellUnderline : uint8_t{0}});
                }
            }
            screen.Show(true, *shadows);
            ASSERT_EQ(screen.frame.Cells(), screen.Fresh(*shadows)) << "the frame built up differs from one built afresh";
            ASSERT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
        }
    }
    // Drawn under a shadow as the shadow showed it: the cell is darkened again.
    Screen screen;
    PutText(screen.grid, 12, 4, "(ax)", RGB(0, 0, 160), kPaper);
    screen.Show(true, shadow);
    screen.grid.Put(13, 4, CellFrontEnd::Shadowed(screen.grid.At(13, 4)));
    screen.Show(true, shadow);
    EXPECT_EQ(screen.frame.Cells(), screen.Fresh(shadow));
}

TEST(TtyScrollFrames, ALinesShortGapsGoOutAsBlanksAndItsLongTailAsAnErase) {
    // Words written over a line, then blanks to its end: the gap of three
    // between them is sent as it is, the blanks after them, nine or more,
    // as one erase.
    for (int tail : {8, 9, 20}) {
        SCOPED_TRACE("blanks after the words: " + std::to_string(tail));
        Screen screen;
        PutText(screen.grid, 0, 2, std::string(kCols, 'z'), RGB(0, 0, 0), kPaper);
        screen.Show();
        const std::string line = "(car   cdr)" + std::string(static_cast<size_t>(tail), ' ');
        PutText(screen.grid, kCols - static_cast<int>(line.size()), 2, line, RGB(0, 0, 0), kPaper);
        screen.Show();
        EXPECT_EQ(ScreenDifference(screen.terminal, screen.frame.Cells(), kCols, kRows), "");
        EXPECT_NE(screen.out.find("(car   cdr)"), std::string::npos) << testing::PrintToString(screen.out);
        EXPECT_EQ(screen.out.find("\x1b[K") != std::string::npos, tail > 8) << testing::PrintToString(screen.out);
    }
}

}  // namespace
}  // namespace platform
