// Find, Replace, Replace All and Repeat: the dialogs' actions as the program
// handles them, the Repeat command and item, and the edges of the text.
#include <gtest/gtest.h>

#include "search/find_replace.h"
#include "program_test_support.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// What a button of the open dialog reports: its bit in Flags, then the message.
void Press(DWORD button) {
    // The old button bit goes out before the new one comes in, because ps.fr lives on between
    // presses and two buttons at once would be ambiguous. Any other bit stays as it was.
    ps.fr.Flags = (ps.fr.Flags & ~(DWORD)(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL)) | button;
    // Sent, not posted: the main window has handled the action when this returns. A message box
    // the action opens therefore appears during the call, so its answer must be queued before
    // Press.
    SendMessage(ps.hwndMain, ps.uFindMsg, 0, (LPARAM)&ps.fr);
}

// One row holds the state before the action, the button, and the state expected after it. Equal
// start and end mean a bare caret; flag is the value of ps.fModified afterwards, which starts at 0
// in each row.
struct SearchCase {
    const char* name;
    WPARAM dialog;  // IDM_FIND or IDM_REPLACE
    DWORD button;
    const char* text;
    WORD selStart, selEnd;
    const char* find;
    const char* replace;
    const char* after;
    WORD afterStart, afterEnd;
    bool notFoundBox;
    WORD flag;
};

// Each row runs in three steps: fill the editor and the two strings and post the dialog command,
// press the button, then compare text, selection, flag and boxes.
TEST(Search, DialogActionsTable) {
    // Searches start at the selection's end and go forward only. Replace All on "a xa a" from 2
    // skips the first "a", turns the one at 3 into "aa" and goes on from 5; the last "a", now at
    // 6, ends at 8. On "aaaaa" with "aa" to "b" it takes two pairs and leaves the single "a".
    const SearchCase cases[] = {
        {"find selects the next occurrence", IDM_FIND, FR_FINDNEXT, "one two one", 1, 1, "one", "",
         "one two one", 8, 11, false, 0},
        {"find from the selection end", IDM_FIND, FR_FINDNEXT, "one two one", 0, 3, "one", "",
         "one two one", 8, 11, false, 0},
        {"only before the caret: not found, caret at the old end", IDM_FIND, FR_FINDNEXT,
         "abc xyz", 7, 7, "abc", "", "abc xyz", 7, 7, true, 0},
        {"not found collapses the selection to its end", IDM_FIND, FR_FINDNEXT, "abc xyz", 2, 5,
         "abc", "", "abc xyz", 5, 5, true, 0},
        {"a match beginning inside the selection is not found", IDM_FIND, FR_FINDNEXT, "abcdef",
         0, 3, "cde", "", "abcdef", 3, 3, true, 0},
        {"letter case counts", IDM_FIND, FR_FINDNEXT, "Hello", 0, 0, "hello", "", "Hello", 0, 0,
         true, 0},
        {"over a line break", IDM_FIND, FR_FINDNEXT, "ab\r\ncd", 0, 0, "b\r\nc", "", "ab\r\ncd", 1,
         5, false, 0},
        {"Replace All doubles every occurrence after the caret", IDM_REPLACE, FR_REPLACEALL,
         "a xa a", 2, 2, "a", "aa", "a xaa aa", 8, 8, false, 1},
        {"Replace All with an empty replacement deletes", IDM_REPLACE, FR_REPLACEALL, "a-b-c-", 0,
         0, "-", "", "abc", 3, 3, false, 1},
        {"Replace All of overlapping occurrences", IDM_REPLACE, FR_REPLACEALL, "aaaaa", 0, 0, "aa",
         "b", "bba", 2, 2, false, 1},
        {"Replace replaces the first occurrence only", IDM_REPLACE, FR_REPLACE, "x one one", 0, 0,
         "one", "1", "x 1 one", 3, 3, false, 1},
        {"Find Next in the replace dialog replaces", IDM_REPLACE, FR_FINDNEXT, "one one", 0, 0,
         "one", "1", "1 one", 1, 1, false, 1},
        {"Replace with no occurrence: no box, flag kept", IDM_REPLACE, FR_REPLACE, "abc", 1, 2,
         "x", "y", "abc", 2, 2, false, 0},
        {"Replace All with no occurrence after the caret", IDM_REPLACE, FR_REPLACEALL, "xx yy", 3,
         3, "x", "z", "xx yy", 3, 3, false, 0},
        {"the replacement is not searched again", IDM_REPLACE, FR_REPLACEALL, "ab", 0, 0, "a",
         "aa", "aab", 2, 2, false, 1},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSession s;
        // Steps are only queued here and run inside s.Run further down. That is still within this
        // pass of the loop, so capturing c by reference is sound.
        s.Then([&] {
            SetEditorText(c.text);
            Select(c.selStart, c.selEnd);
            strcpy(ps.lpFindWhat, c.find);
            strcpy(ps.lpReplaceWith, c.replace);
            // Cleared after the text is set, so a 1 in the last step can come only from the search
            // action itself.
            ps.fModified = 0;
            PostMessage(ps.hwndMain, WM_COMMAND, c.dialog, 0);
        });
        s.Then([&] {
            // A failed ASSERT leaves only this lambda, not the test: the button is then not
            // pressed, but the checking step still runs.
            ASSERT_NE(ps.hwndFindDlg, 0);
            if (c.notFoundBox) Answer("MessageBox", IDOK);
            Press(c.button);
        });
        s.Then([&] {
            EXPECT_EQ(EditorText(), c.after);
            EXPECT_EQ(Selection(), (Sel{c.afterStart, c.afterEnd}));
            EXPECT_EQ(ps.fModified, c.flag);
            EXPECT_EQ(ps.hwndFindDlg, 0);  // every action closes the dialog
            if (c.notFoundBox) {
                ASSERT_EQ(Boxes().size(), 1u);
                EXPECT_EQ(Boxes()[0].text, std::string("\"") + c.find + "\" not found.");
                EXPECT_EQ(Boxes()[0].caption, "Search");
                EXPECT_EQ(Boxes()[0].style, (UINT)MB_ICONINFORMATION);
                EXPECT_EQ(Boxes()[0].owner, ps.hwndMain);
            } else {
                EXPECT_TRUE(Boxes().empty());
            }
            EXPECT_EQ(GetFocus(), ps.hwndEdit);
        });
        s.Run("");
        // The program state and the scripted answers outlive the session object, so both are reset
        // here. Otherwise strings, flags or boxes of one row would show up in the next, and the
        // box counts above would be wrong.
        ResetProgramState();
        platform::ClearScripted();
    }
}

