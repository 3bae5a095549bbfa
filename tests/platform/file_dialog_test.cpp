// The open and save dialogs on the headless screen: what they list, what OK
// does with a typed or chosen name, and what they hand back in the record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <vector>
#include <string>

#include "platform/api/platform.h"
#include "platform/core/scripted.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/frontend/headless/headless.h"
#include "tests/platform/file_dialog_test_dir.h"

namespace platform {
namespace {

// The literal's own zero after the last written one ends the list. Counted from 1, as nFilterIndex
// does, the types are *.lsp, *.txt and *.*.
const char programFilter[] =
    "Lisp source (*.lsp)\0*.lsp\0Text file (*.txt)\0*.txt\0Any file (*.*)\0*.*\0";
// Neither set demands that the file exist; tests add OFN_FILEMUSTEXIST where they need it.
const DWORD openFlags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
const DWORD saveFlags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// The record as the editor fills it: 128-byte buffers of which the dialog
// may use 127, the last byte kept as a guard.
struct Record {
    char file[128];
    char fileTitle[128];
    OPENFILENAME ofn{};

    // The record points into this object's own buffers, so a Record must not be copied: the copy's
    // pointers would still lead to the first one. The initial text may have at most 126
    // characters, or strcpy would overwrite the guard.
    explicit Record(const char* initial, DWORD flags = openFlags, DWORD filterIndex = 1) {
        // The fill has to come before the initial text, which it would otherwise wipe out.
        std::memset(file, '#', sizeof file);
        std::memset(fileTitle, '#', sizeof fileTitle);
        std::strcpy(file, initial);
        fileTitle[0] = '\0';
        ofn.lStructSize = 72;
        ofn.lpstrFilter = programFilter;
        ofn.nFilterIndex = filterIndex;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 127;
        ofn.lpstrFileTitle = fileTitle;
        ofn.nMaxFileTitle = 127;
        ofn.lpstrInitialDir = "";
        ofn.lpstrTitle = "Load from File";
        ofn.Flags = flags;
    }
    bool GuardsIntact() const { return file[127] == '#' && fileTitle[127] == '#'; }
};

// Runs dialogs on a headless screen. A test first queues keys, clicks and Then checks, and only
// afterwards calls GetOpenFileName or GetSaveFileName, which works through them and returns when
// the dialog closes. A check in Then sees the dialog as it stands between the inputs queued around
// it.
class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Scripted answers are held outside the fixture, so leftovers from an earlier test could
        // answer this one's dialogs.
        ClearScripted();
        // The names tell the filters apart: Beta.LSP needs matching without case, noext shows only
        // under *.*, and inner.lsp shows that sub is the directory listed.
        dir.File("alpha.lsp");
        dir.File("Beta.LSP");
        dir.File("notes.txt");
        dir.File("noext");
        dir.Dir("sub");
        dir.File("sub/inner.lsp");
        dir.Dir("Zeta");
    }

