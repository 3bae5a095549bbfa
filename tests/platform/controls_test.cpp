/*
 * Exercises the list model, the control text functions and the STATIC, BUTTON, LISTBOX and
 * COMBOBOX window classes on a headless screen. A control test builds a parent and its controls
 * inside a HeadlessSession, queues keys, clicks and Then callbacks, and runs them with Pump.
 * Callbacks copy screen rows or colours into locals at their place in the queue, and the
 * expectations on those locals come after Pump. Messages sent with SendMessage act at once, so
 * they need no Pump. Notifications to the parent are read back from Commands(), which the fixtures
 * clear before a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/controls/control_text.h"
#include "platform/controls/string_list.h"
#include "platform/frontend/headless/headless.h"
#include "platform/frontend/tty/tty_color.h"
#include "tests/platform/dialog_test_support.h"

namespace {

using namespace dlgtest;
using platform::HeadlessSession;
using platform::StringList;

// ---------------------------------------------------------------- the list model

std::vector<std::string> Items(const StringList& list) {
    // Copies the items out in index order, so that one comparison covers both the content and the
    // order.
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.Text(i));
    return items;
}

TEST(StringList, SortedListsKeepCaseBlindOrder) {
    // True asks for a sorted list. Equal texts keep the order in which they were added: "Apple"
    // came before "apple" and stays ahead of it, and the empty string sorts first.
    StringList list(true);
    for (const char* s : {"pear", "Apple", "banana", "apple", "Cherry", ""}) list.Add(s);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"", "Apple", "apple", "banana", "Cherry", "pear"}));
    StringList plain;
    EXPECT_EQ(plain.Add("b"), 0);
    EXPECT_EQ(plain.Add("a"), 1);
    EXPECT_EQ(plain.Insert(0, "c"), 0);
    // An insert at the count is an append: with three items, index 3 is accepted. Index 9 of four
    // items is refused with -1 and leaves the list as it was.
    EXPECT_EQ(plain.Insert(3, "d"), 3);
    EXPECT_EQ(plain.Insert(9, "e"), -1);
    EXPECT_EQ(Items(plain), (std::vector<std::string>{"c", "b", "a", "d"}));
}

TEST(StringList, TheSelectionFollowsItsItem) {
    struct Case {
        const char* what;
        int selectBefore;
        bool insert;
        int at;
        int selectionAfter;
    };
    // The selection belongs to an item, not to an index. With "b" selected at 1, an insert at 0
    // moves it to 2, while an insert at 2 or at the end (-1) leaves it at 1. Deleting the selected
    // item leaves no selection, and a delete at the bad index 7 changes nothing.
    const Case cases[] = {
        {"insert before", 1, true, 0, 2},  {"insert after", 1, true, 2, 1},  {"insert at the end", 1, true, -1, 1},
        {"delete before", 2, false, 0, 1}, {"delete it", 1, false, 1, -1},   {"delete after", 1, false, 2, 1},
        {"bad delete", 1, false, 7, 1},    {"nothing selected", -1, true, 0, -1},
    };
    for (const Case& c : cases) {
        StringList list;
        for (const char* s : {"a", "b", "c"}) list.Add(s);
        list.Select(c.selectBefore);
        if (c.insert) list.Insert(c.at, "new");
        else list.Delete(c.at);
        EXPECT_EQ(list.Selection(), c.selectionAfter) << c.what;
    }
    StringList list;
    list.Add("a");
    // An index past the end is not clamped to the last item: the list is left with nothing
    // selected.
    list.Select(5);
    EXPECT_EQ(list.Selection(), -1);
    list.Select(0);
    list.Clear();
    EXPECT_EQ(list.Selection(), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, FindsGoRoundFromAfterTheStart) {
    StringList list;
    for (const char* s : {"Courier", "Fixedsys", "courier new", "Terminal", "Term"}) list.Add(s);
    struct Case {
        // The search begins at the item after this index and wraps, so the item at the index
        // itself is looked at last.
        int after;
        const char* text;
        bool exact;
        int found;
    };
    // Starting after 2, "cour" passes items 3 and 4 and comes round to 0. Exact "TERM" skips
    // "Terminal" and finds "Term" at 4, as a prefix is not enough. Empty text matches whichever
    // item comes next, so after 3 it gives 4. Starts outside the list, such as 99 and -7, search
    // from the top.
    const Case cases[] = {
        {-1, "cour", false, 0}, {0, "cour", false, 2}, {2, "cour", false, 0}, {-1, "TERM", true, 4},
        {-1, "term", false, 3}, {-1, "x", false, -1},  {-1, "", false, 0},    {3, "", false, 4},
        {99, "f", false, 1},    {-7, "t", false, 3},   {-1, "Courier n", true, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(list.Find(c.after, c.text, c.exact), c.found) << c.text << " " << c.after;
    // The first-character search wraps and ignores case in the same way: from 0, 'C' finds
    // "courier new" at 2, and from 2 it comes back to 0.
    EXPECT_EQ(list.FindByFirstChar(-1, 'c'), 0);
    EXPECT_EQ(list.FindByFirstChar(0, 'C'), 2);
    EXPECT_EQ(list.FindByFirstChar(2, 'c'), 0);
    EXPECT_EQ(list.FindByFirstChar(0, 'z'), -1);
    // Empty text matches any item, but an empty list has none to return.
    EXPECT_EQ(StringList().Find(-1, "", false), -1);
}

TEST(StringList, AnItemStartingWithAnInvalidByteMatchesNoTypedCharacter) {
    StringList list;
    list.Add("\xC1\x81pple");  // an overlong form of 'A'
    list.Add("\xC3\xA9t\xC3\xA9");
    list.Add("\xE9t\xE9");  // Latin-1 bytes, not UTF-8
    EXPECT_EQ(list.FindByFirstChar(-1, 'a'), -1);
    // The argument is a character code, not a byte. 0xE9 is é, which item 1 spells as the two
    // bytes C3 A9. Item 2 starts with the raw byte E9 and must not match.
    EXPECT_EQ(list.FindByFirstChar(-1, 0xE9), 1);
    // Starting after item 1, the search passes the invalid item 2 and wraps all the way back to
    // item 1.
    EXPECT_EQ(list.FindByFirstChar(1, 0xE9), 1);
}

// ---------------------------------------------------------------- text

TEST(ControlText, MnemonicsAreTheLetterAfterASingleAmpersand) {
    struct Case {
        const char* text;
        // A character code, or 0 where the text has no mnemonic.
        uint32_t mnemonic;
    };
    // A doubled ampersand is a literal one, so in "A&&&B" the first two are used up and the third
    // marks B. ASCII letters come back in lower case, but Ü stays 0xDC and is not folded to 0xFC.
    // An ampersand at the end marks nothing.
    const Case cases[] = {{"&Yes", 'y'}, {"Fi&nd", 'n'}, {"A&&B", 0},      {"A&&&B", 'b'},  {"End&", 0},
                          {"", 0},       {"none", 0},    {"&9 lives", '9'}, {"&über", 0xFC}, {"&Über", 0xDC},
                          // a byte outside valid UTF-8 marks nothing, not the letter an overlong form spells
                          {"&\xC1\x81pple", 0}, {"&\xED\xA0\x80", 0}, {"&\xC3", 0}};
    for (const Case& c : cases) EXPECT_EQ(platform::MnemonicOf(c.text), c.mnemonic) << c.text;
    EXPECT_EQ(platform::MnemonicOf(nullptr), 0u);
}

TEST(ControlText, WrapsAtSpacesAndCutsLongWords) {
    // WrapText measures with a device context, so a session and a window have to exist even though
    // nothing is drawn here.
    HeadlessSession s(100, 30);
    HWND parent = MakeParent();
    HDC hdc = GetDC(parent);
    struct Case {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    };
    // At width 3 "three" does not fit on any line and is cut into "thr" and "ee". Spaces at a
    // break are dropped, "\r\n" counts as one break, and an empty line is kept. Width is counted
    // in characters, not bytes: "äöü" fills three columns with six bytes. Width 0 still puts one
    // character on each line, so wrapping always comes to an end.
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 3, {"one", "two", "thr", "ee"}},
        {"a\nb\r\n\nc", 10, {"a", "b", "", "c"}},
        {"spaces    between", 8, {"spaces", "between"}},
        {"", 5, {""}},
        {"äöü äöü", 3, {"äöü", "äöü"}},
        {"abc", 0, {"a", "b", "c"}},
    };
    // WrapText takes its width in pixels, so the column count is scaled by the cell width.
    for (const Case& c : cases)
        EXPECT_EQ(platform::WrapText(hdc, c.text, c.columns * platform::CellFrontEnd::CellWidth), c.lines) << c.text;
    ReleaseDC(parent, hdc);
}

// ---------------------------------------------------------------- STATIC

TEST(StaticControl, AlignsItsTextAndShowsTheMnemonicWithoutItsAmpersand) {
    HeadlessSession s(60, 20);
    HWND parent = MakeParent();
    RECT client;
    GetClientRect(parent, &client);
    // The numbers after the style are the control's id, then its column, row, width and height in
    // cells within the parent. The expected positions below are worked out from these.
    MakeControl(parent, "STATIC", "&Left", SS_LEFT, 1, 10, 2, 20, 1);
    MakeControl(parent, "STATIC", "Middle", SS_CENTER, 2, 10, 3, 20, 1);
    MakeControl(parent, "STATIC", "Right", SS_RIGHT, 3, 10, 4, 20, 1);
    MakeControl(parent, "STATIC", "A&&B", SS_LEFT, 4, 10, 5, 20, 1);
    MakeControl(parent, "STATIC", "&raw", SS_LEFT | SS_NOPREFIX, 5, 10, 6, 20, 1);
    MakeControl(parent, "STATIC", "wrapped words here", SS_LEFT, 6, 10, 7, 8, 3);
    HWND grey = MakeControl(parent, "STATIC", "Grey", SS_LEFT, 7, 10, 10, 8, 1);
    EnableWindow(grey, FALSE);
    std::vector<std::string> screen;
    COLORREF greyFg = 0, plainFg = 0;
    // The rows and both colours are taken in one callback, so they describe the same painted
    // screen.
    s.Then([&] {
        screen = s.Screen();
        Cell g = Find(s, "Grey");
        greyFg = s.Foreground(g.col, g.row);
        Cell l = Find(s, "Left");
        plainFg = s.Foreground(l.col, l.row);
    });
    s.Pump();
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    // Turns the parent's client origin from pixels into cells of 8 by 16, then adds the column 10
    // shared by these controls.
    int left = origin.x / 8 + 10, top = origin.y / 16;
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 2], "Left"), left);
    // Centred: 20 columns less 6 for "Middle" leaves 14, half of it on the left, which is 7.
    // "Right" has 5 letters, so right alignment starts it at 20 - 5 = 15.
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 3], "Middle"), left + 7);
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 4], "Right"), left + 15);
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 5], "A&B "), left);
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 6], "&raw"), left);
    // The text is wrapped to a width of 8, one word to a row, which uses all three rows of the
    // control.
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 7], "wrapped"), left);
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 8], "words"), left);
    EXPECT_EQ(ColumnOf(screen[(size_t)top + 9], "here"), left);
    EXPECT_EQ(greyFg, GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(plainFg, GetSysColor(COLOR_BTNTEXT));
}

TEST(StaticControl, NewTextIsShown) {
    HeadlessSession s(60, 20);
    HWND parent = MakeParent();
    HWND label = MakeControl(parent, "STATIC", "before", SS_LEFT, 1, 2, 2, 20, 1);
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    bool before = false, after = false, old = true;
    // The text is changed inside the queue, after the first look at the screen. The second
    // callback then sees whether the change was repainted, with the old word gone as well as the
    // new one present.
    s.Then([&] {
        before = s.ScreenContains("before");
        SetWindowText(label, "after");
    });
    s.Then([&] {
        after = s.ScreenContains("after");
        old = s.ScreenContains("before");
    });
    s.Pump();
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
    EXPECT_FALSE(old);
}

// ---------------------------------------------------------------- BUTTON

class ButtonTest : public ::testing::Test {
  protected:
    // Commands() outlives a single test, so notifications left by an earlier one have to go first.
    void SetUp() override { Commands().clear(); }
    // Members are initialised in the order they are declared, so the session must stay first and
    // the parent ahead of its controls.
    HeadlessSession s{80, 24};
    HWND parent = MakeParent();
    HWND push = MakeControl(parent, "BUTTON", "&Push", BS_PUSHBUTTON, 1, 2, 2, 12, 1);
    HWND check = MakeControl(parent, "BUTTON", "&Check", BS_AUTOCHECKBOX, 2, 2, 4, 12, 1);
    HWND manual = MakeControl(parent, "BUTTON", "&Manual", BS_CHECKBOX, 3, 2, 5, 12, 1);
    // WS_GROUP starts a new radio group. A and B form one, and C, which has the style too, starts
    // another.
    HWND radioA = MakeControl(parent, "BUTTON", "Radio &A", BS_AUTORADIOBUTTON | WS_GROUP, 4, 2, 7, 12, 1);
    HWND radioB = MakeControl(parent, "BUTTON", "Radio &B", BS_AUTORADIOBUTTON, 5, 2, 8, 12, 1);
    HWND radioC = MakeControl(parent, "BUTTON", "Radio &C", BS_AUTORADIOBUTTON | WS_GROUP, 6, 2, 9, 12, 1);
    HWND group = MakeControl(parent, "BUTTON", "Group", BS_GROUPBOX, 7, 30, 2, 20, 6);

    // A click point inside the control: one column in from its left edge, on its top row.
    Cell CellOf(HWND hwnd) {
        RECT r = CellRect(hwnd);
        return Cell{r.left + 1, r.top};
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const Command& c : Commands()) ids.push_back(c.id);
        return ids;
    }
};

TEST_F(ButtonTest, AClickTellsTheParentWithTheButtonsHandle) {
    Cell c = CellOf(push);
    s.Click(c.col, c.row);
    s.Pump();
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].id, 1);
    EXPECT_EQ(Commands()[0].control, push);
    EXPECT_EQ(Commands()[0].code, BN_CLICKED);
    // Besides notifying the parent, the click gives the button the focus.
    EXPECT_EQ(GetFocus(), push);
}

TEST_F(ButtonTest, ReleasingOutsideIsNoClick) {
    Cell c = CellOf(push);
    // The release is five rows down, at row 7, which is where Radio A sits. Neither the button
    // that was pressed nor the one under the release may report a click.
    s.Drag(c.col, c.row, c.col, c.row + 5);
    s.Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ButtonTest, ChecksAndRadioButtons) {
    struct Case {
        const char* what;
        std::vector<HWND> clicks;
        std::vector<UINT> checks;  // check, manual, A, B, C
    };
    // Only the automatic styles change their own check: "Manual" reports its click and stays
    // unchecked. Checking B clears A, but checking C leaves A alone because C belongs to another
    // group.
    const Case cases[] = {
        {"auto check box toggles", {check}, {1, 0, 0, 0, 0}},
        {"and back", {check, check}, {0, 0, 0, 0, 0}},
        {"a plain check box only tells", {manual}, {0, 0, 0, 0, 0}},
        {"a radio button checks itself", {radioA}, {0, 0, 1, 0, 0}},
        {"and clears its group", {radioA, radioB}, {0, 0, 0, 1, 0}},
        {"not other groups", {radioA, radioC}, {0, 0, 1, 0, 1}},
        {"clicked again stays checked", {radioB, radioB}, {0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        // The cases share the fixture's buttons, so checks are cleared between them. Commands are
        // cleared after that, so that the count below holds nothing but this case's clicks.
        for (HWND h : {check, manual, radioA, radioB, radioC}) SendMessage(h, BM_SETCHECK, 0, 0);
        Commands().clear();
        for (HWND h : c.clicks) {
            Cell at = CellOf(h);
            s.Click(at.col, at.row);
        }
        s.Pump();
        std::vector<UINT> checks;
        for (HWND h : {check, manual, radioA, radioB, radioC}) checks.push_back((UINT)SendMessage(h, BM_GETCHECK, 0, 0));
        EXPECT_EQ(checks, c.checks) << c.what;
        // One command per click, even when nothing changes, as with a radio button that is already
        // checked, or when two clicks follow on the same cell.
        EXPECT_EQ(Commands().size(), c.clicks.size()) << c.what;
    }
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButton) {
    SetFocus(check);
    s.Key(VK_SPACE);
    s.Key('X');
    s.Key(VK_RETURN);
    s.Pump();
    // The single id 2 shows that Space clicked the check box and that neither 'X' nor Enter did.
    EXPECT_EQ(Ids(), std::vector<int>{2});
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
}

TEST_F(ButtonTest, ADisabledButtonIsGreyAndDeaf) {
    EnableWindow(check, FALSE);
    Cell c = CellOf(check);
    s.Click(c.col, c.row);
    COLORREF fg = 0;
    s.Then([&] {
        Cell label = Find(s, "Check");
        fg = s.Foreground(label.col, label.row);
    });
    s.Pump();
    // Sent straight to the control, so this key reaches it whatever the focus is. The disabled
    // button itself has to ignore it.
    SendMessage(check, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(fg, GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(ButtonTest, LooksAndDialogCodes) {
    SendMessage(check, BM_SETCHECK, 1, 0);
    SendMessage(radioB, BM_SETCHECK, 1, 0);
    SendMessage(push, BM_SETCHECK, 1, 0);  // push buttons have no check
    std::vector<std::string> screen;
    s.Then([&] { screen = s.Screen(); });
    SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    std::vector<std::string> after;
    s.Then([&] { after = s.Screen(); });
    s.Pump();
    std::string all, allAfter;
    // Joins the rows so that one search covers the whole screen and a failure can print it.
    for (const std::string& r : screen) all += r + "\n";
    for (const std::string& r : after) allAfter += r + "\n";
    EXPECT_NE(all.find("[X] Check"), std::string::npos) << all;
    EXPECT_NE(all.find("[ ] Manual"), std::string::npos);
    EXPECT_NE(all.find("( ) Radio A"), std::string::npos);
    EXPECT_NE(all.find("(•) Radio B"), std::string::npos);
    EXPECT_NE(all.find("Group"), std::string::npos);
    EXPECT_NE(all.find("┌"), std::string::npos);
    EXPECT_NE(allAfter.find("[ Push ]"), std::string::npos) << allAfter;
    // The check set on the push button above was ignored, so it reads back as 0.
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0);
    // The dialog code follows the current style: the default style reports DLGC_DEFPUSHBUTTON, and
    // going back to BS_PUSHBUTTON turns it into DLGC_UNDEFPUSHBUTTON. A group box is a BUTTON by
    // class but answers as a static.
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessage(push, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(radioA, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(SendMessage(check, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

// ---------------------------------------------------------------- LISTBOX

class ListBoxTest : public ::testing::Test {
  protected:
    // Fills the list with "aitem0" to "titem19". The first letters all differ, so a typed letter
    // has one possible match. Twenty items in five visible rows make 15 the highest top index,
    // which many expectations below rely on.
    void SetUp() override {
        Commands().clear();
        for (int i = 0; i < 20; ++i) {
            std::string item = std::string(1, (char)('a' + i)) + "item" + std::to_string(i);
            SendMessage(list, LB_ADDSTRING, 0, (LPARAM)item.c_str());
        }
        SetFocus(list);
    }
    HeadlessSession s{80, 24};
    HWND parent = MakeParent();
    HWND list = MakeControl(parent, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL, 9, 4, 4, 20, 5);

    int Sel() { return (int)SendMessage(list, LB_GETCURSEL, 0, 0); }
    int Top() { return (int)SendMessage(list, LB_GETTOPINDEX, 0, 0); }
    // Keeps selection changes and double clicks and drops other notifications, so tests can
    // compare exact sequences.
    std::vector<int> Codes() {
        std::vector<int> codes;
        for (const Command& c : Commands())
            if (c.code == LBN_SELCHANGE || c.code == LBN_DBLCLK) codes.push_back(c.code);
        return codes;
    }
};

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollIt) {
    struct Case {
        const char* what;
        // A virtual key and a character. Where the character is not 0, it is sent as VK_PACKET and
        // the key is ignored.
        std::vector<std::pair<UINT, uint32_t>> keys;
        int sel;
        int top;
    };
    // A page is the five rows less one: from 0, Page Down goes to 4, still visible with top 0, and
    // again to 8, which scrolls the top to 8 - 4 = 4. Typing 'k' selects item 10 and scrolls just
    // far enough, to 6. The second 'c' finds no other match and wraps to the same item.
    const Case cases[] = {
        {"Down from nothing is the first", {{VK_DOWN, 0}}, 0, 0},
        {"Up from nothing is the first", {{VK_UP, 0}}, 0, 0},
        {"End", {{VK_END, 0}}, 19, 15},
        {"End then Home", {{VK_END, 0}, {VK_HOME, 0}}, 0, 0},
        {"Page Down moves a page less one", {{VK_HOME, 0}, {VK_NEXT, 0}}, 4, 0},
        {"twice scrolls", {{VK_HOME, 0}, {VK_NEXT, 0}, {VK_NEXT, 0}}, 8, 4},
        {"Page Up stops at the top", {{VK_DOWN, 0}, {VK_PRIOR, 0}}, 0, 0},
        {"Down at the end stays", {{VK_END, 0}, {VK_DOWN, 0}}, 19, 15},
        {"a typed letter finds the next item", {{0, 'k'}}, 10, 6},
        {"the same letter goes round", {{0, 'c'}, {0, 'c'}}, 2, 0},
        {"a letter with no item", {{VK_DOWN, 0}, {0, 'z'}}, 0, 0},
    };
    for (const Case& c : cases) {
        // All cases use one list, so both the selection and the scroll position are put back
        // before the keys.
        SendMessage(list, LB_SETCURSEL, (WPARAM)-1, 0);
        SendMessage(list, LB_SETTOPINDEX, 0, 0);
        for (auto [vk, ch] : c.keys) {
            if (ch) s.Key(VK_PACKET, 0, ch);
            else s.Key(vk);
        }
        s.Pump();
        EXPECT_EQ(Sel(), c.sel) << c.what;
        EXPECT_EQ(Top(), c.top) << c.what;
        // The scroll bar has to follow the top index, however the list came to scroll.
        EXPECT_EQ(GetScrollPos(list, SB_VERT), c.top) << c.what;
    }
}

TEST_F(ListBoxTest, UserChangesAreNotifiedProgramChangesAreNot) {
    // Selecting by message sends no notification. Down then moves to 4 and Home to 0, which makes
    // the two expected changes, and the second Home has nothing to change.
    SendMessage(list, LB_SETCURSEL, 3, 0);
    s.Key(VK_DOWN);
    s.Key(VK_HOME);
    s.Key(VK_HOME);  // no change
    s.Pump();
    EXPECT_EQ(Codes(), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
    for (const Command& c : Commands()) {
        EXPECT_EQ(c.id, 9);
        EXPECT_EQ(c.control, list);
    }
}

TEST_F(ListBoxTest, ClicksSelectAndDoubleClicksTellTheParent) {
    RECT r = CellRect(list);
    s.Click(r.left + 1, r.top + 2);
    s.Then([&] { EXPECT_EQ(Sel(), 2); });
    s.DoubleClick(r.left + 1, r.top + 4);
    s.Click(r.left + 1, r.top + 20);  // below the list: nothing
    s.Pump();
    EXPECT_EQ(Sel(), 4);
    // The first click gives one selection change. The double click gives another as it selects
    // item 4, followed by the double-click notification.
    EXPECT_EQ(Codes(), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBoxTest, TheWheelAndTheScrollBarScroll) {
    RECT r = CellRect(list);
    // A notch of -1 scrolls down three items. Nine more would reach 30, and the list stops at 15.
    s.Wheel(r.left + 1, r.top + 1, -1);
    s.Then([&] { EXPECT_EQ(Top(), 3); });
    s.Wheel(r.left + 1, r.top + 1, -9);
    s.Then([&] { EXPECT_EQ(Top(), 15); });
    s.Pump();
    SendMessage(list, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(Top(), 14);
    SendMessage(list, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Top(), 0);
    // The thumb position travels in the low word of lParam, with the scroll code alone in wParam.
    SendMessage(list, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(7, 0));
    EXPECT_EQ(Top(), 7);
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Top(), 15);
    // Neither the wheel nor the scroll messages select anything.
    EXPECT_EQ(Sel(), -1);
}

TEST_F(ListBoxTest, ShowsItsItemsAndTheSelection) {
    SendMessage(list, LB_SETCURSEL, 1, 0);
    std::vector<std::string> screen;
    COLORREF selBg = 0, otherBg = 0;
    s.Then([&] {
        screen = s.Screen();
        Cell sel = Find(s, "bitem1");
        Cell other = Find(s, "citem2");
        selBg = s.Background(sel.col, sel.row);
        otherBg = s.Background(other.col, other.row);
    });
    s.Pump();
    RECT r = CellRect(list);
    for (int i = 0; i < 5; ++i) {
        std::string item = std::string(1, (char)('a' + i)) + "item" + std::to_string(i);
        // Item i is on row i of the control, starting at its very first column.
        EXPECT_EQ(ColumnOf(screen[(size_t)(r.top + i)], item), r.left) << item;
    }
    // Five rows show items 0 to 4, so the sixth must not be drawn below the list.
    EXPECT_EQ(Find(s, "fitem5").row, -1);
    EXPECT_EQ(selBg, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(otherBg, GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxTest, WithoutTheFocusTheSelectionShowsInEveryTerminal) {
    SendMessage(list, LB_SETCURSEL, 1, 0);
    HWND other = MakeControl(parent, "BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP, IDOK, 40, 4, 8, 1);
    // Moves the focus away from the list, which SetUp had given it. The selection is then drawn in
    // its unfocused colours.
    SetFocus(other);
    COLORREF selFg = 0, selBg = 0, otherFg = 0, otherBg = 0;
    s.Then([&] {
        Cell sel = Find(s, "bitem1");
        Cell rest = Find(s, "citem2");
        selFg = s.Foreground(sel.col, sel.row);
        selBg = s.Background(sel.col, sel.row);
        otherFg = s.Foreground(rest.col, rest.row);
        otherBg = s.Background(rest.col, rest.row);
    });
    s.Pump();
    EXPECT_NE(selBg, GetSysColor(COLOR_HIGHLIGHT));  // not taken for the focus
    using platform::ColorDepth;
    // Different RGB values can fall on the same terminal colour when the depth is low. The
    // selected and the ordinary row are therefore compared after conversion at each of these
    // depths, and a difference in either text or background is enough.
    for (ColorDepth depth : {ColorDepth::Ansi8, ColorDepth::Ansi16, ColorDepth::Xterm256, ColorDepth::Direct}) {
        using platform::TerminalColor;
        bool differs = TerminalColor(selFg, depth) != TerminalColor(otherFg, depth) ||
                       TerminalColor(selBg, depth) != TerminalColor(otherBg, depth);
        EXPECT_TRUE(differs) << (int)depth;
    }
}

TEST(ListBox, Messages) {
    HeadlessSession s(80, 24);
    HWND parent = MakeParent();
    HWND list = MakeControl(parent, "LISTBOX", "", LBS_SORT, 9, 4, 4, 20, 5);
    // LB_ADDSTRING returns the index where sorting put the item: "apple" goes ahead of "pear" at 0
    // and "fig" between them at 1.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "pear"), 0);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "apple"), 0);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "fig"), 1);
    // As an insert position, -1 means the end of the list. Index 9 is beyond the four items and is
    // an error, so the count stays at 4.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, (WPARAM)-1, (LPARAM) "zz unsorted"), 3);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, (LPARAM) "beyond"), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
    char buffer[32];
    // The result is the text's length without the terminating zero, so "fig" gives 3.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 1, (LPARAM)buffer), 3);
    EXPECT_STREQ(buffer, "fig");
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 3, 0), 11);
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 4, (LPARAM)buffer), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, (WPARAM)-1, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    // A failed selection also clears the old one: item 2 was selected, and afterwards there is
    // none.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 4, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, (WPARAM)-1, (LPARAM) "F"), 1);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "PEAR"), 2);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, (WPARAM)-1, (LPARAM) "q"), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, (WPARAM)-1, (LPARAM) "zz"), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 77), 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 77);
    // Returns the number of items left. The item data moves with its item, so 77 is now at index
    // 0, and the selection goes from 3 to 2.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), 77);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_RESETCONTENT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
    s.Key(VK_DOWN);
    s.Key(VK_END);
    s.Pump();  // an empty list takes keys without harm
}

// ---------------------------------------------------------------- COMBOBOX

class ComboBoxTest : public ::testing::Test {
  protected:
    // Starts each test closed, with "Blue" selected at 1 and the focus on the combo box. The
    // second clear comes last, so that notifications caused by this preparation are not counted.
    void SetUp() override {
        Commands().clear();
        for (const char* item : {"Black", "Blue", "Green", "Red", "White", "Yellow"})
            SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)item);
        SendMessage(combo, CB_SETCURSEL, 1, 0);
        SetFocus(combo);
        Commands().clear();
    }
    HeadlessSession s{80, 24};
    HWND parent = MakeParent();
    HWND combo = MakeControl(parent, "COMBOBOX", "", CBS_DROPDOWNLIST, 8, 4, 3, 16, 4);

    int Sel() { return (int)SendMessage(combo, CB_GETCURSEL, 0, 0); }
    bool Dropped() { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // Returns the notifications with this one code. The tests mostly need how many there were.
    std::vector<int> Codes(int code) {
        std::vector<int> codes;
        for (const Command& c : Commands())
            if (c.code == code) codes.push_back(c.code);
        return codes;
    }
};

TEST_F(ComboBoxTest, IsOneLineHighAndShowsTheSelection) {
    RECT r = CellRect(combo);
    // The control is created four rows high, but its window covers just the field. The other three
    // rows are for the list that drops down.
    EXPECT_EQ(r.bottom - r.top, 1);
    EXPECT_EQ(r.right - r.left, 16);
    std::vector<std::string> screen;
    s.Then([&] { screen = s.Screen(); });
    s.Pump();
    EXPECT_EQ(ColumnOf(screen[(size_t)r.top], "Blue"), r.left);
    EXPECT_EQ(ColumnOf(screen[(size_t)r.top], "▼"), r.right - 1);
    char text[16];
    // The window text of the combo box is the text of the selected item.
    EXPECT_EQ(GetWindowText(combo, text, sizeof text), 4);
    EXPECT_STREQ(text, "Blue");
}

TEST(ComboBox, ShowsOneArrowWhateverScrollBarsItsStyleAsksFor) {
    for (DWORD bars : {0ul, (unsigned long)WS_VSCROLL, (unsigned long)(WS_VSCROLL | WS_HSCROLL)}) {
        SCOPED_TRACE(bars);
        HeadlessSession s{80, 24};
        HWND parent = MakeParent();
        HWND combo = MakeControl(parent, "COMBOBOX", "", CBS_DROPDOWNLIST | bars, 8, 4, 3, 16, 4);
        // Twelve items are more than the list can show at once. The temporary string lives until
        // SendMessage returns, which is long enough for the call.
        for (int i = 0; i < 12; ++i) SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)("item" + std::to_string(i)).c_str());
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        std::vector<std::string> screen;
        s.Then([&] { screen = s.Screen(); });
        s.Pump();
        RECT r = CellRect(combo);
        const std::string& row = screen[(size_t)r.top];
        EXPECT_EQ(ColumnOf(row, "▼"), r.right - 1) << row;
        // An up arrow on the field's row would mean that the scroll bar style had drawn a bar on
        // the field itself.
        EXPECT_EQ(row.find("▲"), std::string::npos) << row;
        EXPECT_EQ(CellRect(combo).right - CellRect(combo).left, 16);
    }
}

TEST_F(ComboBoxTest, UpAndDownChangeTheSelectionInPlace) {
    s.Key(VK_DOWN);
    s.Key(VK_DOWN);
    s.Key(VK_UP);
    s.Key(VK_HOME);
    s.Key(VK_HOME);
    s.Key(VK_PACKET, 0, 'w');
    s.Pump();
    EXPECT_EQ(Sel(), 4);
    // From 1 the selection goes to 2, 3, 2 and 0, the second Home changes nothing, and 'w' finds
    // "White" at 4. That makes five changes from six keys.
    EXPECT_EQ(Codes(CBN_SELCHANGE).size(), 5u);
    EXPECT_FALSE(Dropped());
}

TEST_F(ComboBoxTest, TheListDropsDownBelowAndTakesTheKeys) {
    struct Case {
        const char* what;
        // A virtual key and its modifier flags.
        std::vector<std::pair<UINT, UINT>> keys;
        int sel;
        size_t changes;
    };
    // Moves inside the open list are not reported one by one: F4, Down, Down, F4 goes from 1 to 3
    // with a single change sent. Esc puts back item 1 and sends none.
    const Case cases[] = {
        {"Alt+Down, Down, Enter", {{VK_DOWN, KMOD_ALT}, {VK_DOWN, 0}, {VK_RETURN, 0}}, 2, 1},
        {"F4 opens and closes", {{VK_F4, 0}, {VK_DOWN, 0}, {VK_DOWN, 0}, {VK_F4, 0}}, 3, 1},
        {"Esc keeps the old one", {{VK_DOWN, KMOD_ALT}, {VK_DOWN, 0}, {VK_ESCAPE, 0}}, 1, 0},
        {"Alt+Up takes it", {{VK_DOWN, KMOD_ALT}, {VK_END, 0}, {VK_UP, KMOD_ALT}}, 5, 1},
    };
    for (const Case& c : cases) {
        SendMessage(combo, CB_SETCURSEL, 1, 0);
        Commands().clear();
        bool dropped = false;
        HWND active = 0;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            s.Key(c.keys[i].first, c.keys[i].second);
            // The first key opens the list and the last one closes it, so the open state has to be
            // read right after the first.
            if (i == 0) {
                s.Then([&] {
                    dropped = Dropped();
                    active = GetActiveWindow();
                });
            }
        }
        s.Pump();
        EXPECT_TRUE(dropped) << c.what;
        // The dropped list must not take activation from the parent, or the dialog would look
        // inactive while it is open.
        EXPECT_EQ(active, parent) << c.what;
        EXPECT_FALSE(Dropped()) << c.what;
        EXPECT_EQ(Sel(), c.sel) << c.what;
        EXPECT_EQ(Codes(CBN_SELCHANGE).size(), c.changes) << c.what;
        EXPECT_EQ(Codes(CBN_DROPDOWN).size(), 1u) << c.what;
        // Opening and closing are reported once each, also when Esc gives up the choice.
        EXPECT_EQ(Codes(CBN_CLOSEUP).size(), 1u) << c.what;
        EXPECT_EQ(GetFocus(), combo) << c.what;
    }
}

TEST_F(ComboBoxTest, TheOpenListShowsUnderTheField) {
    RECT r = CellRect(combo);
    std::vector<std::string> screen;
    s.Key(VK_DOWN, KMOD_ALT);
    s.Then([&] { screen = s.Screen(); });
    s.Key(VK_ESCAPE);
    s.Pump();
    // The template's four rows: the field and three for the list, inside a frame.
    int found = 0;
    for (const char* item : {"Black", "Blue", "Green"}) {
        // Starting at the field's bottom edge keeps the "Blue" shown in the field from being
        // counted. Five rows are enough for three items and the two frame lines.
        for (int row = r.bottom; row < r.bottom + 5 && row < (int)screen.size(); ++row)
            if (ColumnOf(screen[(size_t)row], item) >= r.left) ++found;
    }
    EXPECT_EQ(found, 3);
}

TEST_F(ComboBoxTest, ClicksOpenTheListAndChooseAnItem) {
    RECT r = CellRect(combo);
    // The list opens under the field, framed: its third item, "Green", two rows below its first.
    Cell green{r.left + 1, r.bottom + 1 + 2};
    std::string underPointer;
    s.Click(r.left + 2, r.top);
    // Reads the row before the click that chooses there, as that click closes the list.
    s.Then([&] { underPointer = s.Row(green.row); });
    s.Click(green.col, green.row);
    // Starts as true, so the test also fails if the callback never runs.
    bool droppedAfterChoice = true;
    s.Then([&] { droppedAfterChoice = Dropped(); });
    s.Click(r.left + 2, r.top);
    s.Click(70, 20);  // elsewhere: closes, keeps the selection
    s.Pump();
    EXPECT_EQ(ColumnOf(underPointer, "Green"), green.col);
    EXPECT_FALSE(droppedAfterChoice);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Sel(), 2);
    // The list was opened twice but an item was chosen once. The second opening ended with a click
    // elsewhere, which sends no change.
    EXPECT_EQ(Codes(CBN_SELCHANGE).size(), 1u);
    EXPECT_EQ(Codes(CBN_DROPDOWN).size(), 2u);
}

TEST_F(ComboBoxTest, DraggingIntoTheListChoosesWhereTheButtonGoesUp) {
    RECT r = CellRect(combo);
    // The row at r.bottom is the frame, so the one below it holds the first item. Releasing there
    // selects "Black" at 0 in place of "Blue".
    s.Drag(r.left + 2, r.top, r.left + 2, r.bottom + 1);
    s.Pump();
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Sel(), 0);
}

TEST(ComboBox, Messages) {
    HeadlessSession s(80, 24);
    HWND parent = MakeParent();
    HWND combo = MakeControl(parent, "COMBOBOX", "", CBS_DROPDOWNLIST, 8, 4, 3, 16, 4);
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, (LPARAM) "one"), 0);
    EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, (LPARAM) "two"), 1);
    EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 0, (LPARAM) "zero"), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(GetWindowTextLength(combo), 0);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    // As with the list box, a failed selection leaves nothing selected. The prefix search for "ON"
    // then selects "one" at 1, ignoring case.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 3, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "ON"), 1);
    char buffer[16];
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 1, (LPARAM)buffer), 3);
    EXPECT_STREQ(buffer, "one");
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 0, 0), 4);
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 3, (LPARAM)buffer), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "TWO"), 2);
    // The search starts at "two", after index 1, and wraps round to "zero" at 0.
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, 1, (LPARAM) "z"), 0);
    EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 2, 5), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 2, 0), 5);
    // Two items are left. "one" was selected at 1 and is now at 0, and the window text is still
    // its three letters.
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(GetWindowTextLength(combo), 3);
    EXPECT_TRUE(SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0));
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Emptying the combo box while its list is open also closes the list.
    EXPECT_EQ(SendMessage(combo, CB_RESETCONTENT, 0, 0), 0);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
    SetFocus(combo);
    s.Key(VK_DOWN, KMOD_ALT);
    s.Key(VK_DOWN);
    s.Key(VK_RETURN);
    s.Key(VK_UP);
    s.Pump();  // empty: opens and closes without harm
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    DestroyWindow(combo);
}

}  // namespace