// In "aaaa" the string "aa" also occurs at 1, but each search starts at the end of the previous
// selection, so the matches do not overlap: 0 to 2, then 2 to 4, then nothing.
TEST(Search, FindThenRepeatStepsThroughOccurrences) {
    HeadlessSession s;
    s.Then([] {
        SetEditorText("aaaa");
        Select(0, 0);
        strcpy(ps.lpFindWhat, "aa");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FIND, 0);
    });
    s.Then([] { Press(FR_FINDNEXT); });
    s.Then([] {
        EXPECT_EQ(Selection(), (Sel{0, 2}));
        EXPECT_FALSE(MenuItemGrey(IDM_REPEAT));
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPEAT, 0);
    });
    s.Then([] {
        EXPECT_EQ(Selection(), (Sel{2, 4}));
        // Nothing is left after position 4, so the next Repeat opens the box; its answer has to
        // wait in the queue before the command is handled.
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPEAT, 0);
    });
    s.Then([] {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "\"aa\" not found.");
        // The failed search drops the selection 2 to 4 to a caret at its end, just as a failed
        // Find from the dialog does.
        EXPECT_EQ(Selection(), (Sel{4, 4}));
        EXPECT_EQ(ps.fModified, 0);
        EXPECT_EQ(GetFocus(), ps.hwndEdit);
    });
    s.Run("");
}

