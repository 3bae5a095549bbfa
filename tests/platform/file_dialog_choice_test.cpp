/*
 * Checks how a typed name becomes an outcome (do nothing, refilter, change directory, accept a
 * path or refuse with a message) and how an accepted path gets into the caller's record. The
 * fixture builds a small directory on disk, and Choose packs a text and its flags into a TypedName
 * for ChooseTypedName, so the outcome depends on what exists there. Storing is a separate step:
 * StoreChosenPath takes a finished path and is tested without files.
 */
#include "platform/dialogs/file_dialog_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/dialogs/file_dialog_path.h"
#include "tests/platform/file_dialog_test_dir.h"

namespace platform {
namespace {

// Neither set holds OFN_FILEMUSTEXIST, so a name that is not on disk is accepted unless a test
// passes that flag itself.
const DWORD OpenFlags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
const DWORD SaveFlags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

class FileDialogChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.File("a.lsp");
        dir.File("my file.lsp");
        // A newline, an invalid UTF-8 byte and a lone star are all legal in names on disk and must
        // come through unchanged.
        dir.File("line\nbreak");
        dir.File("bad\xff.lsp");
        dir.File("*");
        dir.Dir("sub");
        dir.File("sub/b.txt");
        // Gives a name that exists but is neither a file nor a directory.
        mkfifo((dir / "pipe").c_str(), 0600);
    }
    // Relative names are resolved against currentDir, here the test directory. The title fields
    // keep their defaults, so a refusal for length can come only from maxFile.
    Choice Choose(const std::string& text, DWORD flags = OpenFlags, bool save = false,
                  DWORD maxFile = 4096) {
        TypedName typed;
        typed.currentDir = dir.Path();
        typed.text = text;
        typed.flags = flags;
        typed.save = save;
        typed.maxFile = maxFile;
        return ChooseTypedName(typed);
    }
    FileDialogTestDir dir;
};

TEST_F(FileDialogChoiceTest, EmptyFieldDoesNothing) {
    EXPECT_EQ(Choose("").kind, ChoiceKind::Nothing);
}

TEST_F(FileDialogChoiceTest, WildcardsRefilterInTheirDirectory) {
    // The last part is the pattern and the rest names the directory, found without regard to case:
    // SUB/a?.* shows sub with a?.*. A semicolon list stays in one piece.
    const struct {
        const char* text;
        std::string directory;
        const char* pattern;
    } cases[] = {
        {"*.txt", dir.Path(), "*.txt"},
        {"sub/*.lsp", dir / "sub", "*.lsp"},
        {"SUB/a?.*", dir / "sub", "a?.*"},
        {"../*.*", DirectoryPart(dir.Path()), "*.*"},
        {"*.lsp;*.txt", dir.Path(), "*.lsp;*.txt"},
    };
    for (const auto& c : cases) {
        Choice choice = Choose(c.text);
        EXPECT_EQ(choice.kind, ChoiceKind::Refilter) << c.text;
        EXPECT_EQ(choice.directory, c.directory) << c.text;
        EXPECT_EQ(choice.pattern, c.pattern) << c.text;
    }
    EXPECT_EQ(Choose("nodir/*.lsp").kind, ChoiceKind::Refuse);
}

TEST_F(FileDialogChoiceTest, DirectoryNamesChangeDirectory) {
    // Dots are resolved, so sub/.. leads back to the test directory, and SUB comes back in its
    // spelling on disk.
    const std::pair<const char*, std::string> cases[] = {
        {"sub", dir / "sub"},
        {"SUB", dir / "sub"},
        {"sub/", dir / "sub"},
        {"sub/..", dir.Path()},
        {".", dir.Path()},
        {"..", DirectoryPart(dir.Path())},
        {"/", "/"},
    };
    for (const auto& [text, target] : cases) {
        Choice choice = Choose(text);
        EXPECT_EQ(choice.kind, ChoiceKind::ChangeDir) << text;
        EXPECT_EQ(choice.directory, target) << text;
    }
    // An absolute path replaces currentDir instead of being joined to it.
    Choice absolute = Choose(dir / "sub");
    EXPECT_EQ(absolute.kind, ChoiceKind::ChangeDir);
    EXPECT_EQ(absolute.directory, dir / "sub");
}

