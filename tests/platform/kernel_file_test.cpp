/*
 * Exercises the file calls from OpenFile to _lclose on real files in temporary directories. A
 * handle opened to write and create holds the new text back until _lclose puts it in place, so a
 * failed or abandoned save leaves the old file whole. Files with hard links, or in directories
 * that take no new files, are written in place instead. Most tests go through Save and Load and
 * then look at bytes, names, modes and inodes directly. Cases that need an ordinary user or a file
 * size limit run in a child, whose report is empty when all went well.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/core/scripted.h"
#include "platform/kernel/file_io.h"
#include "tests/platform/kernel_test_files.h"

namespace {

using kerneltest::ChildOptions;
using kerneltest::Exists;
using kerneltest::InodeOf;
using kerneltest::ModeOf;
using kerneltest::Problems;
using kerneltest::ReadBytes;
using kerneltest::RunInChild;
using kerneltest::TempDir;
using kerneltest::WriteBytes;

// The styles the program opens files with.
constexpr UINT readStyle = OF_READ | OF_CANCEL | OF_PROMPT;
// OF_CREATE is what selects the save that replaces the file at close; OF_WRITE alone changes an
// existing file directly.
constexpr UINT writeStyle = OF_WRITE | OF_CREATE | OF_CANCEL | OF_PROMPT;

// The calls return an unsigned count, so -1 arrives as the largest UINT. Zero is not a failure but
// the end of the file.
const UINT failed = static_cast<UINT>(-1);

// Writes text through OpenFile in pieces of at most piece bytes; true when
// every write and the close succeeded.
bool Save(const std::string& path, const std::string& text, size_t piece = 1 << 20) {
    OFSTRUCT of;
    HFILE h = OpenFile(path.c_str(), &of, writeStyle);
    if (h == HFILE_ERROR) return false;
    bool ok = true;
    // An empty text makes no write at all, so opening and closing alone must produce the empty
    // file. Otherwise the last piece is what remains: 32750 bytes in pieces of 1000 make 32 full
    // writes and one of 750.
    for (size_t at = 0; at < text.size(); at += piece) {
        UINT count = static_cast<UINT>(std::min(piece, text.size() - at));
        if (_lwrite(h, text.data() + at, count) != count) ok = false;
    }
    // The close comes first in the condition so that it also runs after a failed write; with ok in
    // front, the handle would stay open. Its result counts because a save can still fail at this
    // point.
    return _lclose(h) == 0 && ok;
}

std::string Load(const std::string& path) {
    OFSTRUCT of;
    HFILE h = OpenFile(path.c_str(), &of, OF_READ);
    if (h == HFILE_ERROR) return "<cannot open>";
    // The buffer is larger than any text used here, so one read must bring everything and the next
    // must find the end.
    std::string text(70000, '\0');
    UINT n = _lread(h, text.data(), static_cast<UINT>(text.size()));
    EXPECT_EQ(_lread(h, text.data(), 10), 0u);  // at the end
    EXPECT_EQ(_lclose(h), 0);
    if (n == failed) return "<cannot read>";
    text.resize(n);
    return text;
}

std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

TEST(OpenFile, SavedBytesReadBackUnchanged) {
    struct Case {
        const char* what;
        std::string text;
        size_t piece;
    };
    std::string big;
    // The alphabet repeats every 26 bytes, which does not divide the piece size of 1000, so
    // neighbouring pieces start at different letters and a lost or swapped one shows.
    for (int i = 0; i < 32750; ++i) big += static_cast<char>('a' + i % 26);
    const std::vector<Case> cases = {
        {"empty", "", 1 << 20},
        {"CR LF and lone LF", "(defun f ()\r\n  1)\n\r\n", 1 << 20},
        {"every byte value", AllBytes(), 1 << 20},
        {"32750 bytes in small pieces", big, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string file = dir / "f.lsp";
        ASSERT_TRUE(Save(file, c.text, c.piece));
        EXPECT_EQ(ReadBytes(file), c.text);
        EXPECT_EQ(Load(file), c.text);
        // One name in the directory means that the save left no working file behind.
        EXPECT_EQ(dir.Names(), std::set<std::string>{"f.lsp"});
    }
}

TEST(OpenFile, ReadStopsAtCountOrEnd) {
    TempDir dir;
    WriteBytes(dir / "f", "0123456789");
    OFSTRUCT of;
    HFILE h = OpenFile((dir / "f").c_str(), &of, readStyle);
    ASSERT_NE(h, HFILE_ERROR);
    char buffer[32] = {};
    EXPECT_EQ(_lread(h, buffer, 4), 4u);
    // A count of zero returns 0 without moving the position, so the next read starts at "4" and
    // returns the 6 bytes left of 10, though 20 were asked for.
    EXPECT_EQ(_lread(h, buffer + 4, 0), 0u);
    EXPECT_EQ(_lread(h, buffer + 4, 20), 6u);
    EXPECT_STREQ(buffer, "0123456789");
    EXPECT_EQ(_lclose(h), 0);
}

TEST(OpenFile, RecordHoldsTheFullPathCutSafely) {
    TempDir dir;
    WriteBytes(dir / "f.lsp", "x");
    char oldDir[4096];
    ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    OFSTRUCT of;
    // The filler makes sure that the fields checked below were written by OpenFile and were not
    // zero by chance.
    std::memset(&of, 0x55, sizeof of);
    HFILE h = OpenFile("f.lsp", &of, readStyle);
    // The working directory belongs to the whole process, so it is put back before the handle is
    // checked; a failed check would otherwise leave later tests in a directory that is about to
    // go.
    ASSERT_EQ(chdir(oldDir), 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(of.nErrCode, 0);
    char real[4096];
    // The temporary directory may itself be reached through a symbolic link, so the path is
    // accepted either as given or resolved.
    ASSERT_NE(realpath(dir.path.c_str(), real), nullptr);
    EXPECT_TRUE(std::string(of.szPathName) == dir / "f.lsp" || std::string(of.szPathName) == std::string(real) + "/f.lsp")
        << of.szPathName;

    // A path longer than the record is cut, never inside a character.
    std::string name = "a";
    for (int i = 0; i < 80; ++i) name += "\xc3\xa9";  // é
    std::string full = dir / name;
    WriteBytes(full, "x");
    h = OpenFile(full.c_str(), &of, readStyle);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    size_t length = strnlen(of.szPathName, OFS_MAXPATHNAME);
    ASSERT_LT(length, static_cast<size_t>(OFS_MAXPATHNAME));
    // The terminator takes one byte, and leaving out a character that does not fit can cost up to
    // three more, as UTF-8 uses at most four bytes for one. A shorter result would mean that too
    // much was cut.
    EXPECT_GE(length, static_cast<size_t>(OFS_MAXPATHNAME) - 4);
    EXPECT_EQ(full.compare(0, length, of.szPathName), 0);
    // Bytes inside a UTF-8 character have 10 as their top bits. The first byte dropped must not be
    // one: for é, stored as C3 A9, a cut before A9 gives A9 & C0 = 80 and fails, while one before
    // C3 gives C0 and passes.
    EXPECT_NE(static_cast<unsigned char>(full[length]) & 0xC0, 0x80);
}

TEST(OpenFile, FailureCodesWithoutPrompt) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string path;
        UINT style;
        WORD code;
    };
    mkdir((dir / "sub").c_str(), 0755);
    // The codes are those of DOS: 2 for file not found, 3 for path not found, 5 for access denied.
    // A missing last part gives 2 and a missing directory before it gives 3, whether reading or
    // creating.
    const std::vector<Case> cases = {
        {"missing file", dir / "none.lsp", OF_READ, 2},
        {"missing directory", dir / "no/none.lsp", OF_READ, 3},
        {"create in a missing directory", dir / "no/new.lsp", OF_WRITE | OF_CREATE, 3},
        {"directory read", dir / "sub", OF_READ, 5},
        {"directory written", dir / "sub", OF_WRITE | OF_CREATE, 5},
        {"empty name", "", OF_READ, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OFSTRUCT of;
        EXPECT_EQ(OpenFile(c.path.c_str(), &of, c.style), HFILE_ERROR);
        EXPECT_EQ(of.nErrCode, c.code);
    }
    // None of the styles above has OF_PROMPT, so the failures are reported only through the result
    // and nErrCode.
    EXPECT_TRUE(platform::MessageBoxLog().empty());
    EXPECT_EQ(dir.Names(), std::set<std::string>{"sub"});
}

TEST(OpenFile, OnlyRegularFilesOpenAndNothingWaits) {
    TempDir dir;
    std::string fifo = dir / "fifo";
    // Opening a FIFO normally waits until its other end is opened, so a plain open would hang the
    // test here and not just fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    std::string socketPath = dir / "sock";
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket's name in the directory, which gives the loop a socket to try as
    // a file.
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const std::string& path : {dir.path, fifo, socketPath, std::string("/dev/null"), std::string("/dev/zero")}) {
        for (UINT style : {readStyle, writeStyle, UINT(OF_WRITE), UINT(OF_READWRITE)}) {
            SCOPED_TRACE(path + " style " + std::to_string(style));
            OFSTRUCT of;
            EXPECT_EQ(OpenFile(path.c_str(), &of, style), HFILE_ERROR);
        }
    }
    close(s);
    // Both are still there, so the saving style did not replace them with regular files either.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"fifo", "sock"}));
}

TEST(OpenFile, NamesIgnoreLetterCaseWhenTheExactNameIsAbsent) {
    TempDir dir;
    WriteBytes(dir / "foo.lsp", "lower");
    EXPECT_EQ(Load(dir / "FOO.LSP"), "lower");
    // The save finds foo.lsp under the other spelling and replaces it there; a second file called
    // foo.LSP would show in the list of names.
    ASSERT_TRUE(Save(dir / "foo.LSP", "replaced"));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"foo.lsp"});
    EXPECT_EQ(ReadBytes(dir / "foo.lsp"), "replaced");
    // The exact name wins where it exists.
    WriteBytes(dir / "FOO.LSP", "upper");
    EXPECT_EQ(Load(dir / "FOO.LSP"), "upper");
    EXPECT_EQ(Load(dir / "foo.lsp"), "replaced");
    // Only the last part of a path is matched that way.
    mkdir((dir / "sub").c_str(), 0755);
    WriteBytes(dir / "sub/g.lsp", "g");
    EXPECT_EQ(Load(dir / "sub/G.LSP"), "g");
    OFSTRUCT of;
    EXPECT_EQ(OpenFile((dir / "SUB/g.lsp").c_str(), &of, OF_READ), HFILE_ERROR);
}

TEST(OpenFile, SaveKeepsTheOldFileUntilClose) {
    TempDir dir;
    std::string file = dir / "f.lsp";
    WriteBytes(file, "old text");
    OFSTRUCT of;
    HFILE h = OpenFile(file.c_str(), &of, writeStyle);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "new", 3), 3u);
    // The write was accepted but is not yet visible under the file's name; that happens at
    // _lclose.
    EXPECT_EQ(ReadBytes(file), "old text");
    EXPECT_EQ(_lread(h, nullptr, 0), failed);  // a save handle is not read
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(ReadBytes(file), "new");

    // A save never closed is dropped with the old file whole.
    h = OpenFile(file.c_str(), &of, writeStyle);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "lost", 4), 4u);
    // Closing everything at once does not finish a pending save: "lost" is thrown away with its
    // working file, and the handle is no longer valid afterwards.
    platform::CloseAllFiles();
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"f.lsp"});
    EXPECT_EQ(_lclose(h), HFILE_ERROR);
}

TEST(OpenFile, SaveKeepsPermissionBitsAndNewFilesFollowTheUmask) {
    TempDir dir;
    std::string file = dir / "f.lsp";
    WriteBytes(file, "old");
    for (mode_t bits : {0600u, 0640u, 0755u, 0604u}) {
        SCOPED_TRACE(bits);
        // The replacement has to take over these bits explicitly, as a new file would get its mode
        // from the umask: 0600 must not become wider, nor 0755 lose its execute bits.
        chmod(file.c_str(), bits);
        ASSERT_TRUE(Save(file, "new"));
        EXPECT_EQ(ModeOf(file), bits);
    }
    // A new file asks for 0666, and the mask 027 takes away the group's write bit and all bits of
    // others: 0640. The mask belongs to the process, so the save is checked with EXPECT and the
    // old mask is restored whatever the result.
    mode_t old = umask(027);
    EXPECT_TRUE(Save(dir / "new.lsp", "x"));
    umask(old);
    EXPECT_EQ(ModeOf(dir / "new.lsp"), 0640u);
}

TEST(OpenFile, SaveThroughASymbolicLinkWritesItsTarget) {
    TempDir dir;
    mkdir((dir / "real").c_str(), 0755);
    WriteBytes(dir / "real/f.lsp", "old");
    // The link's text is relative to the directory that holds the link, not to the working
    // directory, so the save has to resolve it from there.
    ASSERT_EQ(symlink("real/f.lsp", (dir / "link.lsp").c_str()), 0);
    ASSERT_EQ(symlink((dir / "real/new.lsp").c_str(), (dir / "dangling.lsp").c_str()), 0);
    // The link names itself and never reaches a file, so the save must give up and leave the link
    // alone.
    ASSERT_EQ(symlink("loop.lsp", (dir / "loop.lsp").c_str()), 0);
    ASSERT_TRUE(Save(dir / "link.lsp", "new"));
    ASSERT_TRUE(Save(dir / "dangling.lsp", "made"));
    EXPECT_FALSE(Save(dir / "loop.lsp", "never"));
    struct stat st;
    // lstat looks at the link itself. Had the save replaced the name it was given, a regular file
    // would be here and real/f.lsp would still hold the old text.
    ASSERT_EQ(lstat((dir / "link.lsp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(dir / "real/f.lsp"), "new");
    EXPECT_EQ(ReadBytes(dir / "real/new.lsp"), "made");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"real", "link.lsp", "dangling.lsp", "loop.lsp"}));
}

TEST(OpenFile, HardLinkedFileIsWrittenInPlace) {
    TempDir dir;
    std::string file = dir / "f.lsp";
    WriteBytes(file, "the old text of the file");
    ASSERT_EQ(link(file.c_str(), (dir / "other").c_str()), 0);
    ino_t inode = InodeOf(file);
    // The texts shrink and grow the file in turn: "short" is 5 bytes over 24, so the rest must be
    // cut off, and the empty one must leave nothing. A new inode would separate the two names, and
    // "other" would keep the old text.
    for (const std::string& text : {std::string("short"), std::string(5000, 'L'), std::string()}) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(Save(file, text, 700));
        EXPECT_EQ(ReadBytes(file), text);
        EXPECT_EQ(ReadBytes(dir / "other"), text);
        EXPECT_EQ(InodeOf(file), inode);
    }
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"f.lsp", "other"}));
}

TEST(OpenFile, TargetReplacedByADirectoryBeforeCloseFails) {
    TempDir dir;
    std::string file = dir / "f.lsp";
    WriteBytes(file, "old");
    OFSTRUCT of;
    HFILE h = OpenFile(file.c_str(), &of, writeStyle);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "new", 3), 3u);
    // The name changes from a file to a directory while the save is open. The finished text cannot
    // take a directory's place, so the close has to report the failure, keep the directory's
    // content and clear away its working file.
    ASSERT_EQ(unlink(file.c_str()), 0);
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    WriteBytes(dir / "f.lsp/inside", "kept");
    EXPECT_EQ(_lclose(h), HFILE_ERROR);
    EXPECT_EQ(ReadBytes(dir / "f.lsp/inside"), "kept");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"f.lsp"});
}

TEST(OpenFile, ReadOnlyPlacesAsAnOrdinaryUser) {
    TempDir dir;
    // The child runs as another user, who must be able to create files in this directory.
    chmod(dir.path.c_str(), 0777);
    std::string report = RunInChild({.ordinaryUser = true}, [&] {
        Problems p;
        std::string locked = dir / "locked";
        mkdir(locked.c_str(), 0755);
        // The backup of a file written in place goes to the user's cache.
        mkdir((dir / "cache").c_str(), 0755);
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        WriteBytes(locked + "/mine.lsp", "old mine");
        WriteBytes(locked + "/ro.lsp", "old ro");
        chmod((locked + "/ro.lsp").c_str(), 0444);
        WriteBytes(locked + "/secret.lsp", "old secret");
        chmod((locked + "/secret.lsp").c_str(), 0200);
        // The directory is locked last, since its files could not be made afterwards. From here on
        // no name in it can be added or replaced, though mine.lsp can still be written.
        chmod(locked.c_str(), 0555);
        ino_t inode = InodeOf(locked + "/mine.lsp");
        p.Check(!Save(locked + "/new.lsp", "x"), "created a file in a read-only directory");
        p.Check(!Exists(locked + "/new.lsp"), "new file exists");
        p.Check(!Save(locked + "/ro.lsp", "x"), "replaced a read-only file");
        p.Check(ReadBytes(locked + "/ro.lsp") == "old ro", "read-only file changed");
        OFSTRUCT of;
        p.Check(OpenFile((locked + "/secret.lsp").c_str(), &of, OF_READ) == HFILE_ERROR, "read an unreadable file");
        p.Check(of.nErrCode == 5, "unreadable file is not access denied");
        p.Check(Save(locked + "/mine.lsp", "new mine, longer than before"), "writable file not written in place");
        p.Check(ReadBytes(locked + "/mine.lsp") == "new mine, longer than before", "in-place text wrong");
        // The same inode proves that the bytes were written into the old file, the only way left
        // in a locked directory.
        p.Check(InodeOf(locked + "/mine.lsp") == inode, "file replaced");
        p.Check(Exists(dir / "cache/zornpad"), "no cache directory for the backup");
        p.Check(std::filesystem::is_empty(dir / "cache/zornpad"), "backup left after a good save");
        // Without anywhere to keep the old bytes, nothing is overwritten.
        setenv("XDG_CACHE_HOME", "/proc/no-cache-here", 1);
        p.Check(!Save(locked + "/mine.lsp", "never"), "written in place without a backup");
        p.Check(ReadBytes(locked + "/mine.lsp") == "new mine, longer than before", "text changed without a backup");
        // The write permission is given back so that the files inside can be removed with the
        // temporary directory.
        chmod(locked.c_str(), 0755);
        return p.Text();
    });
    EXPECT_EQ(report, "");
}

TEST(OpenFile, FullDiskIsAFailureAndTheOldFileStays) {
    TempDir dir;
    const std::string old(600, 'o');
    WriteBytes(dir / "alone.lsp", old);
    WriteBytes(dir / "linked.lsp", old);
    ASSERT_EQ(link((dir / "linked.lsp").c_str(), (dir / "other").c_str()), 0);
    // The size limit plays the part of a full disk: the old 600 bytes and the small save of 900
    // fit under 1000, the 3000 bytes do not.
    std::string report = RunInChild({.fileSizeLimit = 1000}, [&] {
        Problems p;
        const std::string text(3000, 'n');
        for (const char* name : {"alone.lsp", "linked.lsp"}) {
            std::string path = dir / name;
            OFSTRUCT of;
            HFILE h = OpenFile(path.c_str(), &of, writeStyle);
            p.Check(h != HFILE_ERROR, std::string("cannot open ") + name);
            // The failure value is the largest UINT and would not count as less than 3000, so a
            // short count is expected here. The close must then fail too, even for a caller that
            // ignored the count.
            p.Check(_lwrite(h, text.data(), 3000) < 3000, std::string("full write reported for ") + name);
            p.Check(_lclose(h) == HFILE_ERROR, std::string("close succeeded for ") + name);
            p.Check(ReadBytes(path) == std::string(600, 'o'), std::string("old text lost in ") + name);
            // What fits is written.
            p.Check(Save(path, std::string(900, 's'), 100), std::string("small save failed for ") + name);
        }
        // The successful small save reached the second name as well, so the linked file was not
        // replaced by a new one.
        p.Check(ReadBytes(dir / "other") == std::string(900, 's'), "hard link not written in place");
        return p.Text();
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"alone.lsp", "linked.lsp", "other"}));
}

TEST(OpenFile, HandlesAreCheckedAndClosedOnce) {
    TempDir dir;
    WriteBytes(dir / "f", "abc");
    char buffer[8];
    EXPECT_EQ(_lread(HFILE_ERROR, buffer, 1), failed);
    // None of these numbers was handed out by OpenFile; they must be refused by the table of open
    // files and not passed to the system, where 0 is standard input.
    EXPECT_EQ(_lread(0, buffer, 1), failed);
    EXPECT_EQ(_lread(9999, buffer, 1), failed);
    EXPECT_EQ(_lwrite(12, "x", 1), failed);
    EXPECT_EQ(_lclose(12), HFILE_ERROR);
    OFSTRUCT of;
    HFILE h = OpenFile((dir / "f").c_str(), &of, OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "x", 1), failed);  // opened for reading only
    EXPECT_EQ(_lread(h, nullptr, 3), failed);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(_lclose(h), HFILE_ERROR);
    EXPECT_EQ(_lread(h, buffer, 1), failed);
    EXPECT_EQ(ReadBytes(dir / "f"), "abc");
}

TEST(OpenFile, ExistingFileOpenedForWritingIsWrittenDirectly) {
    TempDir dir;
    WriteBytes(dir / "f", "abcdef");
    OFSTRUCT of;
    // Without OF_CREATE the file is neither emptied nor replaced: two bytes go over the start of
    // "abcdef" and the other four stay. A missing file is not made either.
    HFILE h = OpenFile((dir / "f").c_str(), &of, OF_WRITE);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "XY", 2), 2u);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(ReadBytes(dir / "f"), "XYcdef");
    EXPECT_EQ(OpenFile((dir / "none").c_str(), &of, OF_WRITE), HFILE_ERROR);
    EXPECT_NE(OpenFile((dir / "f").c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile((dir / "none").c_str(), &of, OF_EXIST), HFILE_ERROR);
}

}  // namespace

// No write bit means no save, also for root, whom access(2) lets write anything.
TEST(OpenFile, AFileWithoutWriteBitsIsNotReplacedEvenByRoot) {
    TempDir dir;
    for (mode_t bits : {0444u, 0400u, 0555u, 0000u}) {
        SCOPED_TRACE(bits);
        std::string file = dir / "ro.lsp";
        WriteBytes(file, "old");
        chmod(file.c_str(), bits);
        OFSTRUCT of;
        EXPECT_EQ(OpenFile(file.c_str(), &of, writeStyle), HFILE_ERROR);
        EXPECT_EQ(of.nErrCode, 5);  // access denied
        EXPECT_EQ(ReadBytes(file), "old");
        EXPECT_EQ(ModeOf(file), bits);
        EXPECT_EQ(dir.Names(), std::set<std::string>{"ro.lsp"});
        // The next round needs a fresh file, as an ordinary user could not write "old" into one
        // without write bits.
        unlink(file.c_str());
    }
}

// What a file was when it was last read or saved, against what it is now.
TEST(OpenFile, FileChangedOnDiskComparesWithTheLastReadOrSave) {
    TempDir dir;
    std::string file = dir / "f.lsp";
    WriteBytes(file, "old");
    EXPECT_FALSE(FileChangedOnDisk(file.c_str()));  // never seen
    EXPECT_EQ(Load(file), "old");
    EXPECT_FALSE(FileChangedOnDisk(file.c_str()));
    // The new text differs in length as well as in time, so the change does not hang on how fine
    // the file system's clock is.
    WriteBytes(file, "other");
    EXPECT_TRUE(FileChangedOnDisk(file.c_str()));
    EXPECT_TRUE(FileChangedOnDisk((dir / "F.LSP").c_str()));  // the same file by another spelling
    // The save goes through although the file had changed, so a caller that wants to warn must ask
    // FileChangedOnDisk before it. Afterwards the saved state is the one compared with.
    ASSERT_TRUE(Save(file, "mine"));
    EXPECT_FALSE(FileChangedOnDisk(file.c_str()));
    unlink(file.c_str());
    EXPECT_FALSE(FileChangedOnDisk(file.c_str()));  // gone: nothing to overwrite
    EXPECT_FALSE(FileChangedOnDisk(""));
    EXPECT_FALSE(FileChangedOnDisk(nullptr));
    platform::CloseAllFiles();
}