// The dialog opened last decides what Repeat does.
TEST(Search, RepeatFollowsTheLastDialog) {
    // The letters stand at 0, 2, 4 and 6. Replace takes the one at 0 and leaves the caret at 1,
    // Repeat replaces the one at 2 and leaves it at 3, then Find selects the one at 4 and its
    // Repeat the one at 6.
    HeadlessSession s;
    s.Then([] {
        SetEditorText("x x x x");
        Select(0, 0);
        strcpy(ps.lpFindWhat, "x");
        strcpy(ps.lpReplaceWith, "y");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPLACE, 0);
    });
    s.Then([] { Press(FR_REPLACE); });
    s.Then([] {
        EXPECT_EQ(EditorText(), "y x x x");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPEAT, 0);
    });
    s.Then([] {
        EXPECT_EQ(EditorText(), "y y x x");  // Repeat after Replace replaces the next
        EXPECT_EQ(Selection(), (Sel{3, 3}));
        // The replacements have set the flag; clearing it here lets the last step prove that Find
        // and its Repeat changed nothing.
        ps.fModified = 0;
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FIND, 0);
    });
    s.Then([] { Press(FR_FINDNEXT); });
    s.Then([] {
        EXPECT_EQ(Selection(), (Sel{4, 5}));
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPEAT, 0);
    });
    s.Then([] {
        EXPECT_EQ(EditorText(), "y y x x");  // after a Find, Repeat only finds
        EXPECT_EQ(Selection(), (Sel{6, 7}));
        EXPECT_EQ(ps.fModified, 0);
    });
    s.Run("");
}

// The closing notification keeps the bit of the last button: after Replace
// All, Repeat replaces every remaining occurrence again.
TEST(Search, RepeatAfterReplaceAllReplacesAll) {
    HeadlessSession s;
    s.Then([] {
        SetEditorText("a a | a a");
        Select(0, 0);
        strcpy(ps.lpFindWhat, "a");
        strcpy(ps.lpReplaceWith, "b");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPLACE, 0);
    });
    s.Then([] { Press(FR_REPLACEALL); });
    s.Then([] {
        EXPECT_EQ(EditorText(), "b b | b b");
        EXPECT_TRUE(ps.fr.Flags & FR_DIALOGTERM);
        EXPECT_TRUE(ps.fr.Flags & FR_REPLACEALL);
        // The text is put back so that Repeat has something to replace. With the caret at 4, the
        // two letters before the bar must stay, while those at 6 and 8 change and the caret ends
        // at 9.
        SetEditorText("a a | a a");
        Select(4, 4);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPEAT, 0);
    });
    s.Then([] {
        EXPECT_EQ(EditorText(), "a a | b b");
        EXPECT_EQ(Selection(), (Sel{9, 9}));
    });
    s.Run("");
}

// The item is brought up to date by a search action, not by a change of the string. The steps
// therefore alter ps.lpFindWhat directly and watch when the menu follows.
TEST(Search, TheRepeatItemFollowsTheFindString) {
    HeadlessSession s;
    s.Then([] {
        EXPECT_TRUE(MenuItemGrey(IDM_REPEAT));
        SetEditorText("abc");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FIND, 0);
    });
    // Cancelled: the item stays as it was.
    s.Then([] {
        strcpy(ps.lpFindWhat, "b");
        // Closing is sent, so the dialog is already gone for the two checks below. The buffer
        // holds "b" by now, yet the item stays grey because no search was made.
        SendMessage(ps.hwndFindDlg, WM_CLOSE, 0, 0);
        EXPECT_EQ(ps.hwndFindDlg, 0);
        EXPECT_TRUE(MenuItemGrey(IDM_REPEAT));
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FIND, 0);
    });
    // An action with a find string enables it.
    s.Then([] { Press(FR_FINDNEXT); });
    s.Then([] {
        EXPECT_FALSE(MenuItemGrey(IDM_REPEAT));
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FIND, 0);
    });
    // An action with the string emptied greys it again.
    s.Then([] {
        // An empty search string matches nothing, so this action ends in the not-found box with a
        // pair of empty quotes.
        ps.lpFindWhat[0] = 0;
        Answer("MessageBox", IDOK);
        Press(FR_FINDNEXT);
    });
    s.Then([] {
        EXPECT_TRUE(MenuItemGrey(IDM_REPEAT));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "\"\" not found.");
    });
    s.Run("");
}

