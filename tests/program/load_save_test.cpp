// Loading and saving on real files in a scratch directory: the size limit,
// the file dialogs and their remembered file type, the added extensions, the
// questions, every failure message, the title and the modified flag.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

#include "files/load_save.h"
#include "program_test_support.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// Checks one recorded box by its position in the order of appearance. The ASSERT keeps a missing
// box from being read past the end, but leaves only this helper, so the caller goes on.
void ExpectBox(size_t index, const std::string& caption, const std::string& text, UINT style) {
    ASSERT_GT(Boxes().size(), index);
    EXPECT_EQ(Boxes()[index].caption, caption);
    EXPECT_EQ(Boxes()[index].text, text);
    EXPECT_EQ(Boxes()[index].style, style);
    EXPECT_EQ(Boxes()[index].owner, ps.hwndMain);
}

// ---- loading from the command line

struct LoadCase {
    // One file given on the command line. A row that loads names the text shown; a row that does
    // not names the refusal, which defaults to empty so that loading rows can omit it.
    const char* name;
    std::string bytes;
    bool loads;
    std::string shown;       // the editor's text after a load
    std::string refusal = "";  // the message when it does not load
};

TEST(LoadFile, SizesAndZeroBytesFromTheCommandLine) {
    // 32750 bytes is the most that loads. A zero byte is reported ahead of the size: the
    // 40008-byte row with a zero at index 7 and the 32755-byte row with one at index 32750 are
    // both called no text file, not too big.
    const LoadCase cases[] = {
        {"empty file", "", true, ""},
        {"32750 bytes load", std::string(32750, 'a'), true, std::string(32750, 'a')},
        {"32751 bytes are too big", std::string(32751, 'a'), false, "", "input.lsp is too big"},
        {"40000 bytes are too big", std::string(40000, 'b'), false, "", "input.lsp is too big"},
        // Shown up to its zero byte, the next save would cut the file there.
        {"a zero byte in a long file is no text", std::string("(car x)") + '\0' + std::string(40000, 'z'),
         false, "", "input.lsp is not a text file"},
        {"a zero byte just within the limit", std::string(32750, 'c') + '\0' + "tail", false, "",
         "input.lsp is not a text file"},
        {"a zero byte first", std::string(1, '\0') + "abc", false, "", "input.lsp is not a text file"},
        {"a zero byte last", std::string("abc") + '\0', false, "", "input.lsp is not a text file"},
        {"bytes as they are", "a\r\nb\nc\rd\x80\xff\t", true, "a\r\nb\nc\rd\x80\xff\t"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory is created before the session, so it is destroyed after it and the
        // session's files stay there to the end. Relative names such as input.lsp are resolved
        // inside it.
        ScratchDir dir;
        WriteBytes("input.lsp", c.bytes);
        HeadlessSession s;
        // Loading happens at the start of s.Run, before the first step, so the answer to a refusal
        // cannot wait until a step queues it.
        if (!c.loads) Answer("MessageBox", IDOK);
        s.Then([&] {
            EXPECT_EQ(EditorText(), c.shown);
            // The title shows the bare name as it was given. A refused file leaves the program's
            // own name there.
            EXPECT_EQ(WindowTitle(ps.hwndMain), c.loads ? "input.lsp" : "zornPAD");
            EXPECT_STREQ(ps.lpPath, "");  // a command-line file is no current name
            EXPECT_EQ(ps.fModified, 0);
            EXPECT_EQ(GetFocus(), ps.hwndEdit);
            if (c.loads) {
                EXPECT_TRUE(Boxes().empty());
            } else {
                ASSERT_EQ(Boxes().size(), 1u);
                ExpectBox(0, "Load ...", c.refusal, MB_ICONSTOP);
            }
        });
        s.Run("input.lsp");
        // Rows share the global program state and the scripted answers, so both are cleared before
        // the next file is tried.
        ResetProgramState();
        platform::ClearScripted();
    }
}

// The command line is not split at blanks; the whole of it is the file name.
TEST(LoadFile, ACommandLineNameWithASpaceIsOneName) {
    ScratchDir dir;
    WriteBytes("my file.lsp", "(spaced)");
    HeadlessSession s;
    s.Then([] {
        EXPECT_EQ(EditorText(), "(spaced)");
        EXPECT_EQ(WindowTitle(ps.hwndMain), "my file.lsp");
    });
    s.Run("my file.lsp");
}

TEST(LoadFile, AMissingFileAsksToRetryThenReports) {
    ScratchDir dir;
    HeadlessSession s;
    // Answers to message boxes are used in the order queued: the first goes to the retry question,
    // the second to the program's own report.
    Answer("MessageBox", IDCANCEL);  // the system's retry-or-cancel question
    Answer("MessageBox", IDOK);
    s.Then([] {
        ASSERT_EQ(Boxes().size(), 2u);
        // The low four bits of the style hold the set of buttons, so the icon and other bits do
        // not matter here.
        EXPECT_EQ(Boxes()[0].style & 0x0F, (UINT)MB_RETRYCANCEL);
        ExpectBox(1, "Load ...", "Cannot open missing.lsp", MB_ICONSTOP);
        EXPECT_EQ(EditorText(), "");
        EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPAD");
    });
    s.Run("missing.lsp");
}

TEST(LoadFile, ADirectoryOrAnUnreadableThingIsReported) {
    ScratchDir dir;
    std::filesystem::create_directory("folder.lsp");
    HeadlessSession s;
    // One answer more than for a missing file, and the check below reads only the last box: how
    // many boxes a directory brings is left open.
    Answer("MessageBox", IDCANCEL);
    Answer("MessageBox", IDOK);
    Answer("MessageBox", IDOK);
    s.Then([] {
        SetEditorText("kept");
        ps.fModified = 1;
    });
    s.Then([] {
        EXPECT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, "Cannot open folder.lsp");
        EXPECT_EQ(EditorText(), "kept");
    });
    s.Run("folder.lsp");
}

