// The modified flag as keys raise it: every character message does, and so
// do Delete, Shift+Del and Shift+Ins; moving keys and Ctrl+Ins do not.
#include <gtest/gtest.h>

#include "program_test_support.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// Runs the program in a headless session and checks what keys and the clipboard do to the modified
// flag and to the grey state of Paste. Steps are queued in order with calls such as Then and Key,
// and Run comes last, so a check inside a Then callback sees the state left by the steps before
// it. The tests reach the program through the global ps, its windows and the clipboard.
struct KeyCase {
    const char* name;
    UINT vk;
    UINT mods;
    // Zero where the key code and modifiers are enough; VK_PACKET carries a character rather than
    // a key, so its row must supply one.
    uint32_t ch;
    WORD flag;
};

TEST(ModifiedFlag, RaisedByEditingKeysOnly) {
    const KeyCase cases[] = {
        {"letter", 'A', 0, 0, 1},
        {"digit", '7', 0, 0, 1},
        {"Enter", VK_RETURN, 0, 0, 1},
        {"Tab", VK_TAB, 0, 0, 1},
        {"Backspace", VK_BACK, 0, 0, 1},
        {"Backspace at the start changes nothing but counts", VK_BACK, 0, 0, 1},
        {"Escape", VK_ESCAPE, 0, 0, 1},
        {"Ctrl+C, a character message", 'C', KMOD_CTRL, 0, 1},
        {"non-ASCII character", VK_PACKET, 0, 0x00E9, 1},
        {"opening bracket", '9', KMOD_SHIFT, '(', 1},
        {"Delete", VK_DELETE, 0, 0, 1},
        {"Shift+Delete", VK_DELETE, KMOD_SHIFT, 0, 1},
        {"Ctrl+Delete", VK_DELETE, KMOD_CTRL, 0, 1},
        {"Shift+Insert", VK_INSERT, KMOD_SHIFT, 0, 1},
        {"Ctrl+Insert", VK_INSERT, KMOD_CTRL, 0, 0},
        {"Insert", VK_INSERT, 0, 0, 0},
        {"Left", VK_LEFT, 0, 0, 0},
        {"Right", VK_RIGHT, 0, 0, 0},
        {"Up", VK_UP, 0, 0, 0},
        {"Down", VK_DOWN, 0, 0, 0},
        {"Home", VK_HOME, 0, 0, 0},
        {"End", VK_END, 0, 0, 0},
        {"Page Up", VK_PRIOR, 0, 0, 0},
        {"Page Down", VK_NEXT, 0, 0, 0},
        {"Ctrl+End", VK_END, KMOD_CTRL, 0, 0},
        {"Shift+Right", VK_RIGHT, KMOD_SHIFT, 0, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSession s;
        s.SetClockStep(1);
        s.Then([] {
            // Offset 5 is just after the closing bracket, with five characters before it and four
            // after, so Backspace, Delete, Left and Right all have something to act on.
            SetEditorText("(abc) def");
            Select(5, 5);
            // Cleared after the text is set, so that only the key under test can account for the
            // final value.
            ps.fModified = 0;
        });
        s.Key(c.vk, c.mods, c.ch);
        s.Then([&] { EXPECT_EQ(ps.fModified, c.flag); });
        s.Run("");
        // The rows share one ps within a single test, so state left by one key must not reach the
        // next row.
        ResetProgramState();
    }
}

TEST(ModifiedFlag, TheTerminalsPasteRaisesIt) {
    HeadlessSession s;
    s.SetClockStep(1);
    s.Then([] { ps.fModified = 0; });
    s.Paste("(pasted)");
    s.Then([] {
        EXPECT_EQ(EditorText(), "(pasted)");
        EXPECT_EQ(ps.fModified, 1);
    });
    s.Run("");
}

// Paste is grey unless the clipboard holds text, checked each time the menu
// bar is entered; it keeps its state when the clipboard cannot be opened.
TEST(PasteItem, FollowsTheClipboard) {
    HeadlessSession s;
    // A null text leaves the clipboard empty. A failed ASSERT here returns from the lambda only,
    // not from the test.
    auto setClipboard = [](const char* text) {
        ASSERT_TRUE(OpenClipboard(ps.hwndMain));
        EmptyClipboard();
        if (text) SetClipboardText(text, strlen(text));
        CloseClipboard();
    };
    auto initMenu = [](HMENU menu) {
        return SendMessage(ps.hwndMain, WM_INITMENU, menu, 0);
    };
    s.Then([&] {
        HMENU bar = GetMenu(ps.hwndMain);
        setClipboard(nullptr);
        EXPECT_EQ(initMenu(bar), 1);
        EXPECT_TRUE(MenuItemGrey(IDM_PASTE));

        setClipboard("text");
        EXPECT_EQ(initMenu(bar), 1);
        EXPECT_FALSE(MenuItemGrey(IDM_PASTE));

        // Held open elsewhere: no change either way.
        ASSERT_TRUE(OpenClipboard(ps.hwndEdit));
        // The clipboard is now empty but still held, so Paste stays enabled until the first
        // WM_INITMENU after CloseClipboard.
        EmptyClipboard();
        EXPECT_EQ(initMenu(bar), 0);
        EXPECT_FALSE(MenuItemGrey(IDM_PASTE));
        CloseClipboard();
        EXPECT_EQ(initMenu(bar), 1);
        EXPECT_TRUE(MenuItemGrey(IDM_PASTE));
        ASSERT_TRUE(OpenClipboard(ps.hwndEdit));
        SetClipboardText("x", 1);
        EXPECT_EQ(initMenu(bar), 0);
        EXPECT_TRUE(MenuItemGrey(IDM_PASTE));
        CloseClipboard();

        // Another menu than the window's own: nothing happens.
        initMenu(GetSystemMenu(ps.hwndMain, FALSE));
        // The clipboard holds "x" by now while Paste is still grey from before, so a refresh would
        // have enabled it; staying grey shows that the system menu was ignored.
        EXPECT_TRUE(MenuItemGrey(IDM_PASTE));
        // Copy and Cut are never greyed.
        EXPECT_FALSE(MenuItemGrey(IDM_COPY));
        EXPECT_FALSE(MenuItemGrey(IDM_CUT));
    });
    s.Run("");
}

TEST(PasteItem, EnteringTheMenuBarUpdatesIt) {
    HeadlessSession s;
    s.Then([] {
        ASSERT_TRUE(OpenClipboard(ps.hwndMain));
        EmptyClipboard();
        CloseClipboard();
    });
    s.Key(VK_F10);
    s.Then([] { EXPECT_TRUE(MenuItemGrey(IDM_PASTE)); });
    // The menu has to be left first, because the state is checked on entering the bar.
    s.Key(VK_ESCAPE);
    s.Key(VK_ESCAPE);
    s.Then([] {
        SetEditorText("some text");
        Select(0, 4);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_COPY, 0);
    });
    s.Key(VK_F10);
    s.Then([] { EXPECT_FALSE(MenuItemGrey(IDM_PASTE)); });
    s.Run("");
}

