/*
 * Checks how the entries of a directory are compared, listed and found by name. The comparisons
 * are tried on plain strings first. The other tests fill a directory on disk, then check the
 * sorted listing with its kinds, the search for one name and the respelling of a whole path.
 */
#include "platform/dialogs/file_dialog_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/file_dialog_test_dir.h"

namespace platform {
namespace {

TEST(FileDialogListing, ComparesAsciiLettersWithoutCase) {
    EXPECT_TRUE(EqualsIgnoringCase("Foo.LSP", "foo.lsp"));
    EXPECT_FALSE(EqualsIgnoringCase("foo.lsp", "foo.lsx"));
    EXPECT_FALSE(EqualsIgnoringCase("foo", "fo"));
    // Two accented letters that differ only in case, but outside ASCII bytes must be equal.
    EXPECT_FALSE(EqualsIgnoringCase("\xc3\x89", "\xc3\xa9"));
    EXPECT_TRUE(LessIgnoringCase("apple", "Banana"));
    EXPECT_TRUE(LessIgnoringCase("B", "b"));  // same letters: by bytes
    // Exactly one direction may hold, or names that differ only in case would have no fixed order.
    EXPECT_FALSE(LessIgnoringCase("b", "B"));
    EXPECT_TRUE(LessIgnoringCase("ab", "abc"));
}

TEST(FileDialogListing, ListsEntriesSortedWithTheirKinds) {
    FileDialogTestDir dir;
    dir.File("b.lsp");
    dir.File("A.txt");
    dir.Dir("Sub");
    // Links take the kind of what they lead to; a broken one is still listed, as Other.
    ASSERT_EQ(symlink((dir / "b.lsp").c_str(), (dir / "link-file").c_str()), 0);
    ASSERT_EQ(symlink((dir / "Sub").c_str(), (dir / "link-dir").c_str()), 0);
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "link-broken").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);

    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(dir.Path(), &entries));
    std::vector<std::pair<std::string, EntryKind>> got;
    for (const DirectoryEntry& e : entries) got.emplace_back(e.name, e.kind);
    // Sub comes last because s follows p when case is ignored. Plain byte order would put it
    // before b.lsp.
    std::vector<std::pair<std::string, EntryKind>> want = {
        {"A.txt", EntryKind::File},       {"b.lsp", EntryKind::File},
        {"link-broken", EntryKind::Other}, {"link-dir", EntryKind::Directory},
        {"link-file", EntryKind::File},   {"pipe", EntryKind::Other},
        {"Sub", EntryKind::Directory},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(KindOfPath(dir / "missing"), EntryKind::Missing);
    EXPECT_EQ(KindOfPath("/dev/null"), EntryKind::Other);
}

TEST(FileDialogListing, UnreadableDirectoryListsNothing) {
    FileDialogTestDir dir;
    // The stale entry shows that a failed call empties the caller's vector.
    std::vector<DirectoryEntry> entries = {{"stale", EntryKind::File}};
    EXPECT_FALSE(ListDirectory(dir / "missing", &entries));
    EXPECT_TRUE(entries.empty());
}

TEST(FileDialogListing, FindsNamesExactlyFirstThenIgnoringCase) {
    FileDialogTestDir dir;
    dir.File("foo.lsp");
    // These two files can exist side by side only on a file system that distinguishes case.
    dir.File("Both.txt");
    dir.File("BOTH.TXT");
    EXPECT_EQ(FindEntryIgnoringCase(dir.Path(), "foo.lsp"), "foo.lsp");
    EXPECT_EQ(FindEntryIgnoringCase(dir.Path(), "FOO.LSP"), "foo.lsp");
    EXPECT_EQ(FindEntryIgnoringCase(dir.Path(), "BOTH.TXT"), "BOTH.TXT");
    // With no exact match both names qualify, and the one that sorts first is taken: O comes
    // before o by bytes.
    EXPECT_EQ(FindEntryIgnoringCase(dir.Path(), "both.txt"), "BOTH.TXT");
    EXPECT_EQ(FindEntryIgnoringCase(dir.Path(), "bar.lsp"), "");
}

TEST(FileDialogListing, ResolvesEachExistingPartsSpelling) {
    FileDialogTestDir dir;
    dir.Dir("Sub/Deeper");
    dir.File("Sub/Deeper/Notes.lsp");
    EXPECT_EQ(ResolvePathSpelling(dir / "SUB/deeper/NOTES.LSP"), dir / "Sub/Deeper/Notes.lsp");
    // NEW does not exist, so it and what follows stay as typed, while sub before it is corrected.
    EXPECT_EQ(ResolvePathSpelling(dir / "sub/NEW/x.lsp"), dir / "Sub/NEW/x.lsp");
    EXPECT_EQ(ResolvePathSpelling("/"), "/");
}

}  // namespace
}  // namespace platform
