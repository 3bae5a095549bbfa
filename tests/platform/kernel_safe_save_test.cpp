// Safe saving under failures: an error at each step leaves the old text (or a
// whole backup of it), kills in the middle of a save in place never lose the
// old bytes, temporary files are recognisable and cleaned up, and a replaced
// file keeps its extended attributes and access control list.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/api/platform.h"
#include "platform/dialogs/file_dialog_listing.h"
#include "platform/kernel/file_io.h"
#include "platform/kernel/safe_save.h"
#include "tests/platform/kernel_test_files.h"

namespace {

using kerneltest::Exists;
using kerneltest::InodeOf;
using kerneltest::ReadBytes;
using kerneltest::TempDir;
using kerneltest::WriteBytes;
using platform::SaveStep;

// True only when every byte was accepted and the close reported no error, since a save can still
// fail at the close. The close stands first in the condition so that it also runs after a short
// write.
bool Save(const std::string& path, const std::string& text) {
    OFSTRUCT of;
    HFILE h = OpenFile(path.c_str(), &of, OF_WRITE | OF_CREATE);
    if (h == HFILE_ERROR) return false;
    bool ok = _lwrite(h, text.data(), static_cast<UINT>(text.size())) == text.size();
    return _lclose(h) == 0 && ok;
}

// The steps that fail, and with what.
std::vector<SaveStep> failingSteps;
// Shared by all the steps in failingSteps; each test sets it before its saves, so the value here
// is only a start.
int failingError = EIO;
// Called by the save code before its steps: 0 lets the step go on, anything else is the errno it
// fails with. With failingSteps empty the hook has no effect, even while installed.
int FailChosenSteps(SaveStep step) {
    for (SaveStep s : failingSteps)
        if (s == step) return failingError;
    return 0;
}

// One fault and what must be true afterwards. A linked file has a second name for the same inode;
// a rename would leave that name on the old text, which is why such a file is written in place.
struct FaultCase {
    const char* name;
    std::vector<SaveStep> steps;
    int error;
    bool linked;     // a hard-linked file, written in place
    bool succeeds;   // the save still succeeds another way
    bool backupKept; // the old bytes could not be put back: the backup stays
};

TEST(SafeSave, AFailureAtEachStepKeepsTheOldText) {
    // 38 bytes against 9, so a save in place has to cut off 29 old bytes. With a shorter old text
    // the truncation would have nothing to remove.
    const std::string oldText = "the old text, longer than the new one\n";
    const std::string newText = "new text\n";
    // The same step appears with different errors where the error decides the way on: a rename
    // failing with EIO fails the save, while EBUSY makes it fall back to writing in place.
    const FaultCase cases[] = {
        {"temporary file not made", {SaveStep::TempCreate}, EIO, false, false, false},
        {"temporary file not made, no right: in place", {SaveStep::TempCreate}, EACCES, false, true, false},
        {"writing the temporary file", {SaveStep::TempWrite}, ENOSPC, false, false, false},
        {"attributes not copied: in place", {SaveStep::Attributes}, ENOTSUP, false, true, false},
        {"sync of the temporary file", {SaveStep::TempSync}, EIO, false, false, false},
        {"close of the temporary file", {SaveStep::TempClose}, EIO, false, false, false},
        {"rename", {SaveStep::Rename}, EIO, false, false, false},
        {"rename refused: in place", {SaveStep::Rename}, EBUSY, false, true, false},
        {"backup not made", {SaveStep::BackupCreate}, ENOSPC, true, false, false},
        {"backup not copied", {SaveStep::BackupCopy}, EIO, true, false, false},
        {"backup not synced", {SaveStep::BackupSync}, EIO, true, false, false},
        {"writing in place", {SaveStep::InPlaceWrite}, EIO, true, false, false},
        {"truncating in place", {SaveStep::InPlaceTruncate}, EIO, true, false, false},
        {"sync in place", {SaveStep::InPlaceSync}, EIO, true, false, false},
        {"writing in place and putting back", {SaveStep::InPlaceWrite, SaveStep::Restore}, EIO, true, false, true},
    };
    platform::SetSaveFaultHook(FailChosenSteps);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The cache directory is moved into the test's own directory, so that the check at the end
        // can look for leftovers there and the user's real cache is not involved. It is listed in
        // the names expected before the save.
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        mkdir((dir / "cache").c_str(), 0700);
        std::string file = dir / "f.lsp";
        WriteBytes(file, oldText);
        std::set<std::string> before = {"f.lsp", "cache"};
        if (c.linked) {
            ASSERT_EQ(link(file.c_str(), (dir / "other").c_str()), 0);
            before.insert("other");
        }
        // The inode tells the two ways of saving apart: writing in place keeps it, renaming a
        // temporary file over the name changes it.
        ino_t inode = InodeOf(file);
        failingSteps = c.steps;
        failingError = c.error;
        EXPECT_EQ(Save(file, newText), c.succeeds);
        failingSteps.clear();
        // This holds even where the restore fails as well: the file is still expected to have the
        // old text, beside the backup that was kept.
        EXPECT_EQ(ReadBytes(file), c.succeeds ? newText : oldText) << "errno " << c.error;
        if (c.succeeds) {
            EXPECT_EQ(InodeOf(file), inode);  // written in place
        }
        std::set<std::string> after = before;
        if (c.backupKept) {
            after.insert("f.lsp.zornpad-backup");
            EXPECT_EQ(ReadBytes(dir / "f.lsp.zornpad-backup"), oldText);
        }
        // The whole set of names is compared, so a temporary file or an unexpected backup left
        // behind fails the case too.
        EXPECT_EQ(dir.Names(), after);
        EXPECT_TRUE(!Exists(dir / "cache/zornpad") || std::filesystem::is_empty(dir / "cache/zornpad"));
    }
    platform::SetSaveFaultHook(nullptr);
    unsetenv("XDG_CACHE_HOME");
}