    // The screen row holding text, or -1; its column in *col.
    int Find(const std::string& text, int* col = nullptr) const {
        // The first row from the top wins, so a text that is shown twice gives its upper place.
        std::vector<std::string> rows = s.Screen();
        for (size_t r = 0; r < rows.size(); ++r) {
            size_t at = rows[r].find(text);
            if (at == std::string::npos) continue;
            // find returns a byte offset, but clicks are aimed at cells; a multi-byte character
            // further left would shift them.
            if (col) *col = CellColumn(rows[r], at);
            return static_cast<int>(r);
        }
        return -1;
    }
    // The cell column of a byte offset in a row read back as UTF-8.
    static int CellColumn(const std::string& row, size_t offset) {
        // Counts the bytes that are not UTF-8 continuation bytes, taking one cell for each
        // character. If a row starts with a two-byte letter and an a, offset 3 gives column 2.
        int col = 0;
        for (size_t i = 0; i < offset; ++i)
            if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++col;
        return col;
    }
    // The field is the row below its label.
    std::string FieldRow() const {
        int row = Find("File Name:");
        return row < 0 ? "" : s.Row(row + 1);
    }
    // The items of one of the open dialog's lists.
    static std::vector<std::string> Items(int id) {
        // Works on the active window, so it has to be called from a Then step while the dialog is
        // open.
        HWND list = GetDlgItem(GetActiveWindow(), id);
        std::vector<std::string> items;
        LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra
            // byte, which the resize below cuts off again.
            std::string text(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
            SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            text.resize(std::strlen(text.c_str()));
            items.push_back(text);
        }
        return items;
    }
    struct Spot {
        int col = -1;
        int row = -1;
    };
    // Where texts stand in a first open dialog, closed again with Esc: the
    // screen cells later clicks aim at.
    std::map<std::string, Spot> Locate(const std::vector<std::string>& texts) {
        // Opens a dialog of its own, so it must be called before any input is queued for the
        // dialog under test, which this one would use up. The cells hold for a later dialog only
        // if that one starts in the same directory with the same files listed.
        std::map<std::string, Spot> spots;
        Record probe("*.lsp");
        // The step runs inside GetOpenFileName below, while the locals it refers to are still
        // alive.
        s.Then([&] {
            for (const std::string& text : texts) {
                Spot spot;
                spot.row = Find(text, &spot.col);
                spots[text] = spot;
            }
        });
        s.Key(VK_ESCAPE);
        EXPECT_FALSE(GetOpenFileName(&probe.ofn));
        // Checked here because a click at row -1 would miss later without showing why.
        for (const auto& [text, spot] : spots) EXPECT_GE(spot.row, 0) << text;
        return spots;
    }
    void ClickAt(const Spot& spot, bool twice = false) {
        if (twice) s.DoubleClick(spot.col, spot.row);
        else s.Click(spot.col, spot.row);
    }
    // Queues the button for a coming message box. It has to be queued before that box opens, and
    // several are used up in order.
    void Answer(int messageBoxAnswer) { QueueScriptedAnswer("MessageBox", ScriptedAnswer{messageBoxAnswer, "", 0, {}}); }
    static std::string Cwd() { return std::filesystem::current_path().string(); }

    // Declared before the session, so the directory is destroyed after it.
    FileDialogTestDir dir;
    HeadlessSession s{100, 30};
};

TEST_F(FileDialogTest, ListsMatchingFilesIgnoringCaseAndTheDirectories) {
    Record rec("*.lsp");
    s.Then([&] {
        EXPECT_TRUE(s.ScreenContains("Load from File"));
        EXPECT_TRUE(s.ScreenContains("File Name:"));
        EXPECT_TRUE(s.ScreenContains("List Files of Type:"));
        EXPECT_TRUE(s.ScreenContains("Lisp source (*.lsp)"));
        EXPECT_TRUE(s.ScreenContains("alpha.lsp"));
        EXPECT_TRUE(s.ScreenContains("Beta.LSP"));
        // The pattern filters files only: sub and Zeta are listed although they do not match
        // *.lsp.
        EXPECT_FALSE(s.ScreenContains("notes.txt"));
        EXPECT_FALSE(s.ScreenContains("noext"));
        EXPECT_TRUE(s.ScreenContains("[..]"));
        EXPECT_TRUE(s.ScreenContains("[sub]"));
        EXPECT_TRUE(s.ScreenContains("[Zeta]"));
        EXPECT_FALSE(s.ScreenContains("inner.lsp"));
        EXPECT_NE(FieldRow().find("*.lsp"), std::string::npos);
    });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    // Cancelling leaves the caller's text as it was.
    EXPECT_STREQ(rec.file, "*.lsp");
    EXPECT_TRUE(rec.GuardsIntact());
}

TEST_F(FileDialogTest, TypedNameReplacesTheSelectedFieldAndComesBackAsAFullPath) {
    Record rec("*.lsp");
    // Nothing is erased first. The field opens with its text selected, so typing replaces *.lsp
    // instead of adding to it.
    s.Type("alpha.lsp");
    s.Then([&] {
        EXPECT_NE(FieldRow().find("alpha.lsp"), std::string::npos);
        EXPECT_EQ(FieldRow().find("*.lsp"), std::string::npos);
    });
    s.Key(VK_RETURN);
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    std::string path = dir / "alpha.lsp";
    EXPECT_EQ(std::string(rec.file), path);
    EXPECT_STREQ(rec.fileTitle, "alpha.lsp");
    // alpha.lsp is 9 characters long and its extension 3, both counted back from the end of the
    // path.
    EXPECT_EQ(rec.ofn.nFileOffset, path.size() - 9);
    EXPECT_EQ(rec.ofn.nFileExtension, path.size() - 3);
    EXPECT_EQ(rec.ofn.nFilterIndex, 1u);
    EXPECT_TRUE(rec.GuardsIntact());
    EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(FileDialogTest, NameTypedInAnotherCaseNamesTheFileAsItIsSpelled) {
    Record rec("");
    // The newline acts as Enter, so one call types the name and presses OK.
    s.Type("BETA.lsp\n");
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "Beta.LSP");
}

