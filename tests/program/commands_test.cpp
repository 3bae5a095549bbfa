// DoCommand: what each command does, the focus given back to the editor
// after it, and identifiers that are no command.
#include <gtest/gtest.h>

#include <functional>

#include "program_test_support.h"
#include "shell/about_box.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// Leaves the clipboard holding exactly this text, or emptied with nothing put in when the text is
// empty. A failed ASSERT_TRUE returns from this helper alone, so the step that called it still
// goes on.
void SetClipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(ps.hwndMain));
    EmptyClipboard();
    if (!text.empty()) SetClipboardText(text.data(), text.size());
    CloseClipboard();
}

// The marker "<closed>" lets a clipboard that would not open fail a comparison instead of passing
// for an empty one. A negative length gives an empty string.
std::string ClipboardText() {
    if (!OpenClipboard(ps.hwndMain)) return "<closed>";
    int length = GetClipboardTextLength();
    std::string text;
    if (length >= 0) {
        // One character more than the text, for the terminating null, which is then cut off again:
        // "hello" has length 5, is read into 6 and ends as 5.
        text.resize((size_t)length + 1);
        GetClipboardText(text.data(), length + 1);
        text.resize((size_t)length);
    }
    CloseClipboard();
    return text;
}

// Set by a case's before and compared in its check. It lives outside the table because those
// lambdas capture nothing.
int liveBefore = 0;

// One row of the command table. The two functions run in separate steps of the session, with the
// command handled between them.
struct CommandCase {
    const char* name;
    WPARAM id;
    std::function<void()> before;  // runs with the editor holding "hello world", flag 0
    std::function<void()> check;
};