// A save in place that grows the file and is dropped before it is closed (the
// session ends): the bytes beyond the old end are cut off, and where that
// cannot be done the backup of the old text stays for the user.
TEST(SafeSave, ADroppedGrowingSaveInPlaceKeepsTheBackupUntilTheOldTextIsWhole) {
    // 4 bytes against 43: the save has written 39 bytes past the old end by the time it is
    // dropped.
    const std::string oldText = "old\n";
    const std::string newText = "a new text that is longer than the old one\n";
    struct DropCase {
        const char* name;
        std::vector<SaveStep> steps;
        bool backupKept;
    } cases[] = {
        {"cut back", {}, false},
        {"cannot be cut back", {SaveStep::InPlaceTruncate}, true},
    };
    platform::SetSaveFaultHook(FailChosenSteps);
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string file = dir / "f.lsp";
        WriteBytes(file, oldText);
        // The second name forces the save in place, as only that way can leave a half-changed
        // file.
        ASSERT_EQ(link(file.c_str(), (dir / "other").c_str()), 0);
        OFSTRUCT of;
        HFILE h = OpenFile(file.c_str(), &of, OF_WRITE | OF_CREATE);
        ASSERT_NE(h, HFILE_ERROR);
        EXPECT_EQ(_lwrite(h, newText.data(), static_cast<UINT>(newText.size())), newText.size());
        // The fault is armed after the write has succeeded, so it can only strike while the
        // dropped save is being undone.
        failingSteps = c.steps;
        failingError = EIO;
        // Stands in for the end of the session: the handle never sees _lclose, so the new text
        // must not be kept.
        platform::CloseAllFiles();
        failingSteps.clear();
        std::set<std::string> names = {"f.lsp", "other"};
        if (c.backupKept) {
            names.insert("f.lsp.zornpad-backup");
            EXPECT_EQ(ReadBytes(dir / "f.lsp.zornpad-backup"), oldText);
        } else {
            // Only the case that could be cut back promises this; in the other one the old text is
            // looked for in the backup.
            EXPECT_EQ(ReadBytes(file), oldText);
        }
        EXPECT_EQ(dir.Names(), names);
    }
    platform::SetSaveFaultHook(nullptr);
}

// A save in place killed at any moment leaves the old text, the new one, or a
// mix beside a whole backup of the old.
TEST(SafeSave, KillsDuringASaveInPlaceNeverLoseTheOldText) {
    TempDir dir;
    std::string file = dir / "big.lsp";
    // Each text is a run of one letter and the lengths differ (3 MiB, and 2 MiB plus 3 bytes), so
    // a half-done save equals neither of them. The size also gives the kill time to land inside
    // the save.
    const std::string oldText(3 << 20, 'o');
    const std::string newText = std::string(2 << 20, 'n') + "end";
    // The fixed seed repeats the same delays in every run, though where in the save each kill
    // lands still depends on the scheduler.
    std::mt19937 rng(4242);
    int mixed = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The link must go first, because link() fails on a name that exists. Backups of earlier
        // rounds go too, or one of them could pass for the backup of this round.
        std::filesystem::remove(dir / "other");
        for (const std::string& name : dir.Names())
            if (name.find("zornpad-backup") != std::string::npos) std::filesystem::remove(dir / name);
        WriteBytes(file, oldText);
        ASSERT_EQ(link(file.c_str(), (dir / "other").c_str()), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Save(file, newText);
            // _exit leaves without running the exit handlers and stream flushes inherited from the
            // test process.
            _exit(0);
        }
        // A delay from 0 to just under 40 ms, so kills may fall before, during or after the save.
        timespec pause{0, static_cast<long>(rng() % 40000000)};
        nanosleep(&pause, nullptr);
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. A child that has
        // already finished stays a zombie until waitpid, so its pid cannot have passed to another
        // process.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string now = ReadBytes(file);
        if (now == oldText || now == newText) continue;
        ++mixed;
        std::string backup;
        for (const std::string& name : dir.Names())
            if (name.find("big.lsp.zornpad-backup") == 0) backup = ReadBytes(dir / name);
        // Comparing sizes first gives a readable message, and the plain truth check after it keeps
        // 3 MiB of text out of the output.
        EXPECT_EQ(backup.size(), oldText.size()) << "a mixed file without a whole backup";
        EXPECT_TRUE(backup == oldText);
    }
    // The count is recorded and not checked, since timing alone may leave no round with a mixed
    // file.
    RecordProperty("mixed", mixed);
}