TEST_F(FileDialogTest, WildcardRefiltersInsteadOfClosing) {
    Record rec("*.lsp");
    s.Type("*.TXT\n");
    s.Then([&] {
        EXPECT_TRUE(s.ScreenContains("notes.txt"));
        EXPECT_FALSE(s.ScreenContains("alpha.lsp"));
    });
    // Again nothing is erased, so this relies on the field being selected anew after a refilter.
    // Appended to the old pattern, it would not bring back alpha.lsp.
    s.Type("*.*\n");
    s.Then([&] {
        EXPECT_TRUE(s.ScreenContains("notes.txt"));
        EXPECT_TRUE(s.ScreenContains("alpha.lsp"));
        EXPECT_TRUE(s.ScreenContains("noext"));
    });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
}

TEST_F(FileDialogTest, TypeChosenFromTheListFiltersAndIsHandedBack) {
    Record rec("*.lsp", saveFlags);
    // Alt+T moves to the type list and Down selects its second entry. The filter takes effect at
    // once, without Enter.
    s.Key('T', KMOD_ALT);
    s.Key(VK_DOWN);
    s.Then([&] {
        EXPECT_TRUE(s.ScreenContains("Text file (*.txt)"));
        EXPECT_TRUE(s.ScreenContains("notes.txt"));
        EXPECT_FALSE(s.ScreenContains("alpha.lsp"));
        EXPECT_NE(FieldRow().find("*.txt"), std::string::npos);
    });
    s.Key('N', KMOD_ALT);
    // No extension is added from the chosen type, so this names a new file beside notes.txt and
    // raises no question about replacing it.
    s.Type("NOTES\n");
    ASSERT_TRUE(GetSaveFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "NOTES");
    EXPECT_EQ(rec.ofn.nFilterIndex, 2u);
    // A name without an extension puts the offset at the terminator.
    EXPECT_EQ(rec.ofn.nFileExtension, std::strlen(rec.file));
}

TEST_F(FileDialogTest, TypedDirectoryIsEnteredAndStaysCurrent) {
    Record rec("*.lsp");
    s.Type("SUB\n");
    s.Then([&] {
        EXPECT_TRUE(s.ScreenContains("inner.lsp"));
        EXPECT_FALSE(s.ScreenContains("alpha.lsp"));
        // After the directory change the field shows the pattern again, not the typed SUB.
        EXPECT_NE(FieldRow().find("*.lsp"), std::string::npos);
    });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    // Entering a directory changes the process's own current directory, and Esc does not undo it.
    EXPECT_EQ(Cwd(), dir / "sub");

    // The next dialog starts where the last one was left.
    Record next("*.lsp");
    s.Type("inner.lsp\n");
    ASSERT_TRUE(GetOpenFileName(&next.ofn));
    EXPECT_EQ(std::string(next.file), dir / "sub/inner.lsp");
}

TEST_F(FileDialogTest, AbsoluteDirectoryAndParentAreEntered) {
    Record rec("*.lsp");
    s.Type((dir / "sub") + "\n");
    s.Then([&] { EXPECT_TRUE(s.ScreenContains("inner.lsp")); });
    // Typed straight after the change into sub, so it is resolved from there and not from the
    // starting directory.
    s.Type("..\n");
    s.Then([&] { EXPECT_TRUE(s.ScreenContains("alpha.lsp")); });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(Cwd(), dir.Path());
}