TEST(Search, TheCommandsFillTheRecordAnew) {
    HeadlessSession s;
    s.Then([] {
        // Junk goes into the record first, so that a field the command forgets to set would still
        // show it in the next step.
        ps.fr.Flags = 0xFFFFFFFF;
        ps.fr.lCustData = 77;
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_FIND, 0);
    });
    s.Then([] {
        EXPECT_EQ(ps.fr.lStructSize, 36u);
        EXPECT_EQ(ps.fr.hwndOwner, ps.hwndMain);
        EXPECT_EQ(ps.fr.hInstance, 0);
        // The low seven bits, where the button and closing bits lie, are left out of the
        // comparison. All the higher bits must match exactly, which also proves that the junk is
        // gone.
        EXPECT_EQ(ps.fr.Flags & 0xFFFFFF80u, 0x0001C000u);
        EXPECT_EQ(ps.fr.lpstrFindWhat, ps.lpFindWhat);
        // A null replacement pointer is what marks find mode. The replace command below has to set
        // the pointer again, or its dialog would only search.
        EXPECT_EQ(ps.fr.lpstrReplaceWith, nullptr);
        EXPECT_EQ(ps.fr.wFindWhatLen, 64);
        EXPECT_EQ(ps.fr.wReplaceWithLen, 0);
        EXPECT_EQ(ps.fr.lCustData, 0);
        EXPECT_NE(ps.hwndFindDlg, 0);
        SendMessage(ps.hwndFindDlg, WM_CLOSE, 0, 0);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPLACE, 0);
    });
    s.Then([] {
        EXPECT_EQ(ps.fr.lStructSize, 36u);
        EXPECT_EQ(ps.fr.Flags & 0xFFFFFF80u, 0x0001C000u);
        EXPECT_EQ(ps.fr.lpstrReplaceWith, ps.lpReplaceWith);
        EXPECT_EQ(ps.fr.wReplaceWithLen, 64);
        EXPECT_NE(ps.hwndFindDlg, 0);
    });
    s.Run("");
}

// While a dialog is open, focus given to the main window goes on to it.
TEST(Search, FocusOnTheMainWindowGoesToTheOpenDialog) {
    HeadlessSession s;
    PostCommand(s, IDM_FIND);
    s.Then([] {
        ASSERT_NE(ps.hwndFindDlg, 0);
        SendMessage(ps.hwndMain, WM_SETFOCUS, 0, 0);
        HWND focus = GetFocus();
        // Either the dialog itself or one of its controls may hold the focus, so both are
        // accepted.
        EXPECT_TRUE(focus == ps.hwndFindDlg || GetParent(focus) == ps.hwndFindDlg);
        SendMessage(ps.hwndFindDlg, WM_CLOSE, 0, 0);
        EXPECT_EQ(ps.hwndFindDlg, 0);
        SendMessage(ps.hwndMain, WM_SETFOCUS, 0, 0);
        EXPECT_EQ(GetFocus(), ps.hwndEdit);
    });
    s.Run("");
}

// A second Find while one is open: the newer dialog is tracked, nothing breaks.
TEST(Search, ASecondDialogWhileOneIsOpen) {
    HeadlessSession s;
    // Filled by a later step and read by the ones after it; it is declared outside the lambdas so
    // that the handle lasts over all of them.
    HWND first = 0;
    s.Then([] { SetEditorText("find me, find me"); });
    PostCommand(s, IDM_FIND);
    s.Then([&] { first = ps.hwndFindDlg; });
    PostCommand(s, IDM_REPLACE);
    s.Then([&] {
        ASSERT_NE(first, 0);
        EXPECT_NE(ps.hwndFindDlg, first);
        EXPECT_NE(ps.hwndFindDlg, 0);
        EXPECT_TRUE(IsWindow(first));
        strcpy(ps.lpFindWhat, "find");
        strcpy(ps.lpReplaceWith, "found");
        Select(0, 0);
        // Find Next here replaces, because the record now belongs to the replace dialog: the first
        // "find" becomes "found" and the second stays.
        Press(FR_FINDNEXT);  // searches in the newer dialog's mode
    });
    s.Then([&] {
        EXPECT_EQ(EditorText(), "found me, find me");
        EXPECT_EQ(ps.hwndFindDlg, 0);
        // The action closes the tracked dialog only, so the older one may still be there and is
        // closed by its own handle.
        if (IsWindow(first)) SendMessage(first, WM_CLOSE, 0, 0);
    });
    s.Run("");
}