TEST(SafeSave, TemporaryFilesAreRecognisedAndLeftoversRemoved) {
    TempDir dir;
    std::string file = dir / "f.lsp";
    WriteBytes(file, "old");
    // A save killed before its rename left these; another file's stays.
    const std::string leftover = ".f.lsp.zornpad-tmp-Ab12Cd";
    const std::string others = ".g.lsp.zornpad-tmp-Ef34Gh";
    WriteBytes(dir / leftover, "lost");
    WriteBytes(dir / others, "lost");
    // Both leftovers get the same time far in the past, so it is the name and not the age that
    // spares the other file's one.
    timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, (dir / leftover).c_str(), old, 0);
    utimensat(AT_FDCWD, (dir / others).c_str(), old, 0);

    OFSTRUCT of;
    HFILE h = OpenFile(file.c_str(), &of, OF_WRITE | OF_CREATE);
    ASSERT_NE(h, HFILE_ERROR);
    // While the handle is open the new text is in a temporary file beside the target; it is the
    // one name not known beforehand.
    std::string temp;
    for (const std::string& name : dir.Names())
        if (name != "f.lsp" && name != leftover && name != others) temp = name;
    EXPECT_TRUE(platform::IsSaveTempName(temp)) << temp;
    EXPECT_EQ(temp.rfind(".f.lsp.zornpad-tmp-", 0), 0u) << temp;
    EXPECT_EQ(_lwrite(h, "new", 3), 3u);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"f.lsp", others}));

    for (const char* name : {".f.lsp.zornpad-tmp-Ab12Cd", ".x.zornpad-tmp-123456"})
        EXPECT_TRUE(platform::IsSaveTempName(name)) << name;
    // Each name breaks one part of the pattern: no leading dot, a suffix of 5 or 7 characters
    // instead of 6, or nothing between the dot and the marker.
    for (const char* name : {"f.lsp", ".f.lsp", "f.zornpad-tmp-123456", ".f.zornpad-tmp-12345",
                             ".f.zornpad-tmp-1234567", ".zornpad-tmp-123456", "f.lsp.zornpad-backup"})
        EXPECT_FALSE(platform::IsSaveTempName(name)) << name;
}

TEST(SafeSave, TheFileDialogsDoNotListTemporaryFiles) {
    TempDir dir;
    WriteBytes(dir / "f.lsp", "x");
    WriteBytes(dir / ".f.lsp.zornpad-tmp-Ab12Cd", "y");
    // An ordinary hidden file must still be listed, which shows that the temporary one is left out
    // for its pattern and not for its dot.
    WriteBytes(dir / ".hidden", "z");
    std::vector<platform::DirectoryEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(dir.path, &entries));
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "f.lsp"}));
}

// An access control list in its stored form: owner rw, user 1234 r, group r, mask r, others none.
std::string SampleAcl() {
    // A 4-byte version and five entries of 8 bytes (tag, permissions, id) make 44 bytes. Entries
    // that name no particular user carry the id 0xFFFFFFFF.
    std::string acl;
    auto put32 = [&](uint32_t v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
    auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&perm), 2);
        put32(id);
    };
    put32(2);
    entry(0x01, 6, 0xFFFFFFFF);
    entry(0x02, 4, 1234);
    entry(0x04, 4, 0xFFFFFFFF);
    entry(0x10, 4, 0xFFFFFFFF);
    entry(0x20, 0, 0xFFFFFFFF);
    return acl;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[256];
    ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "<none>" : std::string(value, static_cast<size_t>(n));
}

TEST(SafeSave, AReplacedFileKeepsItsAttributesAndAccessList) {
    TempDir dir;
    std::string file = dir / "f.lsp";
    WriteBytes(file, "old");
    // Agrees with the list set below: 6 for the owner, 4 for the mask, which the group bits show
    // once there is a list, and 0 for others. Setting the list therefore leaves the mode at 0640.
    chmod(file.c_str(), 0640);
    const std::string acl = SampleAcl();
    if (setxattr(file.c_str(), "user.zornpad-test", "kept", 4, 0) != 0 ||
        setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes: " << strerror(errno);
    ino_t inode = InodeOf(file);
    ASSERT_TRUE(Save(file, "new"));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_NE(InodeOf(file), inode);  // replaced, not written in place
    EXPECT_EQ(Attribute(file, "user.zornpad-test"), "kept");
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(kerneltest::ModeOf(file), 0640u);
}

}  // namespace
