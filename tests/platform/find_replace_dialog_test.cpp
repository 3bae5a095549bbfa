/*
 * Drives the modeless Find and Replace dialogs with scripted keys, clicks and messages in a
 * headless session, and checks what they show and what they report. Tests queue input and checks
 * as steps, and pumping the session plays them in order against a message loop started by an early
 * step. The dialogs report by sending a registered message to the owner window, whose procedure
 * copies each report into the scene that the global pointer names. That pointer therefore has to
 * be set before a dialog reports and cleared before its scene goes away. By default the owner
 * closes a tracked dialog after an action, so one press of a button normally leaves two notices.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/dialogs/find_replace_dialog.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/common_dialog_test_util.h"

namespace platform {
namespace {

// The dialogs hand these bits back in the flags of each notice, so the expected values below are
// built as hiddenOptions plus the action bits.
constexpr DWORD hiddenOptions = FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD;

// One report from a dialog, copied when it arrives. The strings are copies because the record and
// its buffers are used again by the next action or dialog.
struct Notice {
    DWORD flags;
    std::string findWhat;
    std::string replaceWith;
    // True when the message carried the address of the scene's own record, not that of a copy.
    bool sameRecord;
};

// A main window with an editor, run as the editor program runs it: the record
// filled anew for every dialog, the dialog tracked until it says it is going,
// every message offered to it first, and closed after each action.
struct FindScene {
    // The dialog keeps using this record after the opening call returns, so it must stay in place
    // as long as a dialog is open.
    FINDREPLACE fr{};
    char findWhat[64] = {};
    char replaceWith[64] = {};
    HWND owner = 0;
    HWND editor = 0;
    // The dialog that the loop and the owner look after, or 0 for none. The closing notice sets it
    // to 0, whichever dialog sent it.
    HWND dialog = 0;
    // Handles in the order of opening. They stay here after the dialog has gone, so that a check
    // can ask IsWindow about a closed one.
    std::vector<HWND> opened;
    // Set to false when a test needs to press several buttons in the same dialog.
    bool closeAfterAction = true;
    std::vector<Notice> notices;
};

// A window procedure has no parameter for test data, so it finds the scene here. While this is
// null the owner treats every message in the default way.
FindScene* scene = nullptr;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The registered number is the same for the same string, so asking again for each message is
    // enough to recognise it.
    if (scene && message == RegisterWindowMessage(FINDMSGSTRING)) {
        const FINDREPLACE* fr = reinterpret_cast<const FINDREPLACE*>(lParam);
        // Recorded before anything is sent back, which keeps the notices in order when the
        // WM_CLOSE below brings a second one. A find dialog's record has a null replace string,
        // and a std::string cannot be made from null.
        scene->notices.push_back(Notice{fr->Flags, fr->lpstrFindWhat,
                                        fr->lpstrReplaceWith ? fr->lpstrReplaceWith : "", fr == &scene->fr});
        // SendMessage returns only after the dialog has handled WM_CLOSE, so the closing notice
        // enters this procedure again from inside the first one. An Enter in the field thus gives
        // FR_FINDNEXT, then FR_FINDNEXT with FR_DIALOGTERM, and the inner call has already set
        // dialog to 0.
        if (fr->Flags & FR_DIALOGTERM) scene->dialog = 0;
        else if (scene->closeAfterAction && scene->dialog) SendMessage(scene->dialog, WM_CLOSE, 0, 0);
        return 0;
    }
    if (scene && message == WM_SETFOCUS) {
        // The main window never keeps the focus for itself: a tracked dialog gets it first,
        // otherwise the editor.
        SetFocus(scene->dialog ? scene->dialog : scene->editor);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void MakeOwner(FindScene& s) {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "FindTestOwner";
    RegisterClass(&wc);
    // The owner covers the whole screen, and the editor then fills its client area.
    s.owner = CreateWindow("FindTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, 1, nullptr);
    RECT rc;
    GetClientRect(s.owner, &rc);
    // For a child window the menu argument is the control's id, here 800.
    s.editor = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, rc.right, rc.bottom, s.owner,
                            (HMENU)800, 1, nullptr);
    SetFocus(s.editor);
}

// Clears the record but not the string buffers, so the next dialog starts with the text that the
// last one wrote there.
void FillRecord(FindScene& s, bool replace, DWORD flags = hiddenOptions) {
    s.fr = FINDREPLACE{};
    // The size the dialogs accept is 36 and not sizeof(FINDREPLACE): the refusal test below
    // expects the size of the host structure to be turned down.
    s.fr.lStructSize = 36;
    s.fr.hwndOwner = s.owner;
    s.fr.Flags = flags;
    s.fr.lpstrFindWhat = s.findWhat;
    // The length counts the terminating zero, so 64 bytes hold at most 63 bytes of text.
    s.fr.wFindWhatLen = sizeof s.findWhat;
    // For a find dialog the replace pointer stays null and its length 0, which FindText must
    // accept.
    if (replace) {
        s.fr.lpstrReplaceWith = s.replaceWith;
        s.fr.wReplaceWithLen = sizeof s.replaceWith;
    }
}

// The Find or Replace command: open the dialog, then give the editor the focus as after every command.
void Open(FindScene& s, bool replace, DWORD flags = hiddenOptions) {
    FillRecord(s, replace, flags);
    s.dialog = replace ? ReplaceText(&s.fr) : FindText(&s.fr);
    s.opened.push_back(s.dialog);
    // The opening test expects the dialog to be active, with the focus in its find field, in spite
    // of this call.
    SetFocus(s.editor);
}

// Runs until WM_QUIT. The dialog sees each message first, which is what makes Tab, Enter, Esc and
// the Alt letters work in it; a message it has handled must not be dispatched again. The handle is
// read anew on each pass, so the loop follows a dialog opened or closed by a step.
void MessageLoop(FindScene& s) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (s.dialog && IsDialogMessage(s.dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A session whose first step makes the main window, opens a dialog and runs the loop.
struct FindTest {
    HeadlessSession session{100, 30};
    FindScene s;
    // Only queues the first step, so a test can still change the scene before it pumps the
    // session. The copies stop one byte short of the buffers, whose zero filling then ends the
    // longest string.
    FindTest(bool replace, DWORD flags = hiddenOptions, std::string initialFind = "", std::string initialReplace = "") {
        scene = &s;
        std::strncpy(s.findWhat, initialFind.c_str(), sizeof s.findWhat - 1);
        std::strncpy(s.replaceWith, initialReplace.c_str(), sizeof s.replaceWith - 1);
        session.Then([this, replace, flags] {
            MakeOwner(s);
            Open(s, replace, flags);
            MessageLoop(s);
        });
    }
    // Runs before the members are destroyed, so a message sent while they go finds no scene.
    ~FindTest() { scene = nullptr; }
    // Runs the script; every step queued must have run.
    void Run() {
        // Checks sit inside steps, and a step that never ran would fail nothing. The flag, set by
        // the last step queued, turns a stalled script into a failure.
        bool finished = false;
        session.Then([&finished] { finished = true; });
        session.Pump();
        EXPECT_TRUE(finished);
    }
    // Looks in the dialog opened last, so it may be called only from steps that run after a dialog
    // was opened. It gives 0 for a control the dialog does not have.
    HWND Control(int id) const { return GetDlgItem(s.opened.back(), id); }
};

// The buffer of 256 bytes is far larger than the 63 bytes a field may hold, so the text is not cut
// here.
std::string FieldText(HWND dialog, int id) {
    char buffer[256] = {};
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// ---------------------------------------------------------------- records

TEST(FindText, RefusesARecordItCannotUse) {
    // No scene is set and no loop runs: the calls are made directly, and the owner answers its
    // messages in the default way.
    HeadlessSession session(100, 30);
    FindScene s;
    MakeOwner(s);
    struct Case {
        const char* what;
        bool replace;
        void (*spoil)(FINDREPLACE&);
    };
    // Each case spoils one field of an otherwise good record, so a refusal can only come from that
    // field. The cases are divided between the two functions by their replace value.
    const Case cases[] = {
        {"size 35", false, [](FINDREPLACE& fr) { fr.lStructSize = 35; }},
        {"size 37", true, [](FINDREPLACE& fr) { fr.lStructSize = 37; }},
        {"size of the host record", false, [](FINDREPLACE& fr) { fr.lStructSize = sizeof(FINDREPLACE); }},
        {"no find buffer", false, [](FINDREPLACE& fr) { fr.lpstrFindWhat = nullptr; }},
        {"find buffer of no length", true, [](FINDREPLACE& fr) { fr.wFindWhatLen = 0; }},
        {"no replace buffer", true, [](FINDREPLACE& fr) { fr.lpstrReplaceWith = nullptr; }},
        {"replace buffer of no length", true, [](FINDREPLACE& fr) { fr.wReplaceWithLen = 0; }},
        {"no owner", false, [](FINDREPLACE& fr) { fr.hwndOwner = 0; }},
        {"owner gone", true, [](FINDREPLACE& fr) { fr.hwndOwner = 0x7FFF; }},
    };
    for (const Case& c : cases) {
        // Filled again for each case, or the damage done by the one before would hide what this
        // one tests.
        FillRecord(s, c.replace);
        c.spoil(s.fr);
        HWND hwnd = c.replace ? ReplaceText(&s.fr) : FindText(&s.fr);
        EXPECT_EQ(hwnd, 0) << c.what;
    }
    EXPECT_EQ(FindText(nullptr), 0);
    EXPECT_EQ(ReplaceText(nullptr), 0);
    // The find dialog needs no replace buffer.
    FillRecord(s, false);
    // The record just filled has a null replace pointer and a length of 0, and still has to open a
    // dialog.
    HWND hwnd = FindText(&s.fr);
    EXPECT_NE(hwnd, 0);
    DestroyWindow(hwnd);
}

// ---------------------------------------------------------------- opening

TEST(FindText, OpensActiveWithTheFindStringSelectedAndTheEditorFocusKeptForLater) {
    FindTest t(false, hiddenOptions, "old");
    t.session.Then([&] {
        HWND dialog = t.s.opened.back();
        ASSERT_NE(dialog, 0);
        HWND field = t.Control(FindWhatFieldId);
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(GetFocus(), field);
        EXPECT_EQ(FieldText(dialog, FindWhatFieldId), "old");
        // EM_GETSEL returns the start in the low word and the end in the high word. With all of
        // "old" selected that is 0 and 3, the value MAKELONG(0, 3).
        EXPECT_EQ(static_cast<DWORD>(SendMessage(field, EM_GETSEL, 0, 0)), static_cast<DWORD>(MAKELONG(0, 3)));
        EXPECT_EQ(WindowText(dialog), "Find");
        EXPECT_TRUE(t.session.ScreenContains("Find what:"));
        EXPECT_TRUE(t.session.ScreenContains("Find Next"));
        EXPECT_TRUE(t.session.ScreenContains("Cancel"));
        EXPECT_FALSE(t.session.ScreenContains("Replace"));
        // These controls must not exist at all in the find dialog; a hidden one would still give a
        // handle.
        EXPECT_EQ(t.Control(ReplaceWithFieldId), 0);
        EXPECT_EQ(t.Control(ReplaceAllButtonId), 0);
    });
    t.Run();
}

TEST(ReplaceText, ShowsBothFieldsAndAllButtons) {
    FindTest t(true, hiddenOptions, "from", "to");
    t.session.Then([&] {
        HWND dialog = t.s.opened.back();
        EXPECT_EQ(WindowText(dialog), "Replace");
        EXPECT_EQ(GetFocus(), t.Control(FindWhatFieldId));
        EXPECT_EQ(FieldText(dialog, FindWhatFieldId), "from");
        EXPECT_EQ(FieldText(dialog, ReplaceWithFieldId), "to");
        for (const char* text : {"Find what:", "Replace with:", "Find Next", "Replace All", "Cancel"})
            EXPECT_TRUE(t.session.ScreenContains(text)) << text;
        // The plain Replace button is looked up by its id, because a search of the screen for
        // "Replace" would also be met by "Replace with:" and "Replace All".
        for (int id : {IDOK, ReplaceButtonId, ReplaceAllButtonId, IDCANCEL}) EXPECT_NE(t.Control(id), 0) << id;
    });
    t.Run();
}

TEST(FindText, TheDialogSitsOverItsOwner) {
    FindTest t(false);
    t.session.Then([&] {
        RECT owner, dialog;
        GetWindowRect(t.s.owner, &owner);
        GetWindowRect(t.s.opened.back(), &dialog);
        // The sums of opposite edges are twice the centres, so no halving is needed. A limit of
        // two cells on the difference means that the centres lie at most one cell apart.
        int dx = (dialog.left + dialog.right) - (owner.left + owner.right);
        int dy = (dialog.top + dialog.bottom) - (owner.top + owner.bottom);
        EXPECT_LE(std::abs(dx), 2 * CellFrontEnd::CellWidth);
        EXPECT_LE(std::abs(dy), 2 * CellFrontEnd::CellHeight);
    });
    t.Run();
}

// ---------------------------------------------------------------- actions

TEST(FindText, TypingReplacesTheSelectionAndEnterFindsNext) {
    FindTest t(false, hiddenOptions, "old");
    t.session.Type("new");
    t.session.Key(VK_RETURN);
    t.session.Then([&] {
        ASSERT_EQ(t.s.notices.size(), 2u);
        EXPECT_EQ(t.s.notices[0].flags, hiddenOptions | FR_FINDNEXT);
        EXPECT_EQ(t.s.notices[0].findWhat, "new");
        EXPECT_TRUE(t.s.notices[0].sameRecord);
        // The notice that follows from the owner's WM_CLOSE still carries FR_FINDNEXT, the last
        // action, beside FR_DIALOGTERM.
        EXPECT_EQ(t.s.notices[1].flags, hiddenOptions | FR_FINDNEXT | FR_DIALOGTERM);
        EXPECT_STREQ(t.s.findWhat, "new");
        EXPECT_FALSE(IsWindow(t.s.opened.back()));
        EXPECT_EQ(t.s.dialog, 0);
    });
    t.Run();
}

// Only the find field decides. In "replace, empty" the Tab moves on to the replace field, so the
// "r" typed there must leave the buttons grey. In "selection deleted" one Delete removes all of
// "abc", since the text starts out selected.
TEST(ReplaceText, SearchButtonsAreGreyWhileFindWhatIsEmpty) {
    const struct {
        const char* name;
        bool replace;
        const char* initial;
        std::function<void(HeadlessSession&)> keys;
        bool enabled;
    } cases[] = {
        {"find, empty", false, "", [](HeadlessSession&) {}, false},
        {"find, given a string", false, "abc", [](HeadlessSession&) {}, true},
        {"find, typed into", false, "", [](HeadlessSession& s) { s.Type("x"); }, true},
        {"find, typed then erased", false, "", [](HeadlessSession& s) { s.Type("x"); s.Key(VK_BACK); }, false},
        {"find, selection deleted", false, "abc", [](HeadlessSession& s) { s.Key(VK_DELETE); }, false},
        {"replace, empty", true, "", [](HeadlessSession& s) { s.Key(VK_TAB); s.Type("r"); }, false},
        {"replace, typed into", true, "", [](HeadlessSession& s) { s.Type("x"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FindTest t(c.replace, hiddenOptions, c.initial);
        c.keys(t.session);
        t.session.Then([&] {
            EXPECT_EQ(IsWindowEnabled(t.Control(IDOK)) != 0, c.enabled);
            if (c.replace) {
                EXPECT_EQ(IsWindowEnabled(t.Control(ReplaceButtonId)) != 0, c.enabled);
                EXPECT_EQ(IsWindowEnabled(t.Control(ReplaceAllButtonId)) != 0, c.enabled);
            }
            EXPECT_TRUE(IsWindowEnabled(t.Control(IDCANCEL)));
        });
        // Enter in the field searches only when there is something to search for.
        t.session.Key(VK_RETURN);
        // With text, Enter gives the action and the closing notice, so two. Without it nothing is
        // reported and the dialog stays open.
        t.session.Then([&] {
            EXPECT_EQ(t.s.notices.size(), c.enabled ? 2u : 0u);
            EXPECT_EQ(IsWindow(t.s.opened.back()) != 0, !c.enabled);
        });
        t.Run();
    }
}

// A key with its modifiers, and the one action bit that it must put into the flags.
struct ButtonCase {
    const char* what;
    UINT vk;
    UINT mods;
    DWORD flag;
};

TEST(ReplaceText, EachButtonWritesTheStringsAndReportsItself) {
    const ButtonCase cases[] = {
        {"Enter", VK_RETURN, 0, FR_FINDNEXT},
        {"Alt+F", 'F', KMOD_ALT, FR_FINDNEXT},
        {"Alt+R", 'R', KMOD_ALT, FR_REPLACE},
        {"Alt+A", 'A', KMOD_ALT, FR_REPLACEALL},
    };
    for (const ButtonCase& c : cases) {
        FindTest t(true, hiddenOptions, "a", "b");
        t.session.Type("xy");
        // Tab must select the text of the field it enters: "zw" has to replace the "b" there, not
        // join it.
        t.session.Key(VK_TAB);
        t.session.Type("zw");
        t.session.Key(c.vk, c.mods);
        t.session.Then([&] {
            ASSERT_EQ(t.s.notices.size(), 2u) << c.what;
            EXPECT_EQ(t.s.notices[0].flags, hiddenOptions | c.flag) << c.what;
            EXPECT_EQ(t.s.notices[0].findWhat, "xy") << c.what;
            EXPECT_EQ(t.s.notices[0].replaceWith, "zw") << c.what;
            EXPECT_EQ(t.s.notices[1].flags, hiddenOptions | c.flag | FR_DIALOGTERM) << c.what;
            EXPECT_FALSE(IsWindow(t.s.opened.back())) << c.what;
        });
        t.Run();
    }
}

TEST(ReplaceText, TabWalksFieldsThenButtonsAndEnterPressesTheFocusedOne) {
    // The find string keeps the search buttons enabled. With an empty one they would be grey, and
    // Tab passes over disabled controls.
    FindTest t(true, hiddenOptions, "a");
    t.session.Key(VK_TAB);
    t.session.Then([&] { EXPECT_EQ(GetFocus(), t.Control(ReplaceWithFieldId)); });
    t.session.Key(VK_TAB);
    t.session.Then([&] { EXPECT_EQ(GetFocus(), t.Control(IDOK)); });
    t.session.Key(VK_TAB);
    t.session.Then([&] { EXPECT_EQ(GetFocus(), t.Control(ReplaceButtonId)); });
    // This Tab reaches Replace All. The three Shift+Tabs then go back over Replace and Find Next
    // to the replace field.
    t.session.Key(VK_TAB);
    t.session.Key(VK_TAB, KMOD_SHIFT);
    t.session.Key(VK_TAB, KMOD_SHIFT);
    t.session.Key(VK_TAB, KMOD_SHIFT);
    t.session.Then([&] { EXPECT_EQ(GetFocus(), t.Control(ReplaceWithFieldId)); });
    t.session.Key(VK_TAB);
    t.session.Key(VK_TAB);
    t.session.Key(VK_TAB);
    t.session.Then([&] { EXPECT_EQ(GetFocus(), t.Control(ReplaceAllButtonId)); });
    // Enter has to press the button with the focus, Replace All, and not Find Next as it does from
    // a field.
    t.session.Key(VK_RETURN);
    t.session.Then([&] {
        ASSERT_FALSE(t.s.notices.empty());
        EXPECT_EQ(t.s.notices[0].flags & (FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL), FR_REPLACEALL);
    });
    t.Run();
}

// ---------------------------------------------------------------- closing

TEST(FindText, EveryWayOfClosingSaysSoOnceAndDestroysTheDialog) {
    // Each way queues its input, then the check to run after it.
    using Check = std::function<void()>;
    struct Case {
        const char* what;
        // The check is handed over, not queued by the caller, because the click case can queue it
        // only from inside a running step.
        std::function<void(FindTest&, Check)> close;
    };
    const Case cases[] = {
        {"Esc", [](FindTest& t, Check check) { t.session.Key(VK_ESCAPE); t.session.Then(check); }},
        {"Alt+F4", [](FindTest& t, Check check) { t.session.Key(VK_F4, KMOD_ALT); t.session.Then(check); }},
        {"Tab to Cancel, Enter",
         [](FindTest& t, Check check) {
             // From the find field the first Tab goes to Find Next, which "keep" has enabled, and
             // the second to Cancel.
             t.session.Key(VK_TAB);
             t.session.Key(VK_TAB);
             t.session.Key(VK_RETURN);
             t.session.Then(check);
         }},
        {"WM_CLOSE",
         [](FindTest& t, Check check) {
             t.session.Then([&t] { SendMessage(t.s.opened.back(), WM_CLOSE, 0, 0); });
             t.session.Then(check);
         }},
        {"close box command",
         [](FindTest& t, Check check) {
             t.session.Then([&t] { SendMessage(t.s.opened.back(), WM_SYSCOMMAND, SC_CLOSE, 0); });
             t.session.Then(check);
         }},
        {"click on Cancel",
         [](FindTest& t, Check check) {
             // Where Cancel lies is known only once the dialog is on the screen, so the click is
             // worked out and queued by a step, and the check is queued after it.
             t.session.Then([&t, check] {
                 CellPos at = WindowCentreCell(t.Control(IDCANCEL));
                 t.session.Click(at.col, at.row);
                 t.session.Then(check);
             });
         }},
    };
    for (const Case& c : cases) {
        FindTest t(false, hiddenOptions, "keep");
        bool checked = false;
        c.close(t, [&] {
            // Set before the assertions, since a failed ASSERT leaves this function at once and
            // would otherwise be reported as a check that never ran.
            checked = true;
            ASSERT_EQ(t.s.notices.size(), 1u) << c.what;
            EXPECT_EQ(t.s.notices[0].flags, hiddenOptions | FR_DIALOGTERM) << c.what;
            EXPECT_STREQ(t.s.findWhat, "keep") << c.what;
            EXPECT_FALSE(IsWindow(t.s.opened.back())) << c.what;
            EXPECT_FALSE(t.session.ScreenContains("Find what:")) << c.what;
        });
        // Pumped directly and not through Run: a last step queued here would not prove that a
        // check queued later, by the click, has run.
        t.session.Pump();
        EXPECT_TRUE(checked) << c.what;
    }
}

// An action bit replaces the one before it instead of adding to it. Alt+A and then Alt+R must end
// with FR_REPLACE alone, and Esc with no button pressed must end with no action bit.
TEST(ReplaceText, TheClosingNoticeKeepsTheLastButtonPressed) {
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, UINT>> keys;
        DWORD kept;
    };
    const Case cases[] = {
        {"nothing pressed", {}, 0},
        {"Find Next", {{VK_RETURN, 0}}, FR_FINDNEXT},
        {"Replace", {{'R', KMOD_ALT}}, FR_REPLACE},
        {"Replace All", {{'A', KMOD_ALT}}, FR_REPLACEALL},
        {"Replace All then Replace", {{'A', KMOD_ALT}, {'R', KMOD_ALT}}, FR_REPLACE},
        {"Replace then Replace All", {{'R', KMOD_ALT}, {'A', KMOD_ALT}}, FR_REPLACEALL},
    };
    for (const Case& c : cases) {
        FindTest t(true, hiddenOptions, "a", "b");
        // Leaves the dialog open after each button, so that several can be pressed before Esc.
        t.s.closeAfterAction = false;
        for (auto [vk, mods] : c.keys) t.session.Key(vk, mods);
        t.session.Key(VK_ESCAPE);
        t.session.Then([&] {
            // One notice for each key and one for closing, so two buttons give three.
            ASSERT_EQ(t.s.notices.size(), c.keys.size() + 1) << c.what;
            EXPECT_EQ(t.s.notices.back().flags, hiddenOptions | c.kept | FR_DIALOGTERM) << c.what;
            EXPECT_FALSE(IsWindow(t.s.opened.back())) << c.what;
        });
        t.Run();
    }
}

// ---------------------------------------------------------------- fields

TEST(FindText, FieldsTakeNoMoreThanTheBufferOrSixtyThreeCharacters) {
    // The limit is the smaller of 63 and the length less one for the terminating zero: 64 and 200
    // both give 63, 10 gives 9, 2 gives 1, and 1 leaves no room for text.
    struct Case {
        WORD length;
        std::string typed;
        std::string written;
    };
    const Case cases[] = {
        {64, std::string(70, 'x'), std::string(63, 'x')},
        {200, std::string(70, 'y'), std::string(63, 'y')},
        {10, "abcdefghijkl", "abcdefghi"},
        {2, "pq", "p"},
        {1, "pq", ""},
    };
    for (const Case& c : cases) {
        HeadlessSession session(100, 30);
        FindScene s;
        // The scene is set up by hand because FindTest would use the scene's own buffers, while
        // here the record must point at one of the length under test.
        scene = &s;
        std::vector<char> buffer(c.length, '\0');
        session.Then([&] {
            MakeOwner(s);
            FillRecord(s, false);
            s.fr.lpstrFindWhat = buffer.data();
            s.fr.wFindWhatLen = c.length;
            s.dialog = FindText(&s.fr);
            s.opened.push_back(s.dialog);
            MessageLoop(s);
        });
        session.Type(c.typed);
        session.Then([&] { EXPECT_EQ(FieldText(s.opened.back(), FindWhatFieldId), c.written) << c.length; });
        session.Key(VK_RETURN);
        session.Then([&] {
            // A buffer with room for nothing leaves nothing to search for: Find Next stays grey.
            if (c.written.empty()) {
                EXPECT_TRUE(s.notices.empty()) << c.length;
                return;
            }
            ASSERT_FALSE(s.notices.empty()) << c.length;
            // strnlen keeps the check itself inside the buffer if no terminating zero was written.
            EXPECT_EQ(std::string(buffer.data(), strnlen(buffer.data(), buffer.size())), c.written) << c.length;
            EXPECT_EQ(s.notices[0].findWhat, c.written) << c.length;
        });
        bool finished = false;
        session.Then([&finished] { finished = true; });
        session.Pump();
        EXPECT_TRUE(finished) << c.length;
        scene = nullptr;
    }
}

TEST(FindText, ReadsTheCallersStringsNoFurtherThanTheirBuffers) {
    // Each buffer exactly as long as the record says, without a terminating zero.
    struct Case {
        std::string find;
        std::string replace;
        std::string shownFind;
        std::string shownReplace;
    };
    // At most one byte less than the length is shown, and fewer where that would split a
    // character. The second find string has 7 bytes; 6 would end in the middle of its last
    // character, so 5 remain. Its replace string has two characters of 3 bytes, and the 5 allowed
    // bytes hold only one. The last case meets the limit of 63.
    const Case cases[] = {
        {"abcdefgh", "wxyz", "abcdefg", "wxy"},
        {"abcde\xC3\xA9", "\xE2\x82\xAC\xE2\x82\xAC", "abcde", "\xE2\x82\xAC"},  // no character cut in two
        {std::string(100, 'k'), std::string(64, 'r'), std::string(63, 'k'), std::string(63, 'r')},
    };
    for (const Case& c : cases) {
        HeadlessSession session(100, 30);
        FindScene s;
        scene = &s;
        // A plain array of the exact size, because the data of a std::string has a zero just
        // behind it that would hide a read past the end.
        std::unique_ptr<char[]> find(new char[c.find.size()]);
        std::memcpy(find.get(), c.find.data(), c.find.size());
        std::unique_ptr<char[]> replace(new char[c.replace.size()]);
        std::memcpy(replace.get(), c.replace.data(), c.replace.size());
        session.Then([&] {
            MakeOwner(s);
            FillRecord(s, true);
            s.fr.lpstrFindWhat = find.get();
            s.fr.wFindWhatLen = static_cast<WORD>(c.find.size());
            s.fr.lpstrReplaceWith = replace.get();
            s.fr.wReplaceWithLen = static_cast<WORD>(c.replace.size());
            s.dialog = ReplaceText(&s.fr);
            s.opened.push_back(s.dialog);
            MessageLoop(s);
        });
        session.Then([&] {
            EXPECT_EQ(FieldText(s.opened.back(), FindWhatFieldId), c.shownFind);
            EXPECT_EQ(FieldText(s.opened.back(), ReplaceWithFieldId), c.shownReplace);
        });
        session.Key(VK_RETURN);
        bool finished = false;
        session.Then([&] {
            // Reading these as C strings relies on the dialog having written a terminating zero on
            // Enter. There is room for it, as the text shown is always at least one byte shorter
            // than its buffer.
            EXPECT_EQ(std::string(find.get()), c.shownFind);
            EXPECT_EQ(std::string(replace.get()), c.shownReplace);
            finished = true;
        });
        session.Pump();
        EXPECT_TRUE(finished);
        scene = nullptr;
    }
}

TEST(FindText, AFullFieldRefusesMoreTyping) {
    FindTest t(false, hiddenOptions, std::string(63, 'm'));
    // End drops the selection. Without it the typed letters would replace the whole text instead
    // of meeting a full field.
    t.session.Key(VK_END);
    t.session.Type("zz");
    t.session.Then([&] { EXPECT_EQ(FieldText(t.s.opened.back(), FindWhatFieldId), std::string(63, 'm')); });
    t.session.Key(VK_RETURN);
    t.session.Then([&] {
        ASSERT_FALSE(t.s.notices.empty());
        EXPECT_EQ(std::string(t.s.findWhat), std::string(63, 'm'));
    });
    t.Run();
}

// ---------------------------------------------------------------- options

TEST(FindText, OptionsShowUnlessHiddenAndReachTheFlags) {
    struct Case {
        DWORD flags;
        std::vector<std::pair<UINT, UINT>> keys;
        DWORD expected;  // option bits after Find Next
    };
    // Without FR_DOWN the search goes up, and Alt+D or Alt+U chooses the direction. Alt+C turns
    // the match case box over: it sets the bit when it began at 0 and clears it when it began with
    // FR_MATCHCASE.
    const Case cases[] = {
        {0, {}, 0},
        {0, {{'C', KMOD_ALT}}, FR_MATCHCASE},
        {0, {{'W', KMOD_ALT}, {'D', KMOD_ALT}}, FR_WHOLEWORD | FR_DOWN},
        {FR_DOWN | FR_MATCHCASE, {{'U', KMOD_ALT}}, FR_MATCHCASE},
        {FR_DOWN | FR_MATCHCASE, {{'C', KMOD_ALT}}, FR_DOWN},
    };
    for (const Case& c : cases) {
        FindTest t(false, c.flags, "q");
        for (auto [vk, mods] : c.keys) t.session.Key(vk, mods);
        // Alt+F presses Find Next whichever control the option keys left with the focus.
        t.session.Key('F', KMOD_ALT);
        t.session.Then([&] {
            ASSERT_FALSE(t.s.notices.empty()) << c.flags;
            EXPECT_EQ(t.s.notices[0].flags & (FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD), c.expected) << c.flags;
        });
        t.Run();
    }
    // Built with the default flags, which hide the options. The controls must then be absent, not
    // merely out of sight.
    FindTest hidden(true);
    hidden.session.Then([&] {
        for (int id : {WholeWordCheckId, MatchCaseCheckId, UpRadioId, DownRadioId}) EXPECT_EQ(hidden.Control(id), 0);
        EXPECT_FALSE(hidden.session.ScreenContains("Match"));
    });
    hidden.Run();
}

// ---------------------------------------------------------------- with the editor

TEST(FindText, F6MovesBetweenTheDialogAndTheEditor) {
    FindTest t(false, hiddenOptions, "f");
    t.session.Key(VK_F6);
    t.session.Then([&] {
        EXPECT_EQ(GetActiveWindow(), t.s.owner);
        EXPECT_EQ(GetFocus(), t.s.editor);
    });
    t.session.Type("e");
    t.session.Key(VK_F6);
    t.session.Then([&] {
        EXPECT_EQ(GetActiveWindow(), t.s.opened.back());
        EXPECT_EQ(GetFocus(), t.Control(FindWhatFieldId));
    });
    // The result must be "d" and not "fd", so coming back with F6 has to select the text of the
    // field again.
    t.session.Type("d");
    t.session.Then([&] {
        EXPECT_EQ(WindowText(t.s.editor), "e");
        EXPECT_EQ(FieldText(t.s.opened.back(), FindWhatFieldId), "d");
    });
    t.Run();
}

TEST(FindText, ASecondDialogWhileOneIsOpenIsTrackedAndBothWork) {
    FindTest t(false, hiddenOptions, "one");
    // The second dialog is opened over the same record and buffers, and takes the first one's
    // place as the tracked dialog.
    t.session.Then([&] { Open(t.s, true); });
    t.session.Then([&] {
        ASSERT_EQ(t.s.opened.size(), 2u);
        EXPECT_TRUE(IsWindow(t.s.opened[0]));
        EXPECT_EQ(GetActiveWindow(), t.s.opened[1]);
        EXPECT_EQ(GetFocus(), GetDlgItem(t.s.opened[1], FindWhatFieldId));
    });
    t.session.Type("two");
    t.session.Key('A', KMOD_ALT);
    t.session.Then([&] {
        ASSERT_EQ(t.s.notices.size(), 2u);
        EXPECT_EQ(t.s.notices[0].flags & FR_REPLACEALL, FR_REPLACEALL);
        EXPECT_EQ(t.s.notices[0].findWhat, "two");
        EXPECT_FALSE(IsWindow(t.s.opened[1]));
        ASSERT_TRUE(IsWindow(t.s.opened[0]));
        // The earlier one, untracked, still answers the mouse and its messages.
        SendMessage(t.s.opened[0], WM_COMMAND, IDOK, 0);
        // The second dialog's closing notice left no tracked dialog, so the owner did not answer
        // this action with WM_CLOSE and the test sends it. The two messages raise the count from 2
        // to 4. The first dialog reports "one" from its own field, although the other had written
        // "two" to the shared buffer.
        SendMessage(t.s.opened[0], WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(t.s.opened[0]));
        ASSERT_EQ(t.s.notices.size(), 4u);
        EXPECT_EQ(t.s.notices[2].flags & (FR_FINDNEXT | FR_DIALOGTERM), FR_FINDNEXT);
        EXPECT_EQ(t.s.notices[2].findWhat, "one");
        EXPECT_EQ(t.s.notices[3].flags & FR_DIALOGTERM, FR_DIALOGTERM);
    });
    t.Run();
}

TEST(FindText, LeavesNoGdiObjectBehind) {
    HeadlessSession session(100, 30);
    FindScene s;
    scene = &s;
    int before = -1;
    session.Then([&] {
        // Counted before any window exists. At the second count the owner and the editor are still
        // there, so they may not hold an object either.
        before = LiveGdiObjects();
        MakeOwner(s);
        // Flags of 0 show the options too, so their controls are part of what is counted.
        Open(s, true, 0);
        MessageLoop(s);
    });
    session.Type("abc");
    session.Key('A', KMOD_ALT);
    session.Then([&] { Open(s, false, 0); });
    session.Key(VK_ESCAPE);
    session.Then([&] {
        EXPECT_EQ(s.dialog, 0);
        EXPECT_EQ(LiveGdiObjects(), before);
        EXPECT_EQ(GdiBadDeletes(), 0);
    });
    bool finished = false;
    session.Then([&finished] { finished = true; });
    session.Pump();
    EXPECT_TRUE(finished);
    scene = nullptr;
}

TEST(FindText, GoesQuietlyWithItsOwner) {
    FindTest t(true, hiddenOptions, "x");
    t.session.Then([&] {
        HWND dialog = t.s.opened.back();
        // No closing notice will come to clear this, and the loop must not go on offering messages
        // to a destroyed window.
        t.s.dialog = 0;
        // Destroying a window also destroys the windows it owns, so the dialog is gone when this
        // call returns.
        DestroyWindow(t.s.owner);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_TRUE(t.s.notices.empty());
        // The owner does not post WM_QUIT when it is destroyed, so the loop has to be ended here.
        PostQuitMessage(0);
    });
    t.Run();
}

// Any keys and clicks, with the dialog opened again whenever it closes: the
// strings stay within their buffers and the flags within their bits.
TEST(FindText, AnyInputKeepsTheRecordSound) {
    HeadlessSession session(80, 24);
    FindScene s;
    scene = &s;
    int opened = 0;
    session.Then([&] {
        MakeOwner(s);
        MSG msg;
        // Like MessageLoop, but a missing dialog is opened again before the next message is
        // fetched, so later input finds one there.
        for (;;) {
            if (!s.dialog) {
                ++opened;
                // Every second dialog is a Replace and every third shows the options. Number 1 is
                // a Find without options, 2 a Replace without, 3 a Find with them and 6 a Replace
                // with them.
                Open(s, opened % 2 == 0, opened % 3 == 0 ? 0 : hiddenOptions);
            }
            if (!GetMessage(&msg, 0, 0, 0)) break;
            if (s.dialog && IsDialogMessage(s.dialog, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    });
    // The fixed seed gives the same input on each run of a build, so a failure can be repeated.
    std::mt19937 random(20240601);
    const UINT keys[] = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END,
                         VK_BACK, VK_DELETE, VK_SPACE, VK_F6, VK_F4, 'A', 'C', 'D', 'F', 'N', 'P', 'R', 'U', 'W', 'Z'};
    // The repeated zeros make about half of the keys plain ones.
    const UINT mods[] = {0, 0, 0, KMOD_SHIFT, KMOD_ALT, KMOD_CTRL};
    for (int i = 0; i < 1500; ++i) {
        if (random() % 10 == 0) {
            session.Click(static_cast<int>(random() % 80), static_cast<int>(random() % 24));
            continue;
        }
        UINT vk = keys[random() % std::size(keys)];
        UINT mod = mods[random() % std::size(mods)];
        if (vk == VK_F4 && mod == KMOD_ALT) mod = 0;  // closing the main window ends the run
        session.Key(vk, mod);
    }
    session.Pump();
    // At least six dialogs means that each pairing of Find or Replace with shown or hidden options
    // was opened.
    EXPECT_GT(opened, 5);
    const DWORD allowed = FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE | FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL |
                          FR_DIALOGTERM | hiddenOptions;
    for (const Notice& n : s.notices) {
        // Fails on a bit outside the allowed set, such as one left over from memory that was never
        // set.
        EXPECT_EQ(n.flags & ~allowed, 0u);
        EXPECT_LE(n.findWhat.size(), 63u);
        EXPECT_LE(n.replaceWith.size(), 63u);
    }
    // strnlen returns the full size when it finds no zero, so a smaller result shows that the
    // string ends inside its buffer.
    EXPECT_LT(strnlen(s.findWhat, sizeof s.findWhat), sizeof s.findWhat);
    scene = nullptr;
}

}  // namespace
}  // namespace platform
