// The ways the program ends: closing the window and the Exit command, with and
// without the question "Save Edit ?", releasing everything exactly once.
#include <gtest/gtest.h>

#include "program_test_support.h"

using namespace zptest;
using platform::Ending;
using platform::HeadlessSession;

namespace {

enum class Trigger { CloseMessage, AltF4, SysCommandClose, SystemMenuKeys, SystemBoxDoubleClick, ExitCommand };

struct EndingCase {
    const char* name;
    Trigger trigger;
    bool modified;
    int answer;  // to "Save Edit ?"; 0 when no question is expected
};

void Fire(HeadlessSession& s, Trigger trigger) {
    switch (trigger) {
    case Trigger::CloseMessage:
        s.Then([] { PostMessage(ps.hwndMain, WM_CLOSE, 0, 0); });
        break;
    case Trigger::AltF4:
        s.Key(VK_F4, KMOD_ALT);
        break;
    case Trigger::SysCommandClose:
        s.Then([] { PostMessage(ps.hwndMain, WM_SYSCOMMAND, SC_CLOSE, 0); });
        break;
    case Trigger::SystemMenuKeys:
        s.Key(VK_SPACE, KMOD_ALT);
        s.Key('C');
        break;
    case Trigger::SystemBoxDoubleClick:
        s.DoubleClick(1, 0);
        break;
    case Trigger::ExitCommand:
        PostCommand(s, IDM_EXIT);
        break;
    }
}

TEST(Ending, EveryWayWithAndWithoutTheQuestion) {
    const EndingCase cases[] = {
        {"close, unmodified", Trigger::CloseMessage, false, 0},
        {"close, modified, No", Trigger::CloseMessage, true, IDNO},
        {"close, modified, Yes", Trigger::CloseMessage, true, IDYES},
        {"Alt+F4, unmodified", Trigger::AltF4, false, 0},
        {"Alt+F4, modified, No", Trigger::AltF4, true, IDNO},
        {"system command Close, modified, Yes", Trigger::SysCommandClose, true, IDYES},
        {"system menu by keys, unmodified", Trigger::SystemMenuKeys, false, 0},
        {"system menu by keys, modified, No", Trigger::SystemMenuKeys, true, IDNO},
        {"double-click on the system box, modified, Yes", Trigger::SystemBoxDoubleClick, true, IDYES},
        {"Exit, unmodified", Trigger::ExitCommand, false, 0},
        {"Exit, modified, No", Trigger::ExitCommand, true, IDNO},
        {"Exit, modified, Yes", Trigger::ExitCommand, true, IDYES},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        HeadlessSession s;
        platform::ClearScripted();
        platform::WinHelpLog().clear();
        std::string file = dir / "kept.lsp";
        WriteBytes(file, "old");
        s.Then([&] {
            SetEditorText("new text");
            strcpy(ps.lpPath, file.c_str());
            ps.fModified = c.modified ? 1 : 0;
            if (c.answer) Answer("MessageBox", c.answer);
        });
        Fire(s, c.trigger);
        platform::RunResult r = s.Run("");

        EXPECT_EQ(r.ended, c.trigger == Trigger::ExitCommand ? Ending::Exited : Ending::Returned);
        EXPECT_EQ(r.status, 0);
        if (c.answer) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, "Save Edit ?");
            EXPECT_EQ(Boxes()[0].caption, "Exit");
            EXPECT_EQ(Boxes()[0].style, 0x0024u);
            EXPECT_EQ(Boxes()[0].owner, ps.hwndMain);
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
        // Yes saves under the current name; No discards.
        EXPECT_EQ(ReadBytes(file), c.answer == IDYES ? "new text" : "old");
        // Released exactly once, leaving no font or brush behind.
        ASSERT_EQ(platform::WinHelpLog().size(), 1u);
        EXPECT_EQ(platform::WinHelpLog()[0], "quorlex.hlp|2|0");
        EXPECT_EQ(platform::LiveGdiObjects(), 0);
        EXPECT_EQ(platform::GdiBadDeletes(), 0);
        ResetProgramState();
    }
}