TEST_F(FileDialogChoiceTest, NamesBecomeFullPathsSpelledAsOnDisk) {
    // Parts that exist take their spelling from disk, so Sub/B.TXT gives sub/b.txt. A part that
    // does not exist keeps the typed letters, as new.lsp does.
    const std::pair<std::string, std::string> cases[] = {
        {"a.lsp", dir / "a.lsp"},
        {"A.LSP", dir / "a.lsp"},
        {"new.lsp", dir / "new.lsp"},
        {"./sub/../new.lsp", dir / "new.lsp"},
        {"Sub/B.TXT", dir / "sub/b.txt"},
        {dir / "sub/b.txt", dir / "sub/b.txt"},
        {"my file.lsp", dir / "my file.lsp"},
        {"line\nbreak", dir / "line\nbreak"},
        {"bad\xff.lsp", dir / "bad\xff.lsp"},
        {"*", dir / "*"},  // an existing name is never a pattern
    };
    for (const auto& [text, path] : cases) {
        Choice choice = Choose(text);
        EXPECT_EQ(choice.kind, ChoiceKind::Accept) << text;
        EXPECT_EQ(choice.path, path) << text;
        EXPECT_FALSE(choice.askOverwrite) << text;
    }
}

TEST_F(FileDialogChoiceTest, MissingDirectoryRefusedOnlyWhenThePathMustExist) {
    Choice refused = Choose("nodir/x.lsp");
    EXPECT_EQ(refused.kind, ChoiceKind::Refuse);
    EXPECT_NE(refused.message.find(dir / "nodir"), std::string::npos);
    // OFN_FILEMUSTEXIST alone is enough to refuse a missing directory.
    EXPECT_EQ(Choose("nodir/x.lsp", OFN_FILEMUSTEXIST).kind, ChoiceKind::Refuse);
    // a.lsp exists, but as a file it cannot serve as the directory part.
    EXPECT_EQ(Choose("a.lsp/x.lsp").kind, ChoiceKind::Refuse);
    EXPECT_EQ(Choose("nodir/").kind, ChoiceKind::Refuse);
    Choice free = Choose("nodir/x.lsp", 0);
    EXPECT_EQ(free.kind, ChoiceKind::Accept);
    EXPECT_EQ(free.path, dir / "nodir/x.lsp");
}

TEST_F(FileDialogChoiceTest, MissingFileRefusedWhenTheFileMustExist) {
    EXPECT_EQ(Choose("new.lsp", OFN_FILEMUSTEXIST).kind, ChoiceKind::Refuse);
    // The file is looked for without regard to case, so A.LSP counts as the existing a.lsp.
    EXPECT_EQ(Choose("A.LSP", OFN_FILEMUSTEXIST).kind, ChoiceKind::Accept);
}

TEST_F(FileDialogChoiceTest, DevicesAndFifosAreNotFiles) {
    EXPECT_EQ(Choose("pipe").kind, ChoiceKind::Refuse);
    EXPECT_EQ(Choose("/dev/null").kind, ChoiceKind::Refuse);
    EXPECT_EQ(Choose("pipe", SaveFlags, true).kind, ChoiceKind::Refuse);
}

TEST_F(FileDialogChoiceTest, SaveAsksBeforeReplacingAnExistingFileOfAnyCase) {
    // The question needs an existing file, OFN_OVERWRITEPROMPT and a save together; each of the
    // last three lines takes one of them away.
    EXPECT_TRUE(Choose("a.lsp", SaveFlags, true).askOverwrite);
    EXPECT_TRUE(Choose("A.LSP", SaveFlags, true).askOverwrite);
    EXPECT_FALSE(Choose("new.lsp", SaveFlags, true).askOverwrite);
    EXPECT_FALSE(Choose("a.lsp", OpenFlags, true).askOverwrite);
    EXPECT_FALSE(Choose("a.lsp", SaveFlags, false).askOverwrite);
}

