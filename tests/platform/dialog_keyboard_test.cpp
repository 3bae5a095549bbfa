/*
 * Drives a modeless find-style dialog with scripted keys on the headless screen and checks the
 * focus, check marks and commands that result. The fixture builds an owner window and the dialog,
 * and both window procedures record commands in the one list behind Commands(). Most tests queue
 * keys with Key or Type and probes with Then, and RunWithDialog then plays that script through
 * IsDialogMessage. A value captured in Then shows the state at that point of the script, while one
 * read after RunWithDialog shows the state at its end. The remaining tests send messages or call
 * the dialog functions directly, without the loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/dialog_test_support.h"

namespace {

using namespace dlgtest;
using platform::HeadlessSession;

// These stay clear of IDOK (1) and IDCANCEL (2), which the same template uses, so a recorded id
// points to one control.
constexpr int EditId = 10, MatchId = 11, UpId = 12, DownId = 13, HelpId = 14, NoteId = 15;
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;

// Array order is the tab order, and WS_GROUP opens a group that lasts until the next WS_GROUP. Up
// and Down thus form a group of two, and Match case is alone in its own. Down has no WS_TABSTOP,
// so Tab enters the pair at Up. Help is a tab stop but disabled, so Tab passes over it.
const DLGITEMTEMPLATE findItems[] = {
    {"STATIC", "Fi&nd what:", -1, Child | WS_GROUP, 4, 8, 40, 8},
    {"EDIT", "", EditId, Child | WS_TABSTOP | WS_BORDER, 48, 8, 80, 8},
    {"BUTTON", "&Match case", MatchId, Child | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 4, 24, 60, 8},
    {"BUTTON", "&Up", UpId, Child | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 4, 40, 40, 8},
    {"BUTTON", "&Down", DownId, Child | BS_AUTORADIOBUTTON, 4, 48, 40, 8},
    {"BUTTON", "&Find Next", IDOK, Child | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 136, 8, 60, 8},
    {"BUTTON", "Cancel", IDCANCEL, Child | WS_TABSTOP, 136, 24, 60, 8},
    {"BUTTON", "&Help", HelpId, Child | WS_TABSTOP | WS_DISABLED, 136, 40, 60, 8},
    {"STATIC", "&Zebra note, shown as it is", NoteId, Child | SS_NOPREFIX, 4, 64, 120, 8},
};
// The closing 9 is the number of entries in findItems and must change with it. WS_VISIBLE shows
// the dialog at creation, so no test calls ShowWindow.
const DLGTEMPLATE findTemplate{WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 0, 200, 80, "Find",
                               findItems, 9};

// Records the commands, leaving out the edit field's notifications.
BOOL RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    // TRUE lets the dialog place the initial focus itself, which is how the edit field comes to
    // have it when a test starts.
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) != EditId) {
        Commands().push_back(AsCommand(wParam, lParam));
        // Commands are recorded and nothing else, so IDOK and IDCANCEL leave the dialog open and
        // tests can still read its controls afterwards.
        return TRUE;
    }
    return FALSE;
}

// The members initialise in declaration order and depend on it: the session comes before the
// windows, edit before the MakeOwner call that fills it in, and owner before the dialog it owns.
class DialogKeyboard : public ::testing::Test {
  protected:
    // Runs after the windows are built, so commands sent during their creation are dropped along
    // with those of the previous test.
    void SetUp() override { Commands().clear(); }

    HeadlessSession s{100, 30};
    HWND edit = 0;
    HWND owner = MakeOwner(&edit);
    HWND dlg = CreateDialogIndirect(1, &findTemplate, owner, RecordingProc);

    // 0 stands for no focus and matches none of the template's ids.
    int FocusId() const { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }
    std::vector<int> CommandIds() const {
        std::vector<int> ids;
        for (const Command& c : Commands()) ids.push_back(c.id);
        return ids;
    }
};

TEST_F(DialogKeyboard, OpensActiveWithTheFirstTabStopFocused) {
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(GetActiveWindow(), dlg);
    EXPECT_EQ(FocusId(), EditId);
    EXPECT_EQ(LOWORD(SendMessage(dlg, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_EQ(HIWORD(SendMessage(dlg, DM_GETDEFID, 0, 0)), DC_HASDEFID);
}

TEST_F(DialogKeyboard, TabAndShiftTabVisitTheEnabledTabStopsInOrder) {
    std::vector<int> forward, backward;
    // There are five enabled tab stops, so the sixth press shows the wrap: from the edit field the
    // walk returns to it on the fifth press and reaches Match case again on the sixth. The
    // backward walk starts from there.
    for (int i = 0; i < 6; ++i) {
        s.Key(VK_TAB);
        s.Then([&] { forward.push_back(FocusId()); });
    }
    for (int i = 0; i < 6; ++i) {
        s.Key(VK_TAB, KMOD_SHIFT);
        s.Then([&] { backward.push_back(FocusId()); });
    }
    RunWithDialog(s, dlg);
    EXPECT_EQ(forward, (std::vector<int>{MatchId, UpId, IDOK, IDCANCEL, EditId, MatchId}));
    EXPECT_EQ(backward, (std::vector<int>{EditId, IDCANCEL, IDOK, UpId, MatchId, EditId}));
}

TEST_F(DialogKeyboard, ArrowsMoveInTheGroupAndCheckRadioButtons) {
    // The starting values match none of the expected ones, so a probe that did not run would fail
    // the test.
    int up = -1, down = -1, focus = 0;
    s.Key(VK_TAB);
    s.Key(VK_TAB);  // Up
    s.Key(VK_DOWN);
    s.Then([&] {
        focus = FocusId();
        up = IsDlgButtonChecked(dlg, UpId);
        down = IsDlgButtonChecked(dlg, DownId);
    });
    s.Key(VK_DOWN);  // round to Up
    RunWithDialog(s, dlg);
    EXPECT_EQ(focus, DownId);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(IsDlgButtonChecked(dlg, UpId), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, DownId), 0u);
    EXPECT_EQ(FocusId(), UpId);
}

TEST_F(DialogKeyboard, EnterEscAndMnemonics) {
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, UINT>> keys;
        std::vector<int> commands;
        int focus;
        UINT matchChecked;
    };
    // Some rows begin with Tab to make the result mean something: Alt+N must bring the focus back
    // to the field, and a plain Z must be tried on a button, since the field would take it as
    // text. Space pressed twice gives two commands but leaves the box clear, 0 to 1 to 0.
    const Case cases[] = {
        {"Enter in the field is the default button", {{VK_RETURN, 0}}, {IDOK}, EditId, 0},
        {"Enter on Cancel presses Cancel", {{VK_TAB, KMOD_SHIFT}, {VK_RETURN, 0}}, {IDCANCEL}, IDCANCEL, 0},
        {"Esc is Cancel", {{VK_ESCAPE, 0}}, {IDCANCEL}, EditId, 0},
        {"Alt+M focuses and toggles the check box", {{'M', KMOD_ALT}}, {MatchId}, MatchId, 1},
        {"Alt+F presses Find Next, the focus stays", {{'F', KMOD_ALT}}, {IDOK}, EditId, 0},
        {"Alt+N, a label's letter, focuses the field after it", {{VK_TAB, 0}, {'N', KMOD_ALT}}, {}, EditId, 0},
        {"a disabled button's letter does nothing", {{'H', KMOD_ALT}}, {}, EditId, 0},
        {"a prefix-less label has no letter", {{VK_TAB, 0}, {'Z', 0}}, {}, MatchId, 0},
        {"letters go to the field that wants them", {{'M', 0}}, {}, EditId, 0},
        {"a plain letter is a mnemonic on a button", {{VK_TAB, 0}, {VK_TAB, 0}, {'M', 0}}, {MatchId}, MatchId, 1},
        {"Space clicks the focused check box", {{VK_TAB, 0}, {VK_SPACE, 0}, {VK_SPACE, 0}}, {MatchId, MatchId}, MatchId, 0},
        {"Alt+D clicks a radio button", {{'D', KMOD_ALT}}, {DownId}, DownId, 0},
    };
    for (const Case& c : cases) {
        // The local s, owner and dlg hide the fixture's, so a row starts with its own script and a
        // new dialog, with the focus in the field and Match case clear.
        HeadlessSession s(100, 30);
        Commands().clear();
        HWND owner = MakeOwner();
        HWND dlg = CreateDialogIndirect(1, &findTemplate, owner, RecordingProc);
        for (auto [vk, mods] : c.keys) s.Key(vk, mods);
        RunWithDialog(s, dlg);
        std::vector<int> ids;
        for (const Command& cmd : Commands()) ids.push_back(cmd.id);
        EXPECT_EQ(ids, c.commands) << c.what;
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus) << c.what;
        EXPECT_EQ(IsDlgButtonChecked(dlg, MatchId), c.matchChecked) << c.what;
        // A press made through Enter, Esc or a mnemonic must look like a real click, with
        // BN_CLICKED and the button's own handle.
        for (const Command& cmd : Commands()) {
            EXPECT_EQ(cmd.code, BN_CLICKED) << c.what;
            EXPECT_EQ(cmd.control, GetDlgItem(dlg, cmd.id)) << c.what;
        }
    }
}

TEST_F(DialogKeyboard, TypedLettersReachTheField) {
    s.Type("abc");
    RunWithDialog(s, dlg);
    EXPECT_EQ(TextOf(GetDlgItem(dlg, EditId)), "abc");
    // The field's own notifications are filtered out by RecordingProc, so an empty list means that
    // no button was pressed.
    EXPECT_TRUE(CommandIds().empty());
}

TEST_F(DialogKeyboard, TheDefaultLookFollowsAFocusedPushButton) {
    std::vector<std::string> rows;
    // Queues a probe that reports which captions are drawn in brackets, the mark of the default
    // button: "F", "C", both or neither after the tag. The tag is captured by value because the
    // parameter is gone when the probe runs.
    auto look = [&](const char* tag) {
        s.Then([&, tag] {
            std::string all;
            for (const std::string& r : s.Screen()) all += r + "\n";
            rows.push_back(std::string(tag) + ":" + (all.find("[ Find Next ]") != std::string::npos ? "F" : "") +
                           (all.find("[ Cancel ]") != std::string::npos ? "C" : ""));
        });
    };
    look("field");
    s.Key(VK_TAB, KMOD_SHIFT);
    look("cancel");
    s.Key(VK_TAB);
    look("field again");
    RunWithDialog(s, dlg);
    EXPECT_EQ(rows, (std::vector<std::string>{"field:F", "cancel:C", "field again:F"}));
}

TEST_F(DialogKeyboard, ANewDefaultIdChangesWhatEnterPresses) {
    // Takes effect at once, before the queued Enter is played. The focus is still in the edit
    // field, so Enter goes by the default id.
    SendMessage(dlg, DM_SETDEFID, IDCANCEL, 0);
    s.Key(VK_RETURN);
    RunWithDialog(s, dlg);
    EXPECT_EQ(CommandIds(), std::vector<int>{IDCANCEL});
    EXPECT_EQ(LOWORD(SendMessage(dlg, DM_GETDEFID, 0, 0)), IDCANCEL);
}

TEST_F(DialogKeyboard, F6MovesBetweenAModelessDialogAndItsOwner) {
    HWND active1 = 0, active2 = 0, focus1 = 0, focus2 = 0;
    s.Key(VK_F6);
    // The handles are captured in mid-script because the second F6 undoes this state before the
    // loop ends.
    s.Then([&] {
        active1 = GetActiveWindow();
        focus1 = GetFocus();
    });
    s.Type("x");  // into the owner's field
    s.Key(VK_F6);
    s.Then([&] {
        active2 = GetActiveWindow();
        focus2 = GetFocus();
    });
    RunWithDialog(s, dlg);
    EXPECT_EQ(active1, owner);
    EXPECT_EQ(focus1, edit);
    EXPECT_EQ(TextOf(edit), "x");
    EXPECT_EQ(active2, dlg);
    EXPECT_EQ(GetDlgCtrlID(focus2), EditId);
}

TEST_F(DialogKeyboard, MessagesForOtherWindowsAreLeftAlone) {
    MSG msg{};
    msg.hwnd = edit;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    // FALSE means the message was not consumed and the caller's loop should dispatch it. The same
    // msg is reused below, so fields not set again keep their values.
    EXPECT_FALSE(IsDialogMessage(dlg, &msg));
    msg.message = WM_CHAR;
    msg.wParam = 'f';
    EXPECT_FALSE(IsDialogMessage(dlg, &msg));
    msg.hwnd = 0;
    EXPECT_FALSE(IsDialogMessage(dlg, &msg));
    EXPECT_FALSE(IsDialogMessage(dlg, nullptr));
    EXPECT_FALSE(IsDialogMessage(owner, &msg));  // not a dialog
    EXPECT_TRUE(Commands().empty());
    msg.hwnd = GetDlgItem(dlg, IDCANCEL);
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(IsDialogMessage(dlg, &msg));
    // No loop runs here, so the command must have been sent within the IsDialogMessage call.
    EXPECT_EQ(CommandIds(), std::vector<int>{IDCANCEL});
}

TEST_F(DialogKeyboard, ClosingIsCancel) {
    SendMessage(dlg, WM_CLOSE, 0, 0);
    EXPECT_EQ(CommandIds(), std::vector<int>{IDCANCEL});
    EXPECT_TRUE(IsWindow(dlg));
}

TEST_F(DialogKeyboard, ControlsFoundById) {
    EXPECT_TRUE(SetDlgItemText(dlg, EditId, "hello"));
    char buffer[4];
    // Four bytes hold three characters and the terminator, so "hello" is cut to "hel" and 3 is
    // returned.
    EXPECT_EQ(GetDlgItemText(dlg, EditId, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "hel");
    EXPECT_EQ(SendDlgItemMessage(dlg, EditId, WM_GETTEXTLENGTH, 0, 0), 5);
    EXPECT_TRUE(CheckDlgButton(dlg, MatchId, 1));
    EXPECT_EQ(IsDlgButtonChecked(dlg, MatchId), 1u);
    EXPECT_EQ(GetDlgItem(dlg, 999), 0);
    EXPECT_FALSE(SetDlgItemText(dlg, 999, "x"));
    // The buffer still holds "hel" here, so the next check proves that an unknown id empties it.
    EXPECT_EQ(GetDlgItemText(dlg, 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(SendDlgItemMessage(dlg, 999, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(CheckDlgButton(dlg, 999, 1));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 999), 0u);
    EXPECT_EQ(GetDlgItem(dlg, -1), GetWindow(dlg, GW_CHILD));
}

TEST_F(DialogKeyboard, NextTabAndGroupItems) {
    HWND editCtl = GetDlgItem(dlg, EditId), up = GetDlgItem(dlg, UpId), down = GetDlgItem(dlg, DownId);
    // A start of 0 gives the first tab stop going forward and the last enabled one going back,
    // which is Cancel because Help is disabled.
    EXPECT_EQ(GetNextDlgTabItem(dlg, 0, FALSE), editCtl);
    EXPECT_EQ(GetNextDlgTabItem(dlg, 0, TRUE), GetDlgItem(dlg, IDCANCEL));
    EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, IDCANCEL), FALSE), editCtl);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, up, FALSE), down);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, up, TRUE), down);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, down, FALSE), up);
    // A group with one usable member returns that member, both here and after Down is disabled
    // below. A start of 0 gives 0, unlike the tab search.
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, MatchId), FALSE), GetDlgItem(dlg, MatchId));
    EnableWindow(down, FALSE);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, up, FALSE), up);
    EXPECT_EQ(GetNextDlgGroupItem(dlg, 0, FALSE), 0);
}

}  // namespace
