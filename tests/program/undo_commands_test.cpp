// One user command, one undo step: whatever a menu command, a Replace All or
// a key changes is taken back whole by one Ctrl+Z, and the Ctrl+Z after it
// takes back the change before; typed runs undo as one step as before.
#include <gtest/gtest.h>

#include <functional>

#include "program_test_support.h"
#include "base/resource_ids.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// Replace All as the replace dialog leaves the record, run by Repeat.
void ReplaceAllBy(HeadlessSession& s, const char* find, const char* replace) {
    s.Then([find, replace] {
        strcpy(ps.lpFindWhat, find);
        strcpy(ps.lpReplaceWith, replace);
        ps.fr = FINDREPLACE{};
        ps.fr.lStructSize = 36;
        ps.fr.lpstrFindWhat = ps.lpFindWhat;
        ps.fr.lpstrReplaceWith = ps.lpReplaceWith;
        ps.fr.Flags = FR_REPLACEALL;
    });
    PostCommand(s, IDM_REPEAT);
}

void SetClipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(ps.hwndMain));
    EmptyClipboard();
    SetClipboardText(text.data(), text.size());
    CloseClipboard();
}

struct UndoCase {
    const char* name;
    WORD selStart, selEnd;                        // on "(let ((a 1)) a)" before the edits
    std::function<void(HeadlessSession&)> edit;  // one command or one run of keys
    std::string edited;
};

TEST(UndoCommands, EachCommandIsUndoneByOneCtrlZ) {
    const std::string text = "(let ((a 1)) a)";
    const UndoCase cases[] = {
        {"Replace All, four replacements", 0, 0, [](HeadlessSession& s) { ReplaceAllBy(s, "a", "bb"); },
         "(let ((bb 1)) bb)"},
        {"Replace All of a bracket, longer text", 0, 0, [](HeadlessSession& s) { ReplaceAllBy(s, "(", "[ "); },
         "[ let [ [ a 1)) a)"},
        {"Replace All deleting", 2, 2, [](HeadlessSession& s) { ReplaceAllBy(s, " ", ""); }, "(let((a1))a)"},
        {"Paste over a selection", 6, 11,
         [](HeadlessSession& s) {
             s.Then([] { SetClipboard("(b 2) (c 3)"); });
             PostCommand(s, IDM_PASTE);
         },
         "(let ((b 2) (c 3)) a)"},
        {"Cut", 5, 12, [](HeadlessSession& s) { PostCommand(s, IDM_CUT); }, "(let  a)"},
        {"Typing a run", 13, 13, [](HeadlessSession& s) { s.Type("b c"); }, "(let ((a 1)) b ca)"},
        {"Ctrl+V", 14, 14,
         [](HeadlessSession& s) {
             s.Then([] { SetClipboard("\r\n  (b)"); });
             s.Key('V', KMOD_CTRL);
         },
         "(let ((a 1)) a\r\n  (b))"},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSession s;
        s.SetClockStep(1);
        s.Then([&] {
            SetEditorText(text);
            Select(0, 0);
        });
        // An earlier change, for the second Ctrl+Z to take back.
        s.Type("x");
        s.Then([&] {
            EXPECT_EQ(EditorText(), "x" + text);
            Select(c.selStart + 1, c.selEnd + 1);
        });
        c.edit(s);
        s.Then([&] {
            std::string edited = c.edited;
            edited.insert(0, "x");
            EXPECT_EQ(EditorText(), edited);
        });
        s.Key('Z', KMOD_CTRL);
        s.Then([&] { EXPECT_EQ(EditorText(), "x" + text); });
        s.Key('Z', KMOD_CTRL);
        s.Then([&] { EXPECT_EQ(EditorText(), text); });
        s.Run("");
    }
}

// Changes made by the program outside any command (no message running)
// stay steps of their own.
TEST(UndoCommands, ChangesOutsideACommandAreStepsOfTheirOwn) {
    HeadlessSession s;
    s.Then([] {
        SetEditorText("abc");
        Select(3, 3);
        SendMessage(ps.hwndEdit, EM_REPLACESEL, 0, (LPARAM) "d");
        Select(0, 0);
        SendMessage(ps.hwndEdit, EM_REPLACESEL, 0, (LPARAM) "e");
        EXPECT_EQ(EditorText(), "eabcd");
        SendMessage(ps.hwndEdit, EM_UNDO, 0, 0);
        EXPECT_EQ(EditorText(), "abcd");
        SendMessage(ps.hwndEdit, EM_UNDO, 0, 0);
        EXPECT_EQ(EditorText(), "abc");
    });
    s.Run("");
}

}  // namespace