TEST_F(FileDialogChoiceTest, PathMustFitWithItsTerminator) {
    // maxFile counts the terminating zero. A path of n characters needs n + 1, so with maxFile
    // equal to n the message names n - 1 as the most that fits.
    size_t length = (dir / "a.lsp").size();
    EXPECT_EQ(Choose("a.lsp", OpenFlags, false, length + 1).kind, ChoiceKind::Accept);
    Choice tooLong = Choose("a.lsp", OpenFlags, false, length);
    EXPECT_EQ(tooLong.kind, ChoiceKind::Refuse);
    EXPECT_NE(tooLong.message.find("at most " + std::to_string(length - 1)), std::string::npos);
    EXPECT_EQ(Choose(std::string(300, 'n'), OpenFlags, false, 127).kind, ChoiceKind::Refuse);
}

TEST_F(FileDialogChoiceTest, NameMustFitTheTitleBufferWhenOneIsGiven) {
    TypedName typed;
    typed.currentDir = dir.Path();
    typed.text = "a.lsp";
    typed.maxFile = 4096;
    typed.wantsTitle = true;
    // a.lsp is 5 characters and its terminator makes 6, so 6 just fits and 5 does not. Without
    // wantsTitle the same 5 is ignored.
    typed.maxFileTitle = 6;
    EXPECT_EQ(ChooseTypedName(typed).kind, ChoiceKind::Accept);
    typed.maxFileTitle = 5;
    EXPECT_EQ(ChooseTypedName(typed).kind, ChoiceKind::Refuse);
    typed.wantsTitle = false;
    EXPECT_EQ(ChooseTypedName(typed).kind, ChoiceKind::Accept);
}

TEST(FileDialogStore, WritesWithinTheBufferAndSetsOffsets) {
    char file[128];
    char title[128];
    std::memset(file, 'X', sizeof file);
    std::memset(title, 'X', sizeof title);
    OPENFILENAME ofn{};
    ofn.lpstrFile = file;
    // One less than the array, so byte 127 keeps its X unless the write goes too far.
    ofn.nMaxFile = 127;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = 127;

    std::string longest = "/d/" + std::string(119, 'n') + ".ext";  // 126 characters
    ASSERT_EQ(longest.size(), 126u);
    ASSERT_TRUE(StoreChosenPath(&ofn, longest));
    EXPECT_EQ(std::string(file), longest);
    EXPECT_EQ(file[127], 'X');
    EXPECT_EQ(std::string(title), longest.substr(3));
    EXPECT_EQ(ofn.nFileOffset, 3);
    // The name starts at 3 and has 119 letters, so the dot is at 122 and the extension at 123.
    EXPECT_EQ(ofn.nFileExtension, 123);

    std::memset(file, 'X', sizeof file);
    // One character more no longer fits. The path is refused before anything is written, hence the
    // untouched X.
    EXPECT_FALSE(StoreChosenPath(&ofn, longest + "x"));
    EXPECT_EQ(file[0], 'X');

    ASSERT_TRUE(StoreChosenPath(&ofn, "/d/noext"));
    // Without an extension the offset is that of the terminator, here the length 8.
    EXPECT_EQ(ofn.nFileExtension, 8);
    // With no title buffer the path is still stored, and title keeps the noext of the call before.
    ofn.lpstrFileTitle = nullptr;
    ASSERT_TRUE(StoreChosenPath(&ofn, "/d/e.lsp"));
    EXPECT_EQ(std::string(file), "/d/e.lsp");
    EXPECT_EQ(std::string(title), "noext");
}

}  // namespace
}  // namespace platform
