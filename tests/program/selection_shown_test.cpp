// Selections the program sets show on the screen once the queue is idle:
// the match a Find selects, and the expression a double-click selects.
#include <gtest/gtest.h>

#include "program_test_support.h"
#include "base/resource_ids.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// The screen cell of a text position on the editor's first line.
struct Cell {
    int col, row;
};
Cell CellOf(int pos) {
    RECT rc;
    GetWindowRect(ps.hwndEdit, &rc);
    return Cell{rc.left / 8 + pos, rc.top / 16};
}

// Which of the first line's cells [0, count) show the highlight background.
std::string Highlighted(HeadlessSession& s, int count, COLORREF normal) {
    std::string marks;
    for (int pos = 0; pos < count; ++pos) {
        const Cell cell = CellOf(pos);
        marks += s.Background(cell.col, cell.row) != normal ? '#' : '.';
    }
    return marks;
}

TEST(SelectionShown, TheMatchOfAFindIsHighlighted) {
    HeadlessSession s(100, 30);
    s.SetClockStep(1);
    COLORREF normal = 0;
    s.Then([&] {
        SetEditorText("(a (b c) d)");
        Select(0, 0);
        strcpy(ps.lpFindWhat, "b c");
        ps.fr = FINDREPLACE{};
        ps.fr.lStructSize = 36;
        ps.fr.lpstrFindWhat = ps.lpFindWhat;
    });
    s.Then([&] { normal = s.Background(CellOf(0).col, CellOf(0).row); });
    PostCommand(s, IDM_REPEAT);
    s.Then([&] {
        EXPECT_EQ(Selection(), (Sel{4, 7}));
        EXPECT_EQ(Highlighted(s, 11, normal), "....###....");
    });
    s.Run("");
}

TEST(SelectionShown, TheExpressionOfADoubleClickIsHighlighted) {
    HeadlessSession s(100, 30);
    s.SetClockStep(1);
    COLORREF normal = 0;
    s.Then([&] {
        SetEditorText("(a (b c) d)");
        Select(0, 0);
    });
    s.Then([&] {
        normal = s.Background(CellOf(0).col, CellOf(0).row);
        // The editor fills the client area below the caption and the menu bar.
        ASSERT_EQ(CellOf(5).col, 5);
        ASSERT_EQ(CellOf(5).row, 2);
    });
    s.DoubleClick(5, 2);
    s.Then([&] {
        EXPECT_EQ(Selection(), (Sel{3, 8}));
        EXPECT_EQ(Highlighted(s, 11, normal), "...#####...");
    });
    s.Run("");
}

}  // namespace
