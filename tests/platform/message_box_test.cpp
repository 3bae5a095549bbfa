/*
 * Runs message boxes in a headless session of a given number of columns and rows, with the user's
 * input scripted beforehand. A typical test makes the session, then an owner window, queues keys
 * and callbacks, and only then opens the box, because MessageBox does not return until it is
 * answered. ReturnsBeforeScriptEnds tells a box that closed from one still waiting when the input
 * ran out. Callbacks given to Then run at their place in the queue, so one queued before the
 * closing key sees the box while it is up. What it captured is checked after the call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/core.h"
#include "platform/core/scripted.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/dialog_test_support.h"

namespace {

using namespace dlgtest;
using platform::HeadlessSession;
using platform::MessageBoxLog;

// One key press for the script: the virtual key and the KMOD_ flags held with it, 0 for none.
struct Key {
    UINT vk;
    UINT mods;
};

// Runs a box over a fresh owner with the keys given; the answer, or -1 when it never closed.
int Answer(UINT style, std::vector<Key> keys, std::vector<std::string>* screen = nullptr) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    // Queued ahead of the keys, so the picture shows the box as it opened, before a key moves the
    // focus or closes it.
    if (screen) s.Then([&] { *screen = s.Screen(); });
    for (Key k : keys) s.Key(k.vk, k.mods);
    int answer = -1;
    if (!ReturnsBeforeScriptEnds([&] { answer = MessageBox(owner, "Text", "Caption", style); })) return -1;
    return answer;
}

TEST(MessageBox, KeysGiveTheAnswersOfTheStyle) {
    struct Case {
        const char* what;
        UINT style;
        std::vector<Key> keys;
        int answer;
    };
    // Where a key should do nothing, a later key gives the answer and so proves the box was still
    // open. In the last case Q and 7 must also leave the focus alone, or Enter would not give Yes.
    // Shift+Tab from Yes, the first of three buttons, wraps round to Cancel.
    const Case cases[] = {
        {"Enter is the first button", MB_YESNO, {{VK_RETURN, 0}}, IDYES},
        {"the second button can be the default", MB_YESNO | MB_DEFBUTTON2, {{VK_RETURN, 0}}, IDNO},
        {"Y answers Yes", MB_YESNO | MB_ICONQUESTION, {{'Y', 0}}, IDYES},
        {"N answers No", MB_YESNO | MB_ICONQUESTION, {{'N', 0}}, IDNO},
        {"Shift+N too", MB_YESNO, {{'N', KMOD_SHIFT}}, IDNO},
        {"Alt+N too", MB_YESNO, {{'N', KMOD_ALT}}, IDNO},
        {"Tab moves to No", MB_YESNO, {{VK_TAB, 0}, {VK_RETURN, 0}}, IDNO},
        {"Shift+Tab goes round", MB_YESNOCANCEL, {{VK_TAB, KMOD_SHIFT}, {VK_RETURN, 0}}, IDCANCEL},
        {"Right moves in the row", MB_YESNOCANCEL, {{VK_RIGHT, 0}, {VK_SPACE, 0}}, IDNO},
        {"Esc does nothing in a Yes/No box", MB_YESNO, {{VK_ESCAPE, 0}, {'N', 0}}, IDNO},
        {"Esc closes an OK box with OK", MB_OK, {{VK_ESCAPE, 0}}, IDOK},
        {"O answers OK", MB_OK | MB_ICONSTOP, {{'O', 0}}, IDOK},
        {"Esc is Cancel", MB_OKCANCEL, {{VK_ESCAPE, 0}}, IDCANCEL},
        {"C is Cancel", MB_OKCANCEL, {{'C', 0}}, IDCANCEL},
        {"Esc cancels a three-button box", MB_YESNOCANCEL, {{VK_ESCAPE, 0}}, IDCANCEL},
        {"R is Retry", MB_RETRYCANCEL, {{'R', 0}}, IDRETRY},
        {"Retry/Cancel's Esc", MB_RETRYCANCEL, {{VK_ESCAPE, 0}}, IDCANCEL},
        {"Alt+F4 is Esc", MB_OKCANCEL, {{VK_F4, KMOD_ALT}}, IDCANCEL},
        {"other letters do nothing", MB_YESNO, {{'Q', 0}, {'7', 0}, {VK_RETURN, 0}}, IDYES},
    };
    for (const Case& c : cases) EXPECT_EQ(Answer(c.style, c.keys), c.answer) << c.what;
}

TEST(MessageBox, ShowsCaptionTextIconAndButtons) {
    struct Case {
        UINT style;
        std::vector<std::string> shown;
    };
    // Square brackets mark the default button and angle brackets the others: with MB_DEFBUTTON2
    // they change places between Yes and No.
    const Case cases[] = {
        {MB_OK, {"Caption", "Text", "[ OK ]"}},
        {MB_OKCANCEL | MB_ICONINFORMATION, {" i ", "[ OK ]", "< Cancel >"}},
        {MB_YESNO | MB_ICONQUESTION, {" ? ", "[ Yes ]", "< No >"}},
        {MB_YESNO | MB_DEFBUTTON2, {"< Yes >", "[ No ]"}},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {" ! ", "[ Yes ]", "< No >", "< Cancel >"}},
        {MB_RETRYCANCEL | MB_ICONSTOP, {" X ", "[ Retry ]", "< Cancel >"}},
        {MB_ABORTRETRYIGNORE, {"[ Abort ]", "< Retry >", "< Ignore >"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> screen;
        Answer(c.style, {{VK_RETURN, 0}}, &screen);
        std::string all;
        // The line break between rows keeps a text from matching across the end of one row and the
        // start of the next.
        for (const std::string& row : screen) all += row + "\n";
        for (const std::string& text : c.shown) EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    }
}

TEST(MessageBox, IconsAreColouredSymbols) {
    struct Case {
        UINT style;
        const char* symbol;
        COLORREF bg;
    };
    const Case cases[] = {{MB_ICONSTOP, " X ", RGB(192, 0, 0)},
                          {MB_ICONINFORMATION, " i ", RGB(0, 0, 128)},
                          {MB_ICONQUESTION, " ? ", RGB(0, 0, 128)},
                          {MB_ICONEXCLAMATION, " ! ", RGB(255, 255, 0)}};
    for (const Case& c : cases) {
        HeadlessSession s(100, 30);
        HWND owner = MakeOwner();
        COLORREF bg = 0;
        bool found = false;
        s.Then([&] {
            Cell at = Find(s, c.symbol);
            found = at.Found();
            // The symbol is three cells wide with blanks at the sides, so the colour is read at
            // its middle cell.
            bg = s.Background(at.col + 1, at.row);
        });
        s.Key(VK_RETURN);
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { MessageBox(owner, "Text", "Caption", c.style | MB_OK); }));
        EXPECT_TRUE(found) << c.symbol;
        EXPECT_EQ(bg, c.bg) << c.symbol;
    }
}

TEST(MessageBox, TheWaitCursorIsHiddenWhileTheBoxWaits) {
    const struct {
        const char* what;
        bool waitBefore;
        bool clearedMeanwhile;  // the caller's own messages drop the wait cursor while the box is up
        bool waitAfter;
    } cases[] = {
        {"no wait cursor", false, false, false},
        {"the caller's wait cursor comes back", true, false, true},
        {"a wait cursor dropped meanwhile stays away", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessSession s(100, 30);
        HWND owner = MakeOwner();
        HCURSOR arrow = LoadCursor(0, IDC_ARROW);
        SetCursor(c.waitBefore ? LoadCursor(0, IDC_WAIT) : arrow);
        // Starts at the value that fails, so a callback that never ran cannot pass for a hidden
        // cursor. shownAfter below starts at the opposite of what is expected for the same reason.
        bool shownWhileWaiting = true;
        s.Then([&] {
            shownWhileWaiting = s.FrontEnd().lastInfo.busy;
            // Runs while the box is waiting, so the box must not bring back a wait cursor that its
            // caller has since given up.
            if (c.clearedMeanwhile) SetCursor(arrow);
        });
        s.Key(VK_RETURN);
        bool shownAfter = !c.waitAfter;
        ASSERT_TRUE(ReturnsBeforeScriptEnds([&] {
            MessageBox(owner, "Text", "Caption", MB_OK);
            // Draws once more after the box has closed, so that lastInfo describes the restored
            // cursor and not the last picture with the box.
            platform::PresentNow();
            shownAfter = s.FrontEnd().lastInfo.busy;
        }));
        EXPECT_FALSE(shownWhileWaiting);
        EXPECT_EQ(shownAfter, c.waitAfter);
    }
}

TEST(MessageBox, EveryBoxIsLoggedWithItsAnswer) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    s.Key('N');
    platform::ScriptedAnswer yes;
    yes.result = IDYES;
    int first = 0, second = 0;
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { first = MessageBox(owner, "Save Edit ?", "Exit", MB_YESNO | MB_ICONQUESTION); }));
    // Queued only after the first box was answered by its key; any earlier, and the first box
    // would have taken it.
    platform::QueueScriptedAnswer("MessageBox", yes);
    // Needs no scripted input, as the queued answer closes it. That answer is returned as it was
    // given: IDYES comes back although this style has only an OK button.
    second = MessageBox(0, "Not enough memory !", "System", MB_ICONINFORMATION);
    EXPECT_EQ(first, IDNO);
    EXPECT_EQ(second, IDYES);
    // An exact count, so the test depends on the log being empty when it starts.
    ASSERT_EQ(MessageBoxLog().size(), 2u);
    EXPECT_EQ(MessageBoxLog()[0].owner, owner);
    EXPECT_EQ(MessageBoxLog()[0].text, "Save Edit ?");
    EXPECT_EQ(MessageBoxLog()[0].caption, "Exit");
    EXPECT_EQ(MessageBoxLog()[0].style, (UINT)(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(MessageBoxLog()[0].answer, IDNO);
    EXPECT_EQ(MessageBoxLog()[1].owner, 0);
    EXPECT_EQ(MessageBoxLog()[1].text, "Not enough memory !");
    EXPECT_EQ(MessageBoxLog()[1].answer, IDYES);
}

TEST(MessageBox, AScriptedAnswerShowsNothing) {
    HeadlessSession s(100, 30);
    HWND edit = 0;
    HWND owner = MakeOwner(&edit);
    platform::ScriptedAnswer no;
    no.result = IDNO;
    platform::QueueScriptedAnswer("MessageBox", no);
    // Called directly, as nothing is shown that would have to wait for input. The active window
    // and the focus must be just as they were.
    EXPECT_EQ(MessageBox(owner, "Save edit ?", "Load", MB_YESNO), IDNO);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), edit);
    bool shown = true;
    // The screen is examined after a pump, so a box that was opened and left behind would be
    // found. shown starts true, so the callback has to run for the test to pass.
    s.Then([&] { shown = s.ScreenContains("Save edit ?"); });
    s.Pump();
    EXPECT_FALSE(shown);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].answer, IDNO);
}

TEST(MessageBox, ABoxLeftOpenIsOnRecord) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    // No input is queued, so the box is still open when the script ends. Its log entry exists all
    // the same, with answer 0, which means a box is logged when it opens and not when it closes.
    EXPECT_FALSE(ReturnsBeforeScriptEnds([&] { MessageBox(owner, "Still open", "Box", MB_OK); }));
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].text, "Still open");
    EXPECT_EQ(MessageBoxLog()[0].answer, 0);
}

TEST(MessageBox, IsCentredOverTheOwnerWhichItDisablesUntilItCloses) {
    HeadlessSession s(100, 30);
    HWND edit = 0;
    HWND owner = MakeOwner(&edit);
    RECT cells{};
    bool ownerEnabled = true;
    bool editFocused = true;
    s.Then([&] {
        cells = CellRect(GetActiveWindow());
        ownerEnabled = IsWindowEnabled(owner);
        editFocused = GetFocus() == edit;
    });
    s.Key(VK_RETURN);
    // The box is given the edit control, not the top window, yet it is the top window that gets
    // disabled and becomes active again afterwards.
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { MessageBox(edit, "Centred", "Box", MB_OK); }));
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(editFocused);
    int width = cells.right - cells.left, height = cells.bottom - cells.top;
    EXPECT_GT(width, 2);
    // The middle of a 100 by 30 screen is column 50 and row 15. Halving an odd size rounds down,
    // so one cell of difference is allowed.
    EXPECT_LE(std::abs((cells.left + width / 2) - 50), 1);
    EXPECT_LE(std::abs((cells.top + height / 2) - 15), 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), edit);
}

TEST(MessageBox, TextSplitsAtNewLinesAndWrapsToTheScreen) {
    HeadlessSession s(40, 20);
    HWND owner = MakeOwner();
    std::vector<std::string> screen;
    RECT cells{};
    s.Then([&] {
        screen = s.Screen();
        cells = CellRect(GetActiveWindow());
    });
    s.Key(VK_RETURN);
    // 63 characters, more than the 40 columns of the screen, so this line has to wrap.
    std::string longLine = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { MessageBox(owner, ("First\nSecond\n" + longLine).c_str(), "Box", MB_OK); }));
    std::string all;
    for (const std::string& row : screen) all += row + "\n";
    // With both left at -1 the comparison below is -1 against 0, so it also fails when neither
    // line was shown.
    int first = -1, second = -1;
    for (int r = 0; r < (int)screen.size(); ++r) {
        if (ColumnOf(screen[(size_t)r], "First") >= 0) first = r;
        if (ColumnOf(screen[(size_t)r], "Second") >= 0) second = r;
    }
    EXPECT_EQ(second, first + 1) << all;
    // Words from the start, middle and end of the long line show that it was wrapped and not cut
    // off.
    for (const char* word : {"alpha", "epsilon", "lambda"}) EXPECT_NE(all.find(word), std::string::npos) << word;
    EXPECT_GE(cells.left, 0);
    EXPECT_LE(cells.right, 40);
}

TEST(MessageBox, AClickOnAButtonAnswers) {
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    // The click is queued from inside the callback because the place of the button is known only
    // once the box is drawn. Two cells in from the left of "< No >" is the letter N.
    s.Then([&] {
        Cell no = Find(s, "< No >");
        ASSERT_TRUE(no.Found());
        s.Click(no.col + 2, no.row);
    });
    int answer = 0;
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { answer = MessageBox(owner, "Save Edit ?", "Exit", MB_YESNO); }));
    EXPECT_EQ(answer, IDNO);
}

TEST(MessageBox, ABoxOverADialogGivesTheDialogBackItsFocus) {
    // Static, because a lambda that becomes a plain DLGPROC cannot capture locals.
    static HWND dialog = 0;
    static int inner = 0;
    static const DLGITEMTEMPLATE items[] = {
        {"BUTTON", "&Ask", 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 4, 40, 8},
        {"BUTTON", "&Done", 11, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 16, 40, 8},
    };
    static const DLGTEMPLATE tpl{WS_CAPTION | DS_MODALFRAME, 0, 0, 60, 32, "Outer", items, 2};
    DLGPROC proc = [](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message != WM_COMMAND) return message == WM_INITDIALOG;
        dialog = hDlg;
        // Ask opens the inner box and leaves the dialog running; any other command ends the dialog
        // with its own id, so Done gives 11.
        if (wParam == 10) inner = MessageBox(hDlg, "Inner", "Inner", MB_YESNO);
        else EndDialog(hDlg, (int)wParam);
        return TRUE;
    };
    HeadlessSession s(100, 30);
    HWND owner = MakeOwner();
    int focusAfter = 0;
    HWND activeAfter = 0;
    bool dialogEnabled = true;
    // The keys reach two windows in turn: Enter presses the default button Ask, N answers the
    // inner box, and D then presses Done in the dialog.
    s.Key(VK_RETURN);  // Ask
    // The inner box is active at this point and the dialog is its parent, so the dialog must be
    // disabled until the box closes.
    s.Then([&] { dialogEnabled = IsWindowEnabled(GetParent(GetActiveWindow())) && GetActiveWindow() != 0; });
    s.Key('N');
    s.Then([&] {
        focusAfter = GetDlgCtrlID(GetFocus());
        activeAfter = GetActiveWindow();
    });
    s.Key('D');
    int result = 0;
    EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { result = DialogBoxIndirect(1, &tpl, owner, proc); }));
    EXPECT_EQ(inner, IDNO);
    EXPECT_EQ(result, 11);
    EXPECT_FALSE(dialogEnabled);
    EXPECT_EQ(activeAfter, dialog);
    EXPECT_EQ(focusAfter, 10);
}

TEST(MessageBox, SurvivesTinyScreensResizesAndStrayInput) {
    struct Case {
        int cols, rows;
        int toCols, toRows;
        const char* text;
    };
    const std::string many(600, 'x');
    // Each case gives the size at the start, the size after the resize and the text. They include
    // a screen of no cells, an empty text, one of only line breaks and one of 600 letters with no
    // place to break.
    const Case cases[] = {{1, 1, 1, 1, "Tiny"},       {100, 30, 10, 3, "Shrunk"}, {10, 3, 100, 30, "Grown"},
                          {3, 2, 200, 60, many.c_str()}, {100, 30, 0, 0, ""},     {2, 40, 2, 40, "\n\n\n\n\n\n\n"}};
    for (const Case& c : cases) {
        HeadlessSession s(c.cols, c.rows);
        HWND owner = MakeOwner();
        s.Resize(c.toCols, c.toRows);
        s.Click(0, 0);
        // Five cells beyond the edge in both directions, so this click lies outside the screen at
        // its new size.
        s.Click(c.toCols + 5, c.toRows + 5);
        s.Wheel(1, 1, -3);
        s.Key(VK_TAB);
        s.Key(VK_F10);
        s.Key(VK_ESCAPE);
        s.Key(VK_SPACE, KMOD_ALT);
        s.Key(VK_ESCAPE);
        s.Type("zq");
        // Escape does not close a Yes/No box, so this last key makes sure of an answer if nothing
        // earlier gave one.
        s.Key('Y');
        int answer = 0;
        EXPECT_TRUE(ReturnsBeforeScriptEnds([&] { answer = MessageBox(owner, c.text, "Box", MB_YESNO); })) << c.text;
        // Either answer will do, since a click may land on a button at some sizes; what counts is
        // that the box closes with one of its own answers.
        EXPECT_TRUE(answer == IDYES || answer == IDNO) << c.text;
    }
}

}  // namespace