TEST_F(FileDialogTest, DoubleClickInTheDirectoryListEntersIt) {
    auto spots = Locate({"[sub]", "[..]"});
    Record rec("*.lsp");
    ClickAt(spots["[sub]"], true);
    s.Then([&] { EXPECT_TRUE(s.ScreenContains("inner.lsp")); });
    // The cell was found in the first directory; [..] must stand at the same place in the list for
    // sub.
    ClickAt(spots["[..]"], true);
    s.Then([&] { EXPECT_TRUE(s.ScreenContains("alpha.lsp")); });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(Cwd(), dir.Path());
}

TEST_F(FileDialogTest, EnterInTheDirectoryListEntersTheSelectedOne) {
    auto spots = Locate({"[sub]"});
    Record rec("*.lsp");
    ClickAt(spots["[sub]"]);
    // The click only selects the entry and focuses the list. Enter must then open that directory,
    // not apply the *.lsp still in the field.
    s.Key(VK_RETURN);
    s.Then([&] { EXPECT_TRUE(s.ScreenContains("inner.lsp")); });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(Cwd(), dir / "sub");
}

TEST_F(FileDialogTest, TabAndShiftTabReachEveryControlAndAFocusedListShowsTheCursor) {
    // The focus starts in the file name field, and order names the control reached by each key
    // press. Six presses lead back to the field. The second case makes sure that an empty file
    // list is not skipped.
    const struct {
        const char* what;
        const char* pattern;
        UINT mods;  // Tab or Shift+Tab
        std::vector<int> order;
    } cases[] = {
        {"Tab, files listed", "*.lsp", 0, {FileListId, DirectoryListId, FileTypeComboId, IDOK, IDCANCEL, FileNameFieldId}},
        {"Tab, no file listed", "*.none", 0, {FileListId, DirectoryListId, FileTypeComboId, IDOK, IDCANCEL}},
        {"Shift+Tab", "*.lsp", KMOD_SHIFT, {IDCANCEL, IDOK, FileTypeComboId, DirectoryListId, FileListId, FileNameFieldId}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record rec(c.pattern);
        for (int id : c.order) {
            s.Key(VK_TAB, c.mods);
            // id is copied because the step runs only in GetOpenFileName, after this loop has
            // ended. The case itself may be held by reference, since the dialog runs within the
            // same pass of the outer loop.
            s.Then([&, id] {
                HWND ctl = GetDlgItem(GetActiveWindow(), id);
                EXPECT_EQ(GetFocus(), ctl) << id;
                if (id != FileListId && id != DirectoryListId) return;
                // The list shows that it has the keyboard: the cursor is inside it.
                RECT r;
                GetWindowRect(ctl, &r);
                int col = s.CaretCol(), row = s.CaretRow();
                // The cursor is given in cells and the window in pixels, 8 by 16 to a cell: column
                // 10, row 5 is tested as pixel 80, 80. The right and bottom edges lie outside.
                EXPECT_TRUE(col * 8 >= r.left && col * 8 < r.right && row * 16 >= r.top && row * 16 < r.bottom)
                    << id << " cursor at " << col << "," << row;
            });
        }
        s.Key(VK_ESCAPE);
        EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    }
}

TEST_F(FileDialogTest, FileChosenInTheListGoesIntoTheField) {
    auto spots = Locate({"Beta.LSP"});
    Record rec("*.lsp");
    // A single click only copies the name into the field; the dialog stays open until Enter.
    ClickAt(spots["Beta.LSP"]);
    s.Then([&] { EXPECT_NE(FieldRow().find("Beta.LSP"), std::string::npos); });
    s.Key(VK_RETURN);
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "Beta.LSP");
}

TEST_F(FileDialogTest, DoubleClickOnAFileTakesIt) {
    auto spots = Locate({"alpha.lsp"});
    Record rec("*.lsp");
    ClickAt(spots["alpha.lsp"], true);
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "alpha.lsp");
}