// Replacements that the control refuses at its text limit change nothing, and
// the scan moves on and ends.
TEST(Search, ReplaceAllAtTheTextLimit) {
    HeadlessSession s;
    // The text is one character short of the limit: limit - 4 fillers and the three of "a a". The
    // first replacement adds one character and reaches the limit; the second would need one more.
    std::string text = std::string(EDIT_DEFAULT_LIMIT - 4, 'x') + "a a";
    s.Then([&] {
        SetEditorText(text);
        // Makes sure that the control took the whole text; a cut one would leave the limit
        // arithmetic below without meaning.
        ASSERT_EQ(EditorText(), text);
        Select(0, 0);
        strcpy(ps.lpFindWhat, "a");
        strcpy(ps.lpReplaceWith, "aa");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_REPLACE, 0);
    });
    s.Then([] { Press(FR_REPLACEALL); });
    s.Then([&] {
        // The first fits exactly; the second would pass the limit and is refused.
        EXPECT_EQ(EditorText(), std::string(EDIT_DEFAULT_LIMIT - 4, 'x') + "aa a");
        EXPECT_EQ(ps.fModified, 1);
        EXPECT_EQ(ps.hwndFindDlg, 0);
    });
    s.Run("");
}

// A window answering like an editing control whose selection end lies far
// beyond its text: searches there find nothing and read nothing past the copy.
LRESULT FarSelectionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETTEXT:
        // The copy needs four bytes, three letters and the closing zero. With a smaller buffer
        // nothing is written and 0 is returned.
        if ((int)wParam > 3) {
            strcpy((char*)lParam, "aaa");
            return 3;
        }
        return 0;
    case WM_GETTEXTLENGTH:
        return 3;
    case EM_GETSEL:
        // Start and end travel as two 16-bit halves of the result. 40000 fits only as an unsigned
        // value; read as signed it would be negative and lie before the text instead of far behind
        // it.
        return MAKELONG(40000, 40000);
    // Selecting and replacing are swallowed, so the reported selection stays at 40000 whatever the
    // search attempts.
    case EM_SETSEL:
    case EM_REPLACESEL:
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(Search, ASelectionBeyondTheCopyFindsNothing) {
    HeadlessSession s;
    s.Then([] {
        WNDCLASS wc = {};
        wc.lpfnWndProc = FarSelectionProc;
        wc.hInstance = ps.hInst;
        wc.lpszClassName = "FarSelection";
        ASSERT_TRUE(RegisterClass(&wc));
        HWND fake = CreateWindow("FarSelection", "", WS_CHILD, 0, 0, 10, 10, ps.hwndMain, 0, ps.hInst, nullptr);
        HWND real = ps.hwndEdit;
        ps.hwndEdit = fake;
        // The whole buffer is filled with the letter searched for. A search that started at 40000
        // without checking the copied length would then find a match in these leftovers.
        memset(ps.lpText, 'a', TEXT_BUFFER_SIZE);
        strcpy(ps.lpFindWhat, "a");
        strcpy(ps.lpReplaceWith, "aa");

        // The record is set by hand and SearchText called directly, so no dialog takes part in
        // this test.
        ps.fr.lpstrReplaceWith = ps.lpReplaceWith;  // replace mode, all
        ps.fr.Flags = FR_REPLACEALL;
        SearchText();
        EXPECT_EQ(ps.fModified, 0);

        ps.fr.lpstrReplaceWith = nullptr;  // find mode
        Answer("MessageBox", IDOK);
        SearchText();
        // One box for two searches: the find reported its failure, and the Replace All before it
        // stayed silent.
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "\"a\" not found.");
        // The real control goes back in place before the step ends, since the rest of the session
        // works through ps.hwndEdit.
        ps.hwndEdit = real;
    });
    s.Run("");
}

// Through the real dialog, by keyboard: the find text typed, Enter for Find Next.
TEST(Search, FindByKeyboardInTheDialog) {
    HeadlessSession s;
    s.Then([] {
        SetEditorText("red green blue green");
        Select(0, 0);
    });
    PostCommand(s, IDM_FIND);
    s.Type("green");
    s.Key(VK_RETURN);
    // The text typed has reached ps.lpFindWhat by way of the dialog's own field, unlike in the
    // other tests, which write the buffer themselves. The two matches lie at 4 to 9 and 15 to 20.
    s.Then([&] {
        EXPECT_STREQ(ps.lpFindWhat, "green");
        EXPECT_EQ(Selection(), (Sel{4, 9}));
        EXPECT_EQ(ps.hwndFindDlg, 0);
        EXPECT_FALSE(MenuItemGrey(IDM_REPEAT));
    });
    s.Key('R', KMOD_ALT);  // Repeat, straight from the bar
    s.Then([] { EXPECT_EQ(Selection(), (Sel{15, 20})); });
    s.Run("");
}

}  // namespace