// ---- the Open command

void AnswerOpen(const std::string& name, DWORD filter = 0) {
    // TRUE stands for the dialog closed with OK. With the default filter the next test still finds
    // filter=1 in the INI file, so the 0 is not stored as a choice. Answers are queued per
    // function name, apart from those of the message boxes.
    Answer("GetOpenFileName", TRUE, name, filter);
}
void AnswerSave(const std::string& name, DWORD filter = 0) {
    Answer("GetSaveFileName", TRUE, name, filter);
}

TEST(Open, LoadsTheChosenFileAndClearsTheFlag) {
    ScratchDir dir;
    WriteBytes("prog.lsp", "(defun f (x) x)\r\n");
    HeadlessSession s;
    s.Then([] {
        SetEditorText("old");
        // With the flag clear, Open goes straight to the dialog and no question about saving needs
        // an answer.
        ps.fModified = 0;
        AnswerOpen("prog.lsp");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([&] {
        EXPECT_EQ(EditorText(), "(defun f (x) x)\r\n");
        // The dialog turns the short name into a full path, and path and title both show it in
        // full, whereas a file from the command line shows only the name given.
        EXPECT_EQ(std::string(ps.lpPath), dir / "prog.lsp");
        EXPECT_EQ(WindowTitle(ps.hwndMain), dir / "prog.lsp");
        EXPECT_STREQ(ps.lpFileTitle, "prog.lsp");
        EXPECT_EQ(ps.fModified, 0);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(Lines(IniText()), (std::vector<std::string>{"[File]", "filter=1"}));
        // The record as the dialog got it.
        EXPECT_EQ(ps.ofn.lStructSize, 72u);
        // The same mask is used in the save test, which expects 0x0806: the bit 0x0002 belongs to
        // saving only.
        EXPECT_EQ(ps.ofn.Flags & 0x0806u, 0x0804u);
        EXPECT_EQ(ps.ofn.nMaxFile, 127u);
        EXPECT_EQ(ps.ofn.nMaxFileTitle, 127u);
        // The dialog works directly on the program's path buffer, so whatever stands in it before
        // the call is what the dialog starts on.
        EXPECT_EQ(ps.ofn.lpstrFile, ps.lpPath);
        EXPECT_STREQ(ps.ofn.lpstrTitle, "Load from File");
        // The length is given because the filter holds zero bytes, at which an ordinary string
        // would end. The three pairs take 69 bytes, and byte 70 is the second zero that closes the
        // list.
        EXPECT_EQ(std::string(ps.lpFilter, 70),
                  std::string("Lisp source (*.lsp)\0*.lsp\0Text file (*.txt)\0*.txt\0Any file (*.*)\0*.*\0", 70));
        EXPECT_EQ(GetFocus(), ps.hwndEdit);
    });
    s.Run("");
}

// Open and the modified flag: a cancelled, failed or refused Open leaves
// it as it was; only a file loaded into the editor clears it.
struct OpenCase {
    // One outcome of Open, started with unsaved text in the editor. An empty pathAfter means that
    // no current name is left.
    const char* name;
    std::function<void()> prepare;  // queues the dialog's answer and any boxes' answers
    WORD flagAfter;
    std::string textAfter;
    std::string pathAfter;  // relative to the scratch directory; "*" patterns as they are
};

TEST(Open, TheFlagAfterEveryOutcome) {
    // The path tells the outcomes apart. A cancelled dialog leaves the wildcard it started on, a
    // missing file leaves the chosen name, and a refused file leaves nothing, so that a later Save
    // cannot write over a file that was never shown.
    const OpenCase cases[] = {
        {"cancelled", [] { Answer("GetOpenFileName", FALSE); }, 1, "unsaved", "*.lsp"},
        {"missing file", [] {
             AnswerOpen("gone.lsp");
             Answer("MessageBox", IDCANCEL);
             Answer("MessageBox", IDOK);
         }, 1, "unsaved", "gone.lsp"},
        {"too big", [] {
             AnswerOpen("big.lsp");
             Answer("MessageBox", IDOK);
         }, 1, "unsaved", ""},
        {"not a text file", [] {
             AnswerOpen("binary.lsp");
             Answer("MessageBox", IDOK);
         }, 1, "unsaved", ""},
        {"loaded", [] { AnswerOpen("small.lsp"); }, 0, "small", "small.lsp"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        WriteBytes("big.lsp", std::string(32751, 'x'));
        WriteBytes("small.lsp", "small");
        // The explicit length keeps the bytes after the zero; built from the literal alone, the
        // string would be "ab" and load as text.
        WriteBytes("binary.lsp", std::string("ab\0cd", 5));
        HeadlessSession s;
        s.Then([&] {
            SetEditorText("unsaved");
            ps.fModified = 1;
            // The question about unsaved text comes before the dialog, so its answer must be
            // queued before those that prepare adds for later boxes.
            Answer("MessageBox", IDNO);  // "Save edit ?"
            c.prepare();
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
        });
        s.Then([&] {
            ExpectBox(0, "Load", "Save edit ?", MB_YESNO | MB_ICONQUESTION);
            EXPECT_EQ(ps.fModified, c.flagAfter);
            EXPECT_EQ(EditorText(), c.textAfter);
            // A name is completed with the scratch directory before the comparison, while an empty
            // path or a wildcard is compared as it stands.
            std::string expected = c.pathAfter.empty() || c.pathAfter[0] == '*'
                                       ? c.pathAfter
                                       : dir / c.pathAfter;
            EXPECT_EQ(std::string(ps.lpPath), expected);
            EXPECT_EQ(GetFocus(), ps.hwndEdit);
        });
        s.Run("");
        ResetProgramState();
        platform::ClearScripted();
    }
}

TEST(Open, AMissingFileBecomesTheCurrentName) {
    ScratchDir dir;
    HeadlessSession s;
    s.Then([] {
        SetEditorText("my text");
        AnswerOpen("new.lsp");
        Answer("MessageBox", IDCANCEL);
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([&] {
        // Box 0 was the retry question; the program's report follows it at index 1.
        ExpectBox(1, "Load ...", "Cannot open " + (dir / "new.lsp"), MB_ICONSTOP);
        EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPAD");
        EXPECT_EQ(EditorText(), "my text");
        // No answer for a save dialog is queued: the missing file's name is already the current
        // one, so Save creates that file directly.
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        EXPECT_EQ(ReadBytes("new.lsp"), "my text");
        EXPECT_EQ(ps.fModified, 0);
    });
    s.Run("");
}

TEST(Open, WhileModifiedYesSavesFirst) {
    ScratchDir dir;
    WriteBytes("other.lsp", "other");
    HeadlessSession s;
    s.Then([] {
        // Yes leads through a whole save first. There is no current name, so the save dialog comes
        // up, then the open dialog, and each takes the answer queued under its own function name.
        SetEditorText("mine");
        ps.fModified = 1;
        Answer("MessageBox", IDYES);
        AnswerSave("mine.lsp");
        AnswerOpen("other.lsp");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([&] {
        EXPECT_EQ(ReadBytes("mine.lsp"), "mine");
        EXPECT_EQ(EditorText(), "other");
        EXPECT_EQ(std::string(ps.lpPath), dir / "other.lsp");
        EXPECT_EQ(ps.fModified, 0);
        // Only the question itself was shown; both the save and the load went through without a
        // message.
        ASSERT_EQ(Boxes().size(), 1u);
    });
    s.Run("");
}

TEST(Open, PatternsMatchNamesWhateverTheirCase) {
    ScratchDir dir;
    // The file on disk and the name chosen differ in every letter's case, and still the file is
    // found.
    WriteBytes("upper.LSP", "(upper)");
    HeadlessSession s;
    s.Then([] {
        AnswerOpen("UPPER.lsp");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([] { EXPECT_EQ(EditorText(), "(upper)"); });
    s.Run("");
}

// ---- Save and Save As

TEST(Save, WithoutANameGoesToSaveAs) {
    ScratchDir dir;
    HeadlessSession s;
    s.Then([] {
        SetEditorText("text");
        ps.fModified = 1;
        AnswerSave("first.lsp");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        EXPECT_EQ(ReadBytes("first.lsp"), "text");
        EXPECT_EQ(std::string(ps.lpPath), dir / "first.lsp");
        EXPECT_EQ(WindowTitle(ps.hwndMain), dir / "first.lsp");
        EXPECT_EQ(ps.fModified, 0);
        EXPECT_STREQ(ps.ofn.lpstrTitle, "Save to File");
        // All the masked bits are set here; Open expects the same value without 0x0002.
        EXPECT_EQ(ps.ofn.Flags & 0x0806u, 0x0806u);
        // Save again: no dialog, same file, title unchanged.
        SetEditorText("changed");
        ps.fModified = 1;
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        EXPECT_EQ(ReadBytes("first.lsp"), "changed");
        EXPECT_EQ(ps.fModified, 0);
        // The single answer queued was used up by the first save. The second save had none to take
        // and wrote to the current name.
        EXPECT_FALSE(platform::TakeScriptedAnswer("GetSaveFileName").has_value());
    });
    s.Run("");
}

TEST(Save, AfterACancelledOpenStartsOnTheWildcard) {
    ScratchDir dir;
    // The remembered type 2 selects the *.txt entry, so this is the pattern the dialogs start on.
    WriteBytes("ZPD.INI", "[File]\nfilter=2\n");
    HeadlessSession s;
    s.Then([] {
        Answer("GetOpenFileName", FALSE);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([] {
        EXPECT_STREQ(ps.lpPath, "*.txt");
        Answer("GetSaveFileName", FALSE);
        // A pattern left in ps.lpPath does not count as a file name: Save asks for one instead of
        // creating a file called *.txt.
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([] {
        EXPECT_STREQ(ps.lpFileTitle, "*.txt");  // what the save dialog started on
        EXPECT_EQ(WindowTitle(ps.hwndMain), "*.txt");
    });
    s.Run("");
}

TEST(Save, AnEmptyEditorSavesAnEmptyFile) {
    ScratchDir dir;
    WriteBytes("was.lsp", "something");
    HeadlessSession s;
    s.Then([&] {
        // The current name is set directly, without loading, so the editor is still empty while
        // the file on disk has content. Saving must cut the file to nothing and not skip the
        // write.
        strcpy(ps.lpPath, (dir / "was.lsp").c_str());
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([] {
        EXPECT_TRUE(Exists("was.lsp"));
        EXPECT_EQ(ReadBytes("was.lsp"), "");
    });
    s.Run("");
}

TEST(Save, RoundTripGivesTheSameBytes) {
    std::string bytes = "(a\r\nb)\nc\rd ";
    // Every byte value but zero is included, since a file with a zero byte is refused on loading.
    for (int i = 1; i < 256; i++) bytes += (char)i;
    // Filled up to exactly the largest size that loads: the bytes so far number 11 + 255 = 266, so
    // 32484 fillers follow.
    bytes += std::string(32750 - bytes.size(), 'e');
    ScratchDir dir;
    HeadlessSession s;
    s.Then([&] {
        SetEditorText(bytes);
        ASSERT_EQ(EditorText(), bytes);
        AnswerSave("round.lsp");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVEAS, 0);
    });
    s.Then([&] {
        EXPECT_EQ(ReadBytes("round.lsp"), bytes);
        // The editor is emptied so that the last check can only pass with text that came back from
        // the file.
        SetEditorText("");
        AnswerOpen("round.lsp");
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([&] { EXPECT_EQ(EditorText(), bytes); });
    s.Run("");
}

// The file type chosen, the extension added, and the type remembered.
struct ExtensionCase {
    // A name as typed, the file type chosen with it, and the file that must result. The types
    // count from 1.
    const char* name;
    const char* typed;
    DWORD filter;
    const char* file;  // what is written, relative to the scratch directory
};

TEST(SaveAs, ExtensionsByFileType) {
    // Types 1 and 2 add an extension only if the path has no dot. The whole path is looked at, so
    // "d.x/NOTES" is left alone because of its directory, and the rows that gain an extension rely
    // on a scratch path without a dot.
    const ExtensionCase cases[] = {
        {"Lisp filter adds .LSP", "prog", 1, "prog.LSP"},
        {"text filter adds .TXT", "NOTES", 2, "NOTES.TXT"},
        {"any file adds nothing", "plain", 3, "plain"},
        {"a name with an extension keeps it", "notes.md", 1, "notes.md"},
        {"a dotted directory counts as a dot", "d.x/NOTES", 2, "d.x/NOTES"},
        {"a plain directory does not", "sub/NOTES", 2, "sub/NOTES.TXT"},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // Both directories must exist beforehand, because saving does not create them.
        std::filesystem::create_directory("d.x");
        std::filesystem::create_directory("sub");
        HeadlessSession s;
        s.Then([&] {
            SetEditorText("body");
            AnswerSave(c.typed, c.filter);
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVEAS, 0);
        });
        s.Then([&] {
            EXPECT_EQ(ReadBytes(c.file), "body");
            EXPECT_EQ(std::string(ps.lpPath), dir / c.file);
            EXPECT_EQ(WindowTitle(ps.hwndMain), dir / c.file);
            EXPECT_EQ(Lines(IniText()),
                      (std::vector<std::string>{"[File]", "filter=" + std::to_string(c.filter)}));
            // The next Open starts on the remembered type.
            Answer("GetOpenFileName", FALSE);
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
        });
        s.Then([&] {
            EXPECT_EQ(ps.ofn.nFilterIndex, c.filter);
            // The remembered type indexes this table directly. Types start at 1, so the first
            // entry is only a filler.
            const char* wildcard[] = {"", "*.lsp", "*.txt", "*.*"};
            EXPECT_STREQ(ps.lpPath, wildcard[c.filter]);
        });
        s.Run("");
        ResetProgramState();
        platform::ClearScripted();
    }
}

// Type 7 has no wildcard in the table of three. What ps.lpFileTitle happened to hold then becomes
// the name the dialog starts on, here "left.lsp".
TEST(SaveAs, AnIndexOutsideTheTableLeavesTheTitleBuffer) {
    ScratchDir dir;
    WriteBytes("ZPD.INI", "[File]\nfilter=7\n");
    HeadlessSession s;
    s.Then([] {
        strcpy(ps.lpFileTitle, "left.lsp");
        Answer("GetOpenFileName", FALSE);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([] { EXPECT_STREQ(ps.lpPath, "left.lsp"); });
    s.Run("");
}

// The added extension names an existing file: the question before replacing it.
TEST(SaveAs, TheAddedExtensionAsksBeforeReplacing) {
    // Both answers run through the same steps. The existing notes.txt differs from the completed
    // name notes.TXT only in case, and that must still count as the same file.
    for (int answer : {IDNO, IDYES}) {
        ScratchDir dir;
        WriteBytes("notes.txt", "precious");
        HeadlessSession s;
        s.Then([&] {
            SetEditorText("new");
            ps.fModified = 1;
            // An earlier current name is set so that the No branch can show it coming back.
            strcpy(ps.lpPath, (dir / "old.lsp").c_str());
            AnswerSave("notes", 2);
            Answer("MessageBox", answer);
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVEAS, 0);
        });
        s.Then([&] {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, (dir / "notes.TXT") + " already exists.\nDo you want to replace it?");
            EXPECT_EQ(Boxes()[0].style, (UINT)(MB_YESNO | MB_ICONEXCLAMATION));
            if (answer == IDNO) {
                EXPECT_EQ(ReadBytes("notes.txt"), "precious");
                EXPECT_EQ(std::string(ps.lpPath), dir / "old.lsp");  // as if cancelled
                EXPECT_EQ(WindowTitle(ps.hwndMain), dir / "old.lsp");
                EXPECT_EQ(ps.fModified, 1);
                // The file type chosen is not remembered either, since the save did not take
                // place.
                EXPECT_FALSE(Exists("ZPD.INI"));
            } else {
                EXPECT_EQ(ReadBytes("notes.txt"), "new");  // the existing file, whatever its case
                EXPECT_EQ(ps.fModified, 0);
            }
        });
        s.Run("");
        ResetProgramState();
        platform::ClearScripted();
    }
}

// A chosen name that would pass 127 characters with its extension.
TEST(SaveAs, ANameTooLongForItsExtension) {
    ScratchDir dir;
    // The full path without extension is 124 characters: 128 with ".LSP".
    std::string name(124 - dir.Path().size() - 1, 'n');
    HeadlessSession s;
    s.Then([&] {
        SetEditorText("text");
        ps.fModified = 1;
        strcpy(ps.lpPath, (dir / "before.lsp").c_str());
        AnswerSave(name, 1);
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVEAS, 0);
    });
    s.Then([&] {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].caption, "Save to File");
        // Only the icon part of the style is compared; the buttons are left open.
        EXPECT_EQ(Boxes()[0].style & 0xF0, (UINT)MB_ICONSTOP);
        EXPECT_EQ(std::string(ps.lpPath), dir / "before.lsp");
        EXPECT_EQ(ps.fModified, 1);
        EXPECT_FALSE(Exists("ZPD.INI"));
        // The directory must still be empty: neither the full name nor a shortened one may have
        // been created. before.lsp was only a name in the buffer, not a file.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ADD_FAILURE() << "written: " << entry.path();
    });
    s.Run("");
}

// ---- failures while saving

TEST(Save, FailuresAreReportedAndKeepTheFlag) {
    ScratchDir dir;
    std::filesystem::create_directory("adir");
    HeadlessSession s;
    s.Then([&] {
        // Unsaved text with its flag set. Both failures must leave the flag at 1, or the program
        // would let the text be lost without asking.
        SetEditorText("text");
        ps.fModified = 1;
        // A directory cannot be created as a file.
        strcpy(ps.lpPath, (dir / "adir").c_str());
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        ExpectBox(0, "Save ...", "Cannot create " + (dir / "adir"), MB_ICONSTOP);
        EXPECT_EQ(ps.fModified, 1);
        // A file in a directory that is not there.
        strcpy(ps.lpPath, (dir / "nowhere/file.lsp").c_str());
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        // The boxes add up over the steps of a session, so the second failure is found at index 1.
        ExpectBox(1, "Save ...", "Cannot create " + (dir / "nowhere/file.lsp"), MB_ICONSTOP);
        EXPECT_EQ(ps.fModified, 1);
        EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPAD");
    });
    s.Run("");
}

// A full disk, as a file-size limit: nothing is reported as saved, and the old
// file is still whole.
TEST(Save, AFullDiskIsNoSuccess) {
    ScratchDir dir;
    std::string old(5000, 'o');
    WriteBytes("full.lsp", old);
    // Going over the limit raises this signal, which by default ends the process. Ignored, it lets
    // the write fail with an error that the program can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    HeadlessSession s;
    s.Then([&] {
        SetEditorText(std::string(20000, 'n'));
        ps.fModified = 1;
        strcpy(ps.lpPath, (dir / "full.lsp").c_str());
        // Only the soft limit is lowered; the hard limit is copied unchanged, so the process may
        // raise the soft one again afterwards.
        rlimit small = saved;
        // The limit lies between the two sizes: the old 5000 bytes fit, the new 20000 do not, so
        // the write fails partway and not at the start.
        small.rlim_cur = 8192;
        setrlimit(RLIMIT_FSIZE, &small);
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        ExpectBox(0, "Save ...", "Cannot create " + (dir / "full.lsp"), MB_ICONSTOP);
        EXPECT_EQ(ps.fModified, 1);
        // The old content must survive the failed save, so it may not be cut off before the new
        // text is known to fit.
        EXPECT_EQ(ReadBytes("full.lsp"), old);
        AnswerSave("other.lsp");
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVEAS, 0);
    });
    s.Then([&] {
        // The limit holds for every file the process writes, so it is lifted before the checks.
        setrlimit(RLIMIT_FSIZE, &saved);
        ExpectBox(1, "Save ..", "Cannot open file.", MB_ICONSTOP);
        EXPECT_EQ(ps.fModified, 1);
        EXPECT_EQ(std::string(ps.lpPath), dir / "other.lsp");  // the chosen name stays
        EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPAD");         // the title does not change
        // Something may be left under the new name, but not the complete text, since a save
        // reported as failed must not have succeeded.
        EXPECT_FALSE(Exists("other.lsp") && ReadBytes("other.lsp").size() == 20000);
    });
    s.Run("");
    // Repeated outside the steps, so that the tests after this one run without the limit even if
    // the last step was left early or not reached.
    setrlimit(RLIMIT_FSIZE, &saved);
}

TEST(Save, OntoASymbolicLinkAndAHardLink) {
    ScratchDir dir;
    WriteBytes("target.lsp", "old target");
    // The link holds a relative target. Saving has to go through it to target.lsp; replacing the
    // name link.lsp by a new file would leave the target with its old text.
    std::filesystem::create_symlink("target.lsp", "link.lsp");
    WriteBytes("one.lsp", "old shared");
    // Two names for one file. A save that puts a new file in place of one.lsp would part them, and
    // two.lsp would keep the old text.
    std::filesystem::create_hard_link("one.lsp", "two.lsp");
    // An unusual mode, so that a file created afresh with default permissions would be noticed in
    // the last step.
    chmod("one.lsp", 0640);
    HeadlessSession s;
    s.Then([&] {
        SetEditorText("via link");
        strcpy(ps.lpPath, (dir / "link.lsp").c_str());
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        EXPECT_TRUE(std::filesystem::is_symlink("link.lsp"));
        EXPECT_EQ(ReadBytes("target.lsp"), "via link");
        SetEditorText("both names");
        strcpy(ps.lpPath, (dir / "one.lsp").c_str());
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([&] {
        EXPECT_EQ(ReadBytes("one.lsp"), "both names");
        EXPECT_EQ(ReadBytes("two.lsp"), "both names");
        struct stat st;
        ASSERT_EQ(stat("one.lsp", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_TRUE(Boxes().empty());
    });
    s.Run("");
}

TEST(SaveAs, CancelledAfterACommandLineLoadLeavesTheTitleEmpty) {
    ScratchDir dir;
    WriteBytes("start.lsp", "x");
    HeadlessSession s;
    s.Then([] {
        EXPECT_EQ(WindowTitle(ps.hwndMain), "start.lsp");
        Answer("GetSaveFileName", FALSE);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVEAS, 0);
    });
    s.Then([] {
        // The title is set again from the current name after the dialog. A file from the command
        // line leaves that name empty, and so the title becomes empty too.
        EXPECT_EQ(WindowTitle(ps.hwndMain), "");
        EXPECT_EQ(GetFocus(), ps.hwndEdit);
    });
    s.Run("start.lsp");
}

// "read" opens an existing file and "write" creates one. Any other mode tried, even the empty
// string, gives HFILE_ERROR without a message, although the file is there.
TEST(OpenByMode, ModesTable) {
    ScratchDir dir;
    WriteBytes("there.lsp", "x");
    HeadlessSession s;
    s.Then([] {
        HFILE h = OpenByMode("there.lsp", "read");
        EXPECT_NE(h, HFILE_ERROR);
        _lclose(h);
        EXPECT_EQ(OpenByMode("there.lsp", "append"), HFILE_ERROR);
        EXPECT_EQ(OpenByMode("there.lsp", ""), HFILE_ERROR);
        h = OpenByMode("made.lsp", "write");
        EXPECT_NE(h, HFILE_ERROR);
        _lwrite(h, "abc", 3);
        // The handle is closed before the file is read back, and 0 tells that closing succeeded.
        EXPECT_EQ(_lclose(h), 0);
        EXPECT_EQ(ReadBytes("made.lsp"), "abc");
        EXPECT_TRUE(Boxes().empty());
    });
    s.Run("");
}

}  // namespace

namespace {

// A read that fails is no empty file: the editor keeps its text and the flag.
TEST(LoadFile, AReadThatFailsKeepsTheText) {
    // Reading this file from its start fails: nothing is mapped at address 0.
    const char* unreadable = "/proc/self/mem";
    {
        // The inner block ends this session before the second one starts; the two cover the
        // command line and the Open command.
        HeadlessSession s;
        Answer("MessageBox", IDOK);
        s.Then([&] {
            // It opens; only the read fails.
            OFSTRUCT of;
            // This proves the premise: opening succeeds and only reading fails. Otherwise the
            // message below, which is the same for both, might come from a failed open.
            HFILE h = OpenFile(unreadable, &of, OF_READ);
            ASSERT_NE(h, HFILE_ERROR);
            char buffer[16];
            // The error value is the largest unsigned number. Taken for a byte count, it would
            // look like a huge read instead of a failure.
            EXPECT_EQ(_lread(h, buffer, sizeof buffer), (UINT)-1);
            _lclose(h);
            ExpectBox(0, "Load ...", std::string("Cannot open ") + unreadable, MB_ICONSTOP);
            EXPECT_EQ(EditorText(), "");
            EXPECT_EQ(WindowTitle(ps.hwndMain), "zornPAD");
        });
        s.Run(unreadable);
        ResetProgramState();
        platform::ClearScripted();
    }
    ScratchDir dir;
    HeadlessSession s;
    s.Then([&] {
        SetEditorText("precious");
        ps.fModified = 1;
        // Two answers suffice: one for the question about unsaved text, one for the report. The
        // file does open, so no retry question comes between them.
        Answer("MessageBox", IDNO);
        AnswerOpen(unreadable, 3);
        Answer("MessageBox", IDOK);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
    });
    s.Then([&] {
        ExpectBox(1, "Load ...", std::string("Cannot open ") + unreadable, MB_ICONSTOP);
        EXPECT_EQ(EditorText(), "precious");
        EXPECT_EQ(ps.fModified, 1);
    });
    s.Run("");
}

// Typing stops at the size a file may have to load, so a full text saved is
// a file the editor opens again.
TEST(Save, ATextTypedToTheLimitLoadsAgain) {
    ScratchDir dir;
    HeadlessSession s;
    s.Then([] {
        // One character short of the limit, with the caret at the end. Of the two letters typed
        // next, "b" fills the last place and "c" is refused.
        SetEditorText(std::string(MAX_LOAD_TEXT - 1, 'a'));
        Select(MAX_LOAD_TEXT - 1, MAX_LOAD_TEXT - 1);
        strcpy(ps.lpPath, "full.lsp");
    });
    s.Type("bc");
    s.Then([] {
        EXPECT_EQ(EditorText().size(), (size_t)MAX_LOAD_TEXT);
        PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
    });
    s.Then([] {
        EXPECT_EQ(ReadBytes("full.lsp"), std::string(MAX_LOAD_TEXT - 1, 'a') + "b");
        SetEditorText("");
        // LoadFile is called directly here and returns 1 for a file that was loaded. The editor
        // was emptied before, so the text checked next comes from the disk.
        EXPECT_EQ(LoadFile(ps.lpPath), 1);
        EXPECT_EQ(EditorText(), std::string(MAX_LOAD_TEXT - 1, 'a') + "b");
        EXPECT_TRUE(Boxes().empty());
    });
    s.Run("");
}
}  // namespace

namespace {

// One thing that happens to the file between loading and saving. saved tells whether that first
// Save writes the editor's text.
struct ChangedCase {
    const char* name;
    std::function<void(const std::string&)> change;  // what another program does to the file
    int answer;                                       // to the question; 0 when none is expected
    bool saved;
};

// Save asks before it overwrites a file that another program changed since it
// was loaded or last saved; No keeps the other program's file and the flag.
TEST(Save, AFileChangedByAnotherProgramAsksFirst) {
    // The replacement has the same eight-byte size (a digit zero for the first letter) and
    // receives the old file's times before it is renamed into place. Size and modification time
    // alone would thus call it unchanged.
    auto replaceKeepingSizeAndTime = [](const std::string& path) {
        struct stat st;
        stat(path.c_str(), &st);
        WriteBytes(path + ".new", "0riginal");
        timespec times[2] = {st.st_atim, st.st_mtim};
        utimensat(AT_FDCWD, (path + ".new").c_str(), times, 0);
        rename((path + ".new").c_str(), path.c_str());
    };
    // "theirs!!" is as long as "original", so a comparison of sizes would miss it. A removed file
    // brings no question, as there is nothing to overwrite, and is created anew.
    const ChangedCase cases[] = {
        {"unchanged", [](const std::string&) {}, 0, true},
        {"rewritten, No", [](const std::string& p) { WriteBytes(p, "theirs!!"); }, IDNO, false},
        {"rewritten, Yes", [](const std::string& p) { WriteBytes(p, "theirs!!"); }, IDYES, true},
        {"grown", [](const std::string& p) { WriteBytes(p, "original and more"); }, IDNO, false},
        {"only its time", [](const std::string& p) {
             // The access time is left alone and only the modification time is moved; the content
             // stays the same, yet Save must ask.
             timespec times[2] = {{UTIME_OMIT, UTIME_OMIT}, {1000000000, 0}};
             utimensat(AT_FDCWD, p.c_str(), times, 0);
         }, IDNO, false},
        {"another file put in its place", replaceKeepingSizeAndTime, IDNO, false},
        {"removed", [](const std::string& p) { unlink(p.c_str()); }, 0, true},
    };
    for (const ChangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::string file = dir / "f.lsp";
        WriteBytes(file, "original");
        HeadlessSession s;
        s.Then([&] {
            AnswerOpen("f.lsp");
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_OPEN, 0);
        });
        s.Then([&] {
            ASSERT_EQ(EditorText(), "original");
            SetEditorText("edited");
            ps.fModified = 1;
            // The change comes after the load, when the program already knows the file's state,
            // and before the save that has to notice it.
            c.change(file);
            if (c.answer) Answer("MessageBox", c.answer);
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
        });
        s.Then([&] {
            if (c.answer) {
                ASSERT_EQ(Boxes().size(), 1u);
                ExpectBox(0, "Save ...", file + " was changed by another program. Overwrite it ?",
                          MB_YESNO | MB_ICONEXCLAMATION);
            } else {
                EXPECT_TRUE(Boxes().empty());
            }
            EXPECT_EQ(ps.fModified, c.saved ? 0 : 1);
            if (c.saved) {
                EXPECT_EQ(ReadBytes(file), "edited");
            } else {
                // What the file holds after No differs from row to row; what matters is that the
                // editor's text was not written.
                EXPECT_NE(ReadBytes(file), "edited");
            }
            // Its own save is no change by another program.
            SetEditorText("edited again");
            PostMessage(ps.hwndMain, WM_COMMAND, IDM_SAVE, 0);
        });
        s.Then([&] {
            // Rows answered with No are not checked again, as no answer was queued for a further
            // question. For the others the box count must not have grown: the second save asked
            // nothing.
            if (c.saved) {
                EXPECT_EQ(Boxes().size(), c.answer ? 1u : 0u);
                EXPECT_EQ(ReadBytes(file), "edited again");
            }
        });
        s.Run("");
        ResetProgramState();
        platform::ClearScripted();
    }
}

}  // namespace

namespace {

// Odd names from the command line: each either loads, or is reported by name;
// nothing of a name reaches the screen as a control character.
TEST(LoadFile, OddNamesLoadOrAreReported) {
    // Line breaks, escape sequences, bytes that are no UTF-8, a leading dash and a name of 204
    // characters. The last is longer than the 127 characters the dialogs allow, but the command
    // line has to take it.
    const std::string names[] = {
        "with space.lsp",       "new\nline.lsp",  "esc\x1b[2J\x1b]0;title\x07.lsp", "tab\t.lsp",
        "\xc3\xa9t\xc3\xa9.lsp", "\xff\xfe bad utf-8.lsp", "-dash.lsp", "semi;colon&amp.lsp",
        std::string(200, 'n') + ".lsp",
    };
    for (const std::string& name : names) {
        // Each name is tried with and without its file, since a loaded name is shown in the title
        // and a missing one in a message box.
        for (bool present : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (present ? " present" : " missing"));
            ScratchDir dir;
            if (present) WriteBytes(name, "(ok)");
            HeadlessSession s;
            if (!present) {
                Answer("MessageBox", IDCANCEL);  // the system's retry-or-cancel question
                Answer("MessageBox", IDOK);
            }
            s.Then([&] {
                if (present) {
                    EXPECT_EQ(EditorText(), "(ok)");
                    EXPECT_EQ(WindowTitle(ps.hwndMain), name);
                    EXPECT_TRUE(Boxes().empty());
                } else {
                    EXPECT_EQ(EditorText(), "");
                    ASSERT_EQ(Boxes().size(), 2u);
                    EXPECT_EQ(Boxes()[1].text, "Cannot open " + name);
                }
                // Title and box text keep the name's raw bytes, as checked above; only the drawn
                // rows must be free of control characters. Bytes are read as unsigned, or those
                // from 0x80 up would be negative and count as below 0x20.
                for (const std::string& row : s.Screen())
                    for (unsigned char ch : row) EXPECT_FALSE(ch < 0x20 || ch == 0x7F) << (int)ch;
            });
            s.Run(name);
            ResetProgramState();
            platform::ClearScripted();
        }
    }
}

}  // namespace