TEST_F(FileDialogTest, MissingDirectoryIsRefusedAndTheDialogStays) {
    Record rec("*.lsp");
    // Queued ahead, because the refusal opens a message box in the middle of the typed input.
    Answer(IDOK);
    s.Type("nodir/new.lsp\n");
    s.Then([&] {
        // A failed ASSERT leaves only this lambda, but that is enough to keep the index below from
        // reading an empty log.
        ASSERT_EQ(MessageBoxLog().size(), 1u);
        const MessageBoxRecord& box = MessageBoxLog()[0];
        EXPECT_NE(box.text.find(dir / "nodir"), std::string::npos);
        EXPECT_EQ(box.caption, "Load from File");
        // The mask keeps only the icon bits of the style, so the buttons are not tested here.
        EXPECT_EQ(box.style & 0xF0, static_cast<UINT>(MB_ICONSTOP));
        EXPECT_TRUE(s.ScreenContains("List Files of Type:"));
    });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    // Neither the refusal nor the Esc after it touched the buffer.
    EXPECT_STREQ(rec.file, "*.lsp");
}

TEST_F(FileDialogTest, MissingFileIsAcceptedUnlessItMustExist) {
    Record open("*.lsp");
    s.Type("new.lsp\n");
    ASSERT_TRUE(GetOpenFileName(&open.ofn));
    EXPECT_EQ(std::string(open.file), dir / "new.lsp");

    // The first dialog raised no message box, so the single one counted below belongs to this
    // stricter record.
    Record strict("*.lsp", openFlags | OFN_FILEMUSTEXIST);
    Answer(IDOK);
    s.Type("new.lsp\n");
    s.Then([&] { EXPECT_EQ(MessageBoxLog().size(), 1u); });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&strict.ofn));
}

