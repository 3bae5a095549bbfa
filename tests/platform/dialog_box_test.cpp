/*
 * Runs modal dialog boxes inside a headless session and checks where they appear, what they draw,
 * how input moves or ends them, and what they return. A dialog call blocks until the dialog ends,
 * so the tests queue keys, clicks and Then steps first, and the dialog's own message loop plays
 * them in that order. A Then step looks at the dialog while it is up and copies what it finds into
 * locals of the test, which are checked after the call has returned. The shared Seen list shows
 * whether initialisation took place, and the fixture empties it before each test. The DialogUnits
 * tests need no session, since they check only the conversion from dialog units to pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/scripted.h"
#include "platform/dialogs/dialog_create.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/dialog_test_support.h"

namespace {

using namespace dlgtest;
using platform::HeadlessSession;

constexpr DWORD Label = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;

// Places and sizes are in dialog units: a quarter of a character across and an eighth down. The
// caption of the SS_ICON item is not text to show but the number of the icon resource to draw. OK
// is the only tab stop, so it is both the default button and the first to get the focus.
const DLGITEMTEMPLATE aboutItems[] = {
    {"STATIC", "First line", -1, Label, 0, 5, 144, 8},
    {"STATIC", "Second line", -1, Label, 0, 14, 144, 8},
    {"STATIC", "zornPAD", -1, Label, 4, 32, 135, 8},
    {"STATIC", "Version 1.01", -1, Label, 2, 48, 141, 8},
    {"BUTTON", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 56, 59, 32, 14},
    {"STATIC", "#7901", -1, WS_CHILD | WS_VISIBLE | SS_ICON, 15, 27, 16, 16},
};
// The last number is the count of aboutItems and must change with it. On the 8 x 16 grid the
// dialog takes 38 x 12 cells with its frame, and the places expected in the tests below are worked
// out from that size.
const DLGTEMPLATE aboutTemplate{WS_CAPTION | DS_MODALFRAME, 30, 30, 144, 75, "About Test", aboutItems, 6};

std::vector<UINT>& Seen() {
    static std::vector<UINT> seen;
    return seen;
}

// Every test starts with nothing seen.
class DialogBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { Seen().clear(); }
};

// Ends with 100 + the command, so tests tell OK from Cancel.
BOOL AboutProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // Only initialisation is recorded, so a test can compare the whole list with a single
            // entry and so prove that it happened exactly once.
            Seen().push_back(message);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) {
                // This value becomes the result of the dialog call. IDOK is 1 and IDCANCEL is 2,
                // giving 101 and 102, which cannot be mistaken for the 0 after a quit or the -1 of
                // a failure.
                EndDialog(hDlg, 100 + (int)wParam);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

TEST(DialogUnits, EdgesFallOnTheNearestWholeCharacter) {
    struct Case {
        int x, y, cx, cy;
        RECT expected;  // in cells of 8 x 16 pixels
    };
    // The edges are rounded, not the size: 5 + 8 units down are 0.625 and 1.625 rows, so the
    // control runs from row 1 to row 2. Halves go up, also below zero: -6 / 4 = -1.5 gives -1. A
    // size of 1 unit would round away to nothing and is kept at one cell, while a size of 0 stays
    // empty.
    const Case cases[] = {
        {0, 5, 144, 8, {0, 1, 36, 2}},    {0, 14, 144, 8, {0, 2, 36, 3}},  {4, 32, 135, 8, {1, 4, 35, 5}},
        {2, 48, 141, 8, {1, 6, 36, 7}},   {56, 59, 32, 14, {14, 7, 22, 9}}, {15, 27, 16, 16, {4, 3, 8, 5}},
        {0, 0, 1, 1, {0, 0, 1, 1}},       {10, 10, 0, 0, {3, 1, 3, 1}},    {-6, -12, 4, 8, {-1, -1, 0, 0}},
    };
    for (const Case& c : cases) {
        RECT r = platform::DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, 8, 16);
        EXPECT_EQ(r.left, c.expected.left * 8) << c.x << "," << c.y;
        EXPECT_EQ(r.top, c.expected.top * 16) << c.x << "," << c.y;
        EXPECT_EQ(r.right, c.expected.right * 8) << c.x << "," << c.y;
        EXPECT_EQ(r.bottom, c.expected.bottom * 16) << c.x << "," << c.y;
    }
}

TEST(DialogUnits, OnAPixelGridEdgesAreExact) {
    struct Case {
        int x, y, cx, cy;
        RECT expected;  // pixels, a character of 7 x 16
    };
    const Case cases[] = {
        {56, 59, 32, 14, {98, 118, 154, 146}},  // 56*7/4 = 98; 59*16/8 = 118
        {15, 27, 16, 16, {26, 54, 54, 86}},     // 26.25 and 54.25 round down
        {2, 3, 1, 1, {4, 6, 5, 8}},             // 3.5 rounds up; a size keeps a pixel
        {-6, -12, 4, 8, {-10, -24, -3, -8}},    // halves go up below zero too
    };
    for (const Case& c : cases) {
        // The last two arguments make the grid one pixel; left out, the edges snap to whole
        // characters as in the test above. For the halves below zero, -6 * 7 / 4 = -10.5 gives -10
        // and -2 * 7 / 4 = -3.5 gives -3.
        RECT r = platform::DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, 7, 16, 1, 1);
        EXPECT_EQ(r.left, c.expected.left) << c.x << "," << c.y;
        EXPECT_EQ(r.top, c.expected.top) << c.x << "," << c.y;
        EXPECT_EQ(r.right, c.expected.right) << c.x << "," << c.y;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.x << "," << c.y;
    }
}

TEST_F(DialogBoxTest, ShowsTheTemplateAtItsPlaceOverTheOwnerWithTheOwnerDisabled) {
    // Static because ICONIMAGE holds only a pointer to the pixels, and the registered icon can be
    // used after this test has returned.
    static const std::vector<BYTE> red(32 * 32, 9);
    static const ICONIMAGE icon{32, 32, red.data()};
    ASSERT_TRUE(RegisterIconResource(MAKEINTRESOURCE(7901), &icon));
    HeadlessSession s(100, 30);
    HWND edit = 0;
    HWND owner = MakeOwner(&edit);
    HWND dialog = 0;
    RECT cells{};
    bool ownerEnabled = true;
    std::vector<std::string> screen;
    int focused = 0;
    // Runs while DialogBoxIndirect is still waiting below, the only time the dialog can be looked
    // at. The Enter queued after it then ends the dialog.
    s.Then([&] {
        dialog = GetActiveWindow();
        cells = CellRect(dialog);
        ownerEnabled = IsWindowEnabled(owner);
        screen = s.Screen();
        focused = GetDlgCtrlID(GetFocus());
    });
    s.Key(VK_RETURN);
    // The owner passed is the edit control, a child. The dialog must disable the top-level window
    // around it, which is what ownerEnabled checks.
    int result = DialogBoxIndirect(1, &aboutTemplate, edit, AboutProc);

    EXPECT_EQ(result, 100 + IDOK);
    ASSERT_NE(dialog, owner);
    // 144 x 75 units: a client area of 36 x 10 characters inside a one-character frame.
    EXPECT_EQ(cells.right - cells.left, 38);
    EXPECT_EQ(cells.bottom - cells.top, 12);
    // At 30,30 units of the owner's client area, which starts below its caption row.
    EXPECT_EQ(cells.left, 8);
    // 30 / 8 = 3.75 rounds to 4 rows, counted from below the owner's caption row. In the same way
    // 30 / 4 = 7.5 gave the 8 columns above.
    EXPECT_EQ(cells.top, 1 + 4);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(focused, IDOK);
    ASSERT_EQ(screen.size(), 30u);
    int clientTop = cells.top + 1, clientLeft = cells.left + 1;
    EXPECT_NE(screen[(size_t)cells.top].find("About Test"), std::string::npos);
    // Centred in the control's columns: "First line" in 36 columns starts 13 in.
    struct Line {
        const char* text;
        int row;
        int col;
    };
    // Columns count from the dialog's client edge, and an odd remainder rounds down. "zornPAD" is
    // 7 wide in a control from column 1 to 35: (34 - 7) / 2 = 13, plus 1 is 14. The button's 6
    // characters in columns 14 to 22 start at 14 + 1 = 15.
    for (Line l : {Line{"First line", 1, 13}, Line{"Second line", 2, 12}, Line{"zornPAD", 4, 14},
                   Line{"Version 1.01", 6, 12}, Line{"[ OK ]", 7, 15}})
        EXPECT_EQ(ColumnOf(screen[(size_t)(clientTop + l.row)], l.text), clientLeft + l.col) << l.text;
    // The icon named "#7901" fills 4 x 2 cells at its place.
    for (int row = 3; row <= 4; ++row)
        EXPECT_EQ(ColumnOf(screen[(size_t)(clientTop + row)], "▀▀▀▀"), clientLeft + 4) << row;

    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The focus goes back to the control that had it before, not just to the owner window.
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Seen(), std::vector<UINT>{WM_INITDIALOG});
}

TEST_F(DialogBoxTest, APlaceInTheTemplateIsKeptOnTheScreenAndNoPlaceCentres) {
    struct Case {
        const char* what;
        int x, y;        // dialog units
        int cols, rows;  // the screen
        int left, top;   // cells where the dialog appears (38 x 12 cells)
    };
    // Only 0, 0 means no place: with y = 16 alone the dialog is not centred but stands at column
    // 0, row 16 / 8 + 1 = 3. A place too far out is pulled back: 300 / 4 = 75 becomes 100 - 38 =
    // 62. When the dialog is larger than the screen, the left and top edges win, so its caption
    // can still be seen.
    const Case cases[] = {
        {"no place: centred", 0, 0, 100, 30, (100 - 38) / 2, (30 - 12) / 2},
        {"the About box's place", 30, 30, 100, 30, 8, 5},
        {"a place in one direction only", 0, 16, 100, 30, 0, 3},
        {"too far right and down: against the screen's edges", 300, 200, 100, 30, 100 - 38, 30 - 12},
        {"a screen too narrow: at its left edge", 30, 30, 40, 30, 2, 5},
        {"a screen smaller than the dialog: its top left corner shows", 30, 30, 20, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessSession s(c.cols, c.rows);
        HWND owner = MakeOwner();
        // A copy, so that the new place does not leak into the other tests using aboutTemplate.
        DLGTEMPLATE tpl = aboutTemplate;
        tpl.x = c.x;
        tpl.y = c.y;
        RECT cells{};
        s.Then([&] { cells = CellRect(GetActiveWindow()); });
        s.Key(VK_RETURN);
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { DialogBoxIndirect(1, &tpl, owner, AboutProc); }));
        EXPECT_EQ(cells.left, c.left);
        EXPECT_EQ(cells.top, c.top);
    }
}

TEST_F(DialogBoxTest, MovesByItsCaptionOrTheSystemMenusMove) {
    using Input = std::function<void(HeadlessSession&)>;
    struct Case {
        const char* what;
        Input input;
        int left, top;  // cells; the dialog starts at 8, 5 and is 38 x 12
    };
    // A drag moves the dialog by the distance between its two cells: from 20,5 to 10,8 is -10 and
    // +3, so 8,5 becomes -2,8. Dragged 45 to the left it stands at -37, where the last of its 38
    // columns is still on the screen. The arrows move it one cell for each key, and eight Ups from
    // row 5 stop at row 0.
    const Case cases[] = {
        {"dragged by the caption, partly off the screen", [](HeadlessSession& s) { s.Drag(20, 5, 10, 8); }, -2, 8},
        {"dragged left as far as one cell of the caption", [](HeadlessSession& s) { s.Drag(45, 5, 0, 5); }, -37, 5},
        {"dragged down as far as the caption row", [](HeadlessSession& s) { s.Drag(20, 5, 20, 29); }, 8, 29},
        {"a drag inside does not move it", [](HeadlessSession& s) { s.Drag(20, 8, 10, 10); }, 8, 5},
        {"Move with the arrows, Enter keeps it", [](HeadlessSession& s) {
             s.Key(VK_SPACE, KMOD_ALT);
             s.Type("m");
             for (int i = 0; i < 3; ++i) s.Key(VK_LEFT);
             s.Key(VK_DOWN);
             s.Key(VK_DOWN);
             s.Key(VK_RETURN);
         }, 5, 7},
        {"Move with the arrows, Esc puts it back", [](HeadlessSession& s) {
             s.Key(VK_SPACE, KMOD_ALT);
             s.Type("m");
             s.Key(VK_RIGHT);
             s.Key(VK_ESCAPE);
         }, 8, 5},
        {"Move up stops at the screen's top", [](HeadlessSession& s) {
             s.Key(VK_SPACE, KMOD_ALT);
             s.Key(VK_RETURN);  // Move is the first item
             for (int i = 0; i < 8; ++i) s.Key(VK_UP);
             s.Key(VK_RETURN);
         }, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen().clear();
        HeadlessSession s(100, 30);
        HWND owner = MakeOwner();
        // Queued before the dialog exists and played by its loop: first the move, then the look at
        // its place, then the Enter that presses OK.
        c.input(s);
        RECT cells{};
        s.Then([&] { cells = CellRect(GetActiveWindow()); });
        s.Key(VK_RETURN);
        int result = 0;
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBoxIndirect(1, &aboutTemplate, owner, AboutProc); }));
        EXPECT_EQ(result, 100 + IDOK);  // the keys of the move were the move's, not the dialog's
        EXPECT_EQ(cells.left, c.left);
        EXPECT_EQ(cells.top, c.top);
    }
}

TEST_F(DialogBoxTest, KeysAndClicksEndIt) {
    struct Case {
        const char* what;
        UINT vk;
        UINT mods;
        int result;
    };
    // Space gives the result of OK because that button has the focus from the start. Esc and
    // Alt+F4 give IDCANCEL although the template has no Cancel button, so the command does not
    // depend on there being one.
    const Case cases[] = {
        {"Enter presses the default button", VK_RETURN, 0, 100 + IDOK},
        {"Esc is Cancel", VK_ESCAPE, 0, 100 + IDCANCEL},
        {"Space presses the focused button", VK_SPACE, 0, 100 + IDOK},
        {"Alt+F4 closes, and closing is Cancel", VK_F4, KMOD_ALT, 100 + IDCANCEL},
    };
    for (const Case& c : cases) {
        HeadlessSession s(100, 30);
        HWND owner = MakeOwner();
        s.Key('X');  // no mnemonic: nothing happens
        s.Key(c.vk, c.mods);
        int result = 0;
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBoxIndirect(1, &aboutTemplate, owner, AboutProc); }))
            << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

TEST_F(DialogBoxTest, AClickOnTheButtonPressesIt) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    s.Then([&] {
        Cell ok = Find(s, "[ OK ]");
        // The button's place is known only once the dialog is on the screen, so the click is
        // queued from inside the step. A failed assertion here leaves only the lambda, and no
        // click is queued. Column + 2 is the "O" in "[ OK ]".
        ASSERT_TRUE(ok.Found());
        s.Click(ok.col + 2, ok.row);
    });
    int result = 0;
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBoxIndirect(1, &aboutTemplate, owner, AboutProc); }));
    EXPECT_EQ(result, 100 + IDOK);
}

TEST_F(DialogBoxTest, RegisteredTemplatesAreFoundByNumberOrName) {
    ASSERT_TRUE(RegisterDialogResource(MAKEINTRESOURCE(7902), &aboutTemplate));
    DLGTEMPLATE renamed = aboutTemplate;
    renamed.caption = "Named";
    ASSERT_TRUE(RegisterDialogResource("TestAbout", &renamed));
    // Registering must have copied the template, since the lookups below still find "Named". They
    // also show that "#7902" means the same as the number 7902, and that names are compared
    // without regard to case.
    renamed.caption = "Changed after registering";
    struct Case {
        LPCSTR name;
        const char* caption;
    };
    const Case cases[] = {{MAKEINTRESOURCE(7902), "About Test"}, {"#7902", "About Test"}, {"TESTABOUT", "Named"},
                          {"testabout", "Named"}};
    for (const Case& c : cases) {
        HeadlessSession s(100, 30);
        HWND owner = MakeOwner();
        std::string caption;
        s.Then([&] { caption = TextOf(GetActiveWindow()); });
        s.Key(VK_RETURN);
        int result = 0;
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBox(1, c.name, owner, AboutProc); }));
        EXPECT_EQ(result, 100 + IDOK);
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(DialogBoxTest, AnUnknownTemplateFailsWithoutTouchingTheOwner) {
    HeadlessSession s(100, 30);
    HWND edit = 0;
    HWND owner = MakeOwner(&edit);
    // An unknown name, an unknown number and a null template all give -1 before the owner is
    // disabled or the procedure is called.
    EXPECT_EQ(DialogBox(1, "NoSuchDialog", owner, AboutProc), -1);
    EXPECT_EQ(DialogBox(1, MAKEINTRESOURCE(7999), owner, AboutProc), -1);
    EXPECT_EQ(DialogBoxIndirect(1, nullptr, owner, AboutProc), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(DialogBoxTest, AScriptedAnswerEndsItAfterInitialisationUnseen) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    platform::ScriptedAnswer answer;
    answer.result = 7;
    // Queued under the name "DialogBox", the answer also serves DialogBoxIndirect. No input is
    // queued, so it alone ends the dialog, and its 7 is returned in place of an EndDialog value.
    platform::QueueScriptedAnswer("DialogBox", answer);
    EXPECT_EQ(DialogBoxIndirect(1, &aboutTemplate, owner, AboutProc), 7);
    EXPECT_EQ(Seen(), std::vector<UINT>{WM_INITDIALOG});
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // Starts as true so that the check below also fails if the step never runs.
    bool shown = true;
    s.Then([&] { shown = s.ScreenContains("About Test"); });
    s.Pump();
    EXPECT_FALSE(shown);
}

// Neither button is a default one and neither number is IDOK or IDCANCEL, so Enter can only give
// the number of the button that has the focus.
const DLGITEMTEMPLATE twoButtonItems[] = {
    {"BUTTON", "&First", 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 4, 4, 40, 8},
    {"BUTTON", "&Second", 11, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 16, 40, 8},
};
const DLGTEMPLATE twoButtonTemplate{WS_CAPTION | DS_MODALFRAME, 0, 0, 60, 32, "Two", twoButtonItems, 2};

BOOL FocusSecondProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetFocus(GetDlgItem(hDlg, 11));
        // FALSE says that the procedure has set the focus itself. With TRUE the dialog would put
        // it on the first tab stop, item 10, and undo the SetFocus above.
        return FALSE;
    }
    if (message == WM_COMMAND) EndDialog(hDlg, (int)wParam);
    return message == WM_COMMAND;
}

// The counterpart of FocusSecondProc: it leaves the focus to the dialog, and ends with the number
// of whichever button was pressed.
BOOL DefaultFocusProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) EndDialog(hDlg, (int)wParam);
    return message == WM_COMMAND;
}

TEST_F(DialogBoxTest, InitialisationAnswerDecidesTheFirstFocus) {
    struct Case {
        DLGPROC proc;
        int focused;
    };
    for (Case c : {Case{DefaultFocusProc, 10}, Case{FocusSecondProc, 11}}) {
        HeadlessSession s(100, 30);
        HWND owner = MakeOwner();
        int focused = 0;
        s.Then([&] { focused = GetDlgCtrlID(GetFocus()); });
        s.Key(VK_RETURN);  // presses the focused push button
        int result = 0;
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBoxIndirect(1, &twoButtonTemplate, owner, c.proc); }));
        EXPECT_EQ(focused, c.focused);
        EXPECT_EQ(result, c.focused);
    }
}

TEST_F(DialogBoxTest, AQuitTakenInItsLoopEndsItAndIsPostedAgain) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    s.Then([] { PostQuitMessage(3); });
    // Neither a result the dialog gives nor the expected 0, so a call that never set it would be
    // noticed.
    int result = -5;
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBoxIndirect(1, &aboutTemplate, owner, AboutProc); }));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg{};
    // The dialog's loop took the WM_QUIT out of the queue to end itself. It has to post it again
    // with the same exit code, or the program's main loop would never learn that it should stop.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(DialogBoxTest, StaysOnATinyOrResizedScreen) {
    struct Case {
        int cols, rows;
        int toCols, toRows;
    };
    for (Case c : {Case{1, 1, 1, 1}, Case{100, 30, 20, 5}, Case{20, 5, 120, 40}, Case{100, 30, 1, 1}}) {
        HeadlessSession s(c.cols, c.rows);
        HWND owner = MakeOwner();
        RECT cells{};
        s.Resize(c.toCols, c.toRows);
        s.Then([&] { cells = CellRect(GetActiveWindow()); });
        // With a single tab stop Tab leaves the focus on OK, and the click in the corner must not
        // end the dialog either, so the Enter still gives IDOK.
        s.Key(VK_TAB);
        s.Click(0, 0);
        s.Key(VK_RETURN);
        int result = 0;
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBoxIndirect(1, &aboutTemplate, owner, AboutProc); }));
        EXPECT_EQ(result, 100 + IDOK);
        EXPECT_GE(cells.left, 0);
        EXPECT_GE(cells.top, 0);
        // Where it fits, it is at its place on the new screen.
        if (c.toCols >= 8 + 38) {
            EXPECT_EQ(cells.left, 8);
        }
        // The limits are place plus size: 8 + 38 = 46 columns and 5 + 12 = 17 rows. Of the cases
        // only the screen that grows to 120 x 40 reaches them; the others check just that the top
        // left corner stays on the screen.
        if (c.toRows >= 5 + 12) {
            EXPECT_EQ(cells.top, 5);
        }
    }
}

// A dialog procedure is a plain function that captures nothing, so the test hands it the brush
// through this static. The test creates the brush and deletes it.
HBRUSH& DialogBrush() {
    static HBRUSH brush = 0;
    return brush;
}

// Paints the dialog and its labels (not its buttons) in its own colour.
BOOL ColouringProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLOR) {
        int kind = HIWORD(lParam);
        // The high word of lParam tells what is about to be drawn, and wParam is its device
        // context. FALSE leaves the usual colours, which is why the button keeps its own.
        if (kind != CTLCOLOR_DLG && kind != CTLCOLOR_STATIC) return FALSE;
        // The brush returned fills the area, but the cells behind the text take the background
        // colour of the device context, so both have to be set to the same green.
        SetBkColor((HDC)wParam, RGB(0, 128, 0));
        return (BOOL)DialogBrush();
    }
    return AboutProc(hDlg, message, wParam, lParam);
}

TEST_F(DialogBoxTest, TheProcedureMayColourTheBackgroundAndLabels) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    DialogBrush() = CreateSolidBrush(RGB(0, 128, 0));
    COLORREF blank = 0, label = 0, button = 0;
    s.Then([&] {
        RECT r = CellRect(GetActiveWindow());
        // The first client row is free, as the first label stands one row lower. For the button,
        // the cell before its text is read: it is column 14, still inside the button, whose text
        // starts at 15.
        blank = s.Background(r.left + 2, r.top + 1);
        Cell zorn = Find(s, "zornPAD");
        label = s.Background(zorn.col, zorn.row);
        Cell ok = Find(s, "[ OK ]");
        button = s.Background(ok.col - 1, ok.row);
    });
    s.Key(VK_RETURN);
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { DialogBoxIndirect(1, &aboutTemplate, owner, ColouringProc); }));
    // Only after the dialog has ended, as every repaint while it is up asks for the brush again.
    DeleteObject(DialogBrush());
    EXPECT_EQ(blank, RGB(0, 128, 0));
    EXPECT_EQ(label, RGB(0, 128, 0));
    EXPECT_EQ(button, GetSysColor(COLOR_BTNFACE));
}

}  // namespace