// Another program's copy enables Paste and is taken only when pasted; when
// it is taken away, Paste is grey again.
TEST(PasteItem, FollowsTextOfferedByAnotherProgram) {
    HeadlessSession s;
    s.SetClockStep(1);
    s.Then([] {
        ASSERT_TRUE(OpenClipboard(ps.hwndMain));
        EmptyClipboard();
        CloseClipboard();
        SetEditorText("");
    });
    s.OfferClipboard("(from elsewhere)");
    s.Key('E', KMOD_ALT);
    s.Then([&] {
        EXPECT_FALSE(MenuItemGrey(IDM_PASTE));
        // Enabling Paste needs only the offer; the text itself has not been fetched yet.
        EXPECT_EQ(s.FrontEnd().outsideTakes, 0);
    });
    s.Key('P');
    s.Then([&] {
        EXPECT_EQ(EditorText(), "(from elsewhere)");
        EXPECT_EQ(s.FrontEnd().outsideTakes, 1);
        EXPECT_EQ(ps.fModified, 1);
    });
    s.WithdrawClipboard();
    s.Key('E', KMOD_ALT);
    s.Then([] { EXPECT_TRUE(MenuItemGrey(IDM_PASTE)); });
    // Choosing the grey item must do nothing: a paste would change the text or raise the count of
    // takes to 2.
    s.Key('P');
    s.Then([&] {
        EXPECT_EQ(EditorText(), "(from elsewhere)");
        EXPECT_EQ(s.FrontEnd().outsideTakes, 1);
    });
    s.Run("");
}

}  // namespace