TEST_F(FileDialogTest, ReplacingAnExistingFileIsAskedFirst) {
    Record rec("", saveFlags);
    rec.ofn.lpstrTitle = "Save to File";
    Answer(IDNO);
    s.Type("ALPHA.LSP\n");
    s.Then([&] {
        ASSERT_EQ(MessageBoxLog().size(), 1u);
        // The question names the file as spelled on disk, although ALPHA.LSP was typed.
        EXPECT_EQ(MessageBoxLog()[0].text, (dir / "alpha.lsp") + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(MessageBoxLog()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(MessageBoxLog()[0].caption, "Save to File");
        EXPECT_TRUE(s.ScreenContains("Save to File"));
        // Queued only now, after the No has been used. The Enter below sends the same field text
        // again, and this Yes lets it through.
        QueueScriptedAnswer("MessageBox", ScriptedAnswer{IDYES, "", 0, {}});
    });
    s.Key(VK_RETURN);
    ASSERT_TRUE(GetSaveFileName(&rec.ofn));
    EXPECT_EQ(MessageBoxLog().size(), 2u);
    EXPECT_EQ(std::string(rec.file), dir / "alpha.lsp");
}

TEST_F(FileDialogTest, NewFileIsSavedWithoutAQuestion) {
    Record rec("", saveFlags);
    s.Type("fresh.lsp\n");
    ASSERT_TRUE(GetSaveFileName(&rec.ofn));
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(std::string(rec.file), dir / "fresh.lsp");
}

TEST_F(FileDialogTest, PathLongerThanTheBufferIsRefusedNeverCut) {
    // A name that makes the path 127 characters is one too many; 126 fit.
    size_t room = 126 - (dir.Path().size() + 1);
    std::string fits(room, 'f');
    std::string tooLong(room + 1, 'f');
    Record rec("*.lsp", saveFlags);
    Answer(IDOK);
    s.Type(tooLong + "\n");
    s.Then([&] {
        ASSERT_EQ(MessageBoxLog().size(), 1u);
        // The message gives the longest path allowed, which is nMaxFile less the terminator.
        EXPECT_NE(MessageBoxLog()[0].text.find("126"), std::string::npos);
        EXPECT_STREQ(rec.file, "*.lsp");
    });
    // The refused text stays in the field, selected whole.
    s.Key(VK_END);
    // End has to come first, because Backspace on the selected text would erase the whole name.
    // This way one letter goes and the path is exactly 126 characters.
    s.Key(VK_BACK);
    s.Key(VK_RETURN);
    ASSERT_TRUE(GetSaveFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / fits);
    EXPECT_EQ(std::strlen(rec.file), 126u);
    EXPECT_TRUE(rec.GuardsIntact());
}

TEST_F(FileDialogTest, DevicesAndFifosAreRefusedAsFiles) {
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    Record rec("*.*");
    // One answer for each of the two refusals.
    Answer(IDOK);
    Answer(IDOK);
    s.Type("pipe\n");
    s.Type("/dev/null\n");
    s.Then([&] { EXPECT_EQ(MessageBoxLog().size(), 2u); });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
}

TEST_F(FileDialogTest, FileVanishedAfterListingIsNoLongerListed) {
    auto spots = Locate({"alpha.lsp"});
    Record rec("*.lsp", openFlags | OFN_FILEMUSTEXIST);
    Answer(IDOK);
    // Puts alpha.lsp into the field while the file still exists.
    ClickAt(spots["alpha.lsp"]);
    s.Then([&] {
        EXPECT_EQ(Items(FileListId), (std::vector<std::string>{"alpha.lsp", "Beta.LSP"}));
        // Removed while the dialog is open, so the list on screen is out of date when Enter is
        // pressed.
        std::filesystem::remove(dir / "alpha.lsp");
    });
    s.Key(VK_RETURN);
    s.Then([&] {
        ASSERT_EQ(MessageBoxLog().size(), 1u);
        EXPECT_NE(MessageBoxLog()[0].text.find(dir / "alpha.lsp"), std::string::npos);
        // The refusal also reads the directory again, so the vanished name is gone from the list.
        EXPECT_EQ(Items(FileListId), (std::vector<std::string>{"Beta.LSP"}));
    });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
}

TEST_F(FileDialogTest, AwkwardNamesShowSafelyAndCanBeChosen) {
    dir.File("my file.lsp");
    dir.File("quo\"te.lsp");
    dir.File("new\nline.lsp");
    dir.File("bad\xff.lsp");
    // The names with a newline and an invalid byte are located by their plain letters, so the test
    // does not depend on how the odd bytes are drawn.
    auto spots = Locate({"my file.lsp", "quo\"te.lsp", "line.lsp", "bad"});
    Record rec("*.lsp");
    ClickAt(spots["line.lsp"], true);
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    // What comes back is the name's real bytes, newline included, not the text shown in the list.
    EXPECT_EQ(std::string(rec.file), dir / "new\nline.lsp");

    Record odd("*.lsp");
    // Taking a file changed neither the directory nor its contents, so the cells found above still
    // hold.
    ClickAt(spots["bad"], true);
    ASSERT_TRUE(GetOpenFileName(&odd.ofn));
    EXPECT_EQ(std::string(odd.file), dir / "bad\xff.lsp");

    Record other("*.lsp");
    ClickAt(spots["my file.lsp"], true);
    ASSERT_TRUE(GetOpenFileName(&other.ofn));
    EXPECT_EQ(std::string(other.file), dir / "my file.lsp");
}

TEST_F(FileDialogTest, InitialDirectoryAndOutOfRangeTypeIndex) {
    // There are three types, so index 9 falls back to the first, and 1 is handed back at the end.
    Record rec("", openFlags, 9);
    // A relative initial directory is taken from the current one.
    rec.ofn.lpstrInitialDir = "sub";
    s.Then([&] {
        EXPECT_TRUE(s.ScreenContains("inner.lsp"));
        EXPECT_TRUE(s.ScreenContains("Lisp source (*.lsp)"));
    });
    s.Type("inner.lsp\n");
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "sub/inner.lsp");
    EXPECT_EQ(rec.ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, CentredOverTheScreenWithoutOwner) {
    Record rec("*.lsp");
    s.Then([&] {
        HWND dlg = GetActiveWindow();
        ASSERT_TRUE(IsWindow(dlg));
        RECT rc;
        GetWindowRect(dlg, &rc);
        int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
        // One cell of slack each way for the centre. The 100 and 30 repeat the size given to the
        // session and must change with it.
        int cellWidth = screenWidth / 100, cellHeight = screenHeight / 30;
        EXPECT_LE(std::abs((rc.left + rc.right) / 2 - screenWidth / 2), cellWidth);
        EXPECT_LE(std::abs((rc.top + rc.bottom) / 2 - screenHeight / 2), cellHeight);
        // The other tests rely on this when they type without clicking first.
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, FileNameFieldId));
    });
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
}

// ---------------------------------------------------------------- scripted answers