// Yes followed by a save that does not happen (the save dialog cancelled, or
// the file cannot be written) keeps the program, its text and its flag.
TEST(Ending, YesWithASaveThatFailsDoesNotEnd) {
    enum class Save { DialogCancelled, CannotCreate };
    for (Trigger trigger : {Trigger::CloseMessage, Trigger::AltF4, Trigger::ExitCommand}) {
        for (Save save : {Save::DialogCancelled, Save::CannotCreate}) {
            SCOPED_TRACE(testing::Message() << "trigger " << (int)trigger << ", save " << (int)save);
            ScratchDir dir;
            HeadlessSession s;
            platform::ClearScripted();
            platform::WinHelpLog().clear();
            std::string unwritable = dir / "no-such-dir/kept.lsp";
            s.Then([&] {
                SetEditorText("unsaved");
                ps.fModified = 1;
                Answer("MessageBox", IDYES);
                if (save == Save::DialogCancelled) {
                    Answer("GetSaveFileName", FALSE);
                } else {
                    strcpy(ps.lpPath, unwritable.c_str());
                    Answer("MessageBox", IDOK);  // "Cannot create ..."
                }
            });
            Fire(s, trigger);
            s.Then([&] {
                EXPECT_TRUE(IsWindow(ps.hwndMain));
                EXPECT_EQ(EditorText(), "unsaved");
                EXPECT_EQ(ps.fModified, 1);
                EXPECT_EQ(GetFocus(), ps.hwndEdit);
            });
            platform::RunResult r = s.Run("");
            EXPECT_EQ(r.ended, Ending::StillRunning);
            EXPECT_FALSE(platform::TakeScriptedAnswer("GetSaveFileName").has_value());
            ASSERT_GE(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, "Save Edit ?");
            if (save == Save::CannotCreate) {
                ASSERT_EQ(Boxes().size(), 2u);
                EXPECT_EQ(Boxes()[1].text, "Cannot create " + unwritable);
            }
            EXPECT_TRUE(platform::WinHelpLog().empty());  // nothing released
            ResetProgramState();
        }
    }
}

// After a save that did not happen the ending can be asked for again: No ends.
TEST(Ending, AskedAgainAfterAFailedSaveNoEnds) {
    HeadlessSession s;
    platform::ClearScripted();
    s.Then([] {
        SetEditorText("unsaved");
        ps.fModified = 1;
        Answer("MessageBox", IDYES);
        Answer("GetSaveFileName", FALSE);
        PostMessage(ps.hwndMain, WM_CLOSE, 0, 0);
    });
    s.Then([] {
        Answer("MessageBox", IDNO);
        PostMessage(ps.hwndMain, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(s.Run("").ended, Ending::Returned);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, "Save Edit ?");
}

// New leaves the flag set, so the question still comes at the end.
TEST(Ending, NewDoesNotClearTheFlag) {
    HeadlessSession s;
    s.Type("x");
    s.Then([] { Answer("MessageBox", IDNO); });  // "Save edit ?" of New
    PostCommand(s, IDM_NEW);
    s.Then([] {
        EXPECT_EQ(EditorText(), "");
        Answer("MessageBox", IDNO);
        PostMessage(ps.hwndMain, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(s.Run("").ended, Ending::Returned);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "Save edit ?");
    EXPECT_EQ(Boxes()[1].text, "Save Edit ?");
}

// The system's own end of session asks nothing, even with the text modified,
// but keeps that text in a recovery file.
TEST(Ending, EndOfSessionAsksNothingAndKeepsTheText) {
    ScratchDir dir;
    HeadlessSession s;
    s.Type("x");
    s.Then([&] {
        EXPECT_EQ(ps.fModified, 1);
        SendMessage(ps.hwndMain, WM_QUERYENDSESSION, 0, 0);
        SendMessage(ps.hwndMain, WM_ENDSESSION, 0, 0);  // the session goes on
        EXPECT_FALSE(Exists(dir / "zornpad.save"));
        SendMessage(ps.hwndMain, WM_ENDSESSION, 1, 0);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(ReadBytes(dir / "zornpad.save"), "x");
    });
    s.Run("");
}

}  // namespace