TEST(DoCommand, EachCommandAndTheFocusAfterIt) {
    const CommandCase cases[] = {
        {"New on modified text asks, No clears and keeps the flag", IDM_NEW,
         [] {
             ps.fModified = 1;
             strcpy(ps.lpPath, "/tmp/some.lsp");
             Answer("MessageBox", IDNO);
         },
         [] {
             EXPECT_EQ(EditorText(), "");
             EXPECT_STREQ(ps.lpPath, "");
             EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPad");
             // New empties the text and the name but leaves the flag raised, so a later question
             // about saving still comes.
             EXPECT_EQ(ps.fModified, 1);
             ASSERT_EQ(Boxes().size(), 1u);
             EXPECT_EQ(Boxes()[0].text, "Save edit ?");
             EXPECT_EQ(Boxes()[0].caption, "New");
             EXPECT_EQ(Boxes()[0].style, (UINT)(MB_YESNO | MB_ICONQUESTION));
             EXPECT_EQ(Boxes()[0].owner, ps.hwndMain);
         }},
        {"New on modified text, Yes saves first", IDM_NEW,
         [] {
             ps.fModified = 1;
             strcpy(ps.lpPath, "saved.lsp");
             Answer("MessageBox", IDYES);
         },
         [] {
             EXPECT_EQ(ReadBytes("saved.lsp"), "hello world");
             EXPECT_EQ(EditorText(), "");
             EXPECT_STREQ(ps.lpPath, "");
             EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPad");
         }},
        {"New on unmodified text", IDM_NEW, [] {},
         [] {
             EXPECT_EQ(EditorText(), "");
             EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPad");
             EXPECT_EQ(ps.fModified, 0);
         }},
        {"Copy copies the selection and leaves the flag", IDM_COPY, [] { Select(0, 5); },
         [] {
             EXPECT_EQ(ClipboardText(), "hello");
             EXPECT_EQ(EditorText(), "hello world");
             EXPECT_EQ(ps.fModified, 0);
         }},
        {"Cut removes the selection and raises the flag", IDM_CUT, [] { Select(5, 11); },
         [] {
             // The text has 11 characters and the end of the range is exclusive, so 5 to 11 takes
             // the six characters of " world" and leaves "hello".
             EXPECT_EQ(ClipboardText(), " world");
             EXPECT_EQ(EditorText(), "hello");
             EXPECT_EQ(ps.fModified, 1);
         }},
        {"Cut with nothing selected still raises the flag", IDM_CUT,
         [] {
             // Known contents make it visible if a cut without a selection emptied or replaced the
             // clipboard.
             SetClipboard("kept");
             Select(3, 3);
         },
         [] {
             EXPECT_EQ(EditorText(), "hello world");
             EXPECT_EQ(ClipboardText(), "kept");
             EXPECT_EQ(ps.fModified, 1);
         }},
        {"Paste inserts and raises the flag", IDM_PASTE,
         [] {
             SetClipboard("big ");
             // Equal ends select nothing and only place the caret before "world", so "big " is
             // inserted there and replaces no text.
             Select(6, 6);
         },
         [] {
             EXPECT_EQ(EditorText(), "hello big world");
             EXPECT_EQ(ps.fModified, 1);
         }},
        {"Paste of an empty clipboard still raises the flag", IDM_PASTE,
         [] {
             SetClipboard("");
             Select(0, 0);
         },
         [] {
             EXPECT_EQ(EditorText(), "hello world");
             EXPECT_EQ(ps.fModified, 1);
         }},
        {"Font cancelled rebuilds the font from the same record", IDM_FONT,
         [] {
             Answer("ChooseFont", FALSE);
             liveBefore = platform::LiveGdiObjects();
         },
         [] {
             EXPECT_STREQ(ps.lpLogFont->lfFaceName, "Fixedsys");
             // An equal count means that the rebuilt font replaced the old one; a font left
             // undeleted would raise it.
             EXPECT_EQ(platform::LiveGdiObjects(), liveBefore);
             EXPECT_EQ(platform::GdiBadDeletes(), 0);
         }},
        {"Background cancelled changes nothing", IDM_BACKGROUND,
         [] {
             Answer("ChooseColor", FALSE);
             liveBefore = platform::LiveGdiObjects();
         },
         [] {
             EXPECT_EQ(ps.rgbBackground, 0x01000013u);
             EXPECT_EQ(platform::LiveGdiObjects(), liveBefore);
         }},
        {"About closed at once", IDM_ABOUT, [] { Answer("DialogBox", IDOK); },
         [] { EXPECT_EQ(EditorText(), "hello world"); }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the session, so it is destroyed after it and the directory outlasts the
        // program running in it.
        ScratchDir dir;
        HeadlessSession s;
        s.Then([&] {
            SetEditorText("hello world");
            // Cleared after the text is set, so the case starts from 0 whatever setting the text
            // did to the flag; before may raise it again.
            ps.fModified = 0;
            c.before();
            // Taken away on purpose: if the editor has the focus in the next step, the command
            // must have given it back.
            SetFocus(0);
            // Posted, not sent, so the command runs from the program's message loop once this step
            // has returned.
            PostMessage(ps.hwndMain, WM_COMMAND, c.id, 0);
        });
        s.Then([&] {
            c.check();
            EXPECT_EQ(GetFocus(), ps.hwndEdit);
        });
        // The steps above were only queued; they run in here, while the objects they hold by
        // reference still exist.
        s.Run("");
        ResetProgramState();
        // Drops answers that were never asked for, which would otherwise reach a dialog of the
        // next case.
        platform::ClearScripted();
    }
}

// Open and New after "Save edit ?" answered Yes: a save that does not happen
// (dialog cancelled, file not writable) stops the command with text, name,
// title and flag as they were.
TEST(DoCommand, OpenAndNewStopWhenTheSaveDoesNotHappen) {
    struct Case {
        const char* name;
        WPARAM id;
        const char* caption;
        bool named;  // a current name that cannot be written, else none (the dialog is cancelled)
    };
    const Case cases[] = {
        {"Open, save dialog cancelled", IDM_OPEN, "Load", false},
        {"Open, file cannot be created", IDM_OPEN, "Load", true},
        {"New, save dialog cancelled", IDM_NEW, "New", false},
        {"New, file cannot be created", IDM_NEW, "New", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        WriteBytes(dir / "other.lsp", "other file");
        // The directory "missing" is never created, so creating a file in it fails. An empty name
        // makes the save ask for one through the dialog instead.
        std::string path = c.named ? dir / "missing/x.lsp" : "";
        HeadlessSession s;
        s.Then([&] {
            SetEditorText("unsaved");
            strcpy(ps.lpPath, path.c_str());
            SetWindowText(ps.hwndMain, "title");
            ps.fModified = 1;
            Answer("MessageBox", IDYES);
            // Answers are used in order: Yes goes to the save question, this one to the box
            // reporting that the file cannot be created.
            if (c.named) Answer("MessageBox", IDOK);
            else Answer("GetSaveFileName", FALSE);
            // Would load another file if Open went on.
            Answer("GetOpenFileName", TRUE, dir / "other.lsp", 3);
            PostMessage(ps.hwndMain, WM_COMMAND, c.id, 0);
        });
        s.Then([&] {
            EXPECT_EQ(EditorText(), "unsaved");
            EXPECT_EQ(ps.fModified, 1);
            // Only the named cases keep "title". With no current name the title is empty after the
            // cancelled dialog.
            EXPECT_EQ(WindowTitle(ps.hwndMain), c.named ? "title" : "");
            EXPECT_EQ(std::string(ps.lpPath), path);
            EXPECT_TRUE(platform::TakeScriptedAnswer("GetOpenFileName").has_value());  // never asked
            // At least one, because the named cases also show the error box. The check must stop
            // here when there is none, as the next lines index the first box.
            ASSERT_GE(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, "Save edit ?");
            EXPECT_EQ(Boxes()[0].caption, std::string(c.caption));
            EXPECT_EQ(GetFocus(), ps.hwndEdit);
        });
        s.Run("");
        ResetProgramState();
        platform::ClearScripted();
    }
}

// Notifications of the editing control (id 800) and unknown numbers: ignored,
// and the focus is left where it was.
TEST(DoCommand, IdentifiersWithoutACommandAreIgnored) {
    // The last two carry a real command in the low word and 1 in the high word, so they are
    // ignored only if the whole value is compared.
    const WPARAM ids[] = {ID_EDITOR, 0, 1, 100, 106, 200, 206, 300, 302, 400, 403, 500, 502, 504,
                          901, 902, 0xFFFF, 0x10000 | IDM_NEW, 0x10000 | IDM_CUT};
    ScratchDir dir;
    HeadlessSession s;
    for (WPARAM id : ids) {
        // Captured by value: the loop variable is gone by the time the steps run, after the loop.
        s.Then([id] {
            SetEditorText("text");
            Select(1, 3);
            ps.fModified = 0;
            SetFocus(0);
            PostMessage(ps.hwndMain, WM_COMMAND, id, 0);
        });
        s.Then([id] {
            EXPECT_EQ(GetFocus(), 0) << id;
            EXPECT_EQ(EditorText(), "text") << id;
            EXPECT_EQ(ps.fModified, 0) << id;
            // This is the title from the start of the program. New would set "zornPad", so the
            // spelling tells the two apart.
            EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPAD") << id;
            EXPECT_TRUE(Boxes().empty()) << id;
        });
    }
    // The control's own change notification arrives with id 800 and changes nothing.
    s.Then([] {
        SetFocus(ps.hwndEdit);
        ps.fModified = 0;
    });
    s.Then([] { EXPECT_EQ(GetFocus(), ps.hwndEdit); });
    s.Run("");
}

TEST(AboutBox, ShowsItsTextsAndClosesByEnterOrEsc) {
    for (UINT key : {(UINT)VK_RETURN, (UINT)VK_ESCAPE}) {
        HeadlessSession s;
        // No answer is scripted for the dialog, so it really opens and the next steps run while it
        // is up.
        PostCommand(s, IDM_ABOUT);
        s.Then([&] {
            // Inside the dialog's own loop.
            EXPECT_TRUE(s.ScreenContains("About zornPAD"));
            EXPECT_TRUE(s.ScreenContains("Copyright (c) zornPAD developers"));
            EXPECT_TRUE(s.ScreenContains("All rights reserved."));
            EXPECT_TRUE(s.ScreenContains("Version 1.01"));
            EXPECT_TRUE(s.ScreenContains("OK"));
            // The dialog is modal: its owner stays disabled until it closes, and is checked to be
            // enabled again after the key.
            EXPECT_FALSE(IsWindowEnabled(ps.hwndMain));
        });
        s.Key(key);
        s.Then([&] {
            EXPECT_FALSE(s.ScreenContains("About zornPAD"));
            EXPECT_TRUE(IsWindowEnabled(ps.hwndMain));
            EXPECT_EQ(GetFocus(), ps.hwndEdit);
        });
        s.Run("");
        ResetProgramState();
    }
}

// Calls the dialog procedure directly with no window. Command 3 is neither IDOK (1) nor IDCANCEL
// (2), so it counts as unhandled, as do painting and WM_CLOSE.
TEST(AboutBox, ProcedureAnswers) {
    EXPECT_TRUE(ABOUT(0, WM_INITDIALOG, 0, 0));
    EXPECT_FALSE(ABOUT(0, WM_COMMAND, 3, 0));
    EXPECT_FALSE(ABOUT(0, WM_PAINT, 0, 0));
    EXPECT_FALSE(ABOUT(0, WM_CLOSE, 0, 0));
}

}  // namespace