TEST_F(FileDialogTest, ScriptedNameGoesTheWayOfOk) {
    Record rec("*.lsp");
    // The text is resolved as if typed, so case is corrected and the title filled in. Index 0
    // chooses no type and leaves the record's 1.
    QueueScriptedAnswer("GetOpenFileName", ScriptedAnswer{TRUE, "Sub/INNER.lsp", 0, {}});
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "sub/inner.lsp");
    EXPECT_STREQ(rec.fileTitle, "inner.lsp");
    EXPECT_EQ(rec.ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, ScriptedTypeIndexIsHandedBack) {
    Record rec("", saveFlags);
    QueueScriptedAnswer("GetSaveFileName", ScriptedAnswer{TRUE, "NOTES", 2, {}});
    ASSERT_TRUE(GetSaveFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "NOTES");
    EXPECT_EQ(rec.ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, ScriptedCancelReturnsFalse) {
    Record rec("*.lsp");
    // FALSE cancels, even though the text names an existing file.
    QueueScriptedAnswer("GetOpenFileName", ScriptedAnswer{FALSE, "alpha.lsp", 0, {}});
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    EXPECT_STREQ(rec.file, "*.lsp");
}

TEST_F(FileDialogTest, ScriptedReplaceRefusedKeepsTheDialogForTheNextAnswer) {
    Record rec("", saveFlags);
    // The first name exists, so it meets the No queued below and the dialog goes on to the second.
    // Answers are queued by function name, so the message box's No cannot be taken for a file
    // name.
    QueueScriptedAnswer("GetSaveFileName", ScriptedAnswer{TRUE, "alpha.lsp", 0, {}});
    QueueScriptedAnswer("GetSaveFileName", ScriptedAnswer{TRUE, "other.lsp", 0, {}});
    Answer(IDNO);
    ASSERT_TRUE(GetSaveFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "other.lsp");
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].answer, IDNO);

    // With no answer left, a dialog kept open counts as cancelled.
    Record again("", saveFlags);
    QueueScriptedAnswer("GetSaveFileName", ScriptedAnswer{TRUE, "alpha.lsp", 0, {}});
    Answer(IDNO);
    EXPECT_FALSE(GetSaveFileName(&again.ofn));
    EXPECT_EQ(again.file[0], '\0');
}

TEST_F(FileDialogTest, ScriptedTooLongPathIsRefusedWithAMessage) {
    Record rec("", saveFlags);
    // 130 characters are over the limit of 126 whatever the directory. No second answer follows,
    // so after the refusal the dialog ends as cancelled.
    QueueScriptedAnswer("GetSaveFileName", ScriptedAnswer{TRUE, std::string(130, 'x'), 0, {}});
    Answer(IDOK);
    EXPECT_FALSE(GetSaveFileName(&rec.ofn));
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].style & 0xF0, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_TRUE(rec.GuardsIntact());
    EXPECT_EQ(rec.file[0], '\0');
}

TEST_F(FileDialogTest, ScriptedDirectoryChangeStays) {
    Record rec("*.lsp");
    // Naming a directory enters it without ending the call; the next answer is then resolved
    // inside sub.
    QueueScriptedAnswer("GetOpenFileName", ScriptedAnswer{TRUE, "sub", 0, {}});
    QueueScriptedAnswer("GetOpenFileName", ScriptedAnswer{TRUE, "inner.lsp", 0, {}});
    ASSERT_TRUE(GetOpenFileName(&rec.ofn));
    EXPECT_EQ(std::string(rec.file), dir / "sub/inner.lsp");
    EXPECT_EQ(Cwd(), dir / "sub");
}

TEST_F(FileDialogTest, BadRecordsReturnFalse) {
    Record rec("*.lsp");
    // Nothing is queued that could close a dialog, so each of these calls has to fail before one
    // opens.
    rec.ofn.lStructSize = 0;
    EXPECT_FALSE(GetOpenFileName(&rec.ofn));
    EXPECT_FALSE(GetOpenFileName(nullptr));
    Record noBuffer("*.lsp");
    noBuffer.ofn.lpstrFile = nullptr;
    EXPECT_FALSE(GetSaveFileName(&noBuffer.ofn));
}

}  // namespace
}  // namespace platform
