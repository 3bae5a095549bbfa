/*
 * Checks the path helpers of the file dialogs on plain strings: joining, normalising, splitting,
 * offsets, buffer fit and shortening for display.
 */
#include "platform/dialogs/file_dialog_path.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FileDialogPath, JoinsNamesToDirectories) {
    EXPECT_EQ(JoinPath("/home/u", "a.lsp"), "/home/u/a.lsp");
    EXPECT_EQ(JoinPath("/home/u/", "a.lsp"), "/home/u/a.lsp");
    EXPECT_EQ(JoinPath("/", "a.lsp"), "/a.lsp");
    // An absolute name replaces the directory.
    EXPECT_EQ(JoinPath("/home/u", "/etc/x"), "/etc/x");
    EXPECT_EQ(JoinPath("/home/u", ""), "/home/u");
    EXPECT_EQ(JoinPath("/home/u", "sub/b c"), "/home/u/sub/b c");
}

TEST(FileDialogPath, NormalisesDotsAndSeparators) {
    // Each .. drops the part before it and stops at the root. Only parts that are exactly . or ..
    // are special, so ..b is a name, and spaces are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/a/b", "/a/b"},
        {"/a/b/", "/a/b"},
        {"/a//b", "/a/b"},
        {"/a/./b", "/a/b"},
        {"/a/b/..", "/a"},
        {"/a/b/../../..", "/"},
        {"/..", "/"},
        {"/a/../b/./c/..", "/b"},
        {"/a/...", "/a/..."},
        {"/a/..b", "/a/..b"},
        {"/a/ b /.", "/a/ b "},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NormalisePath(in), out) << in;
}

TEST(FileDialogPath, SplitsDirectoryAndName) {
    EXPECT_EQ(DirectoryPart("/a/b.lsp"), "/a");
    EXPECT_EQ(NamePart("/a/b.lsp"), "b.lsp");
    EXPECT_EQ(DirectoryPart("/b.lsp"), "/");
    EXPECT_EQ(NamePart("/b.lsp"), "b.lsp");
    EXPECT_EQ(NamePart("/"), "");
    EXPECT_EQ(NamePart("plain"), "plain");
}

TEST(FileDialogPath, OffsetsOfNameAndExtension) {
    struct Case {
        const char* path;
        size_t name;
        size_t extension;
    };
    // The extension starts after the last dot of the name, at 7 in /d/a.b.c. With no dot, or only
    // a leading one as in .profile, the offset is the path's length. A dot in the directory does
    // not count.
    const Case cases[] = {
        {"/d/name.ext", 3, 8},
        {"/d/name", 3, 7},
        {"/d/.profile", 3, 11},
        {"/d.x/name", 5, 9},
        {"/d/a.b.c", 3, 7},
        {"/d/name.", 3, 8},
        {"/x", 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOffset(c.path), c.name) << c.path;
        EXPECT_EQ(ExtensionOffset(c.path), c.extension) << c.path;
    }
}

TEST(FileDialogPath, FitsWhenTextAndTerminatorFit) {
    // 126 characters and the terminator fill 127 exactly; a buffer of 0 cannot hold even the
    // terminator.
    EXPECT_TRUE(FitsBuffer(126, 127));
    EXPECT_FALSE(FitsBuffer(127, 127));
    EXPECT_TRUE(FitsBuffer(0, 1));
    EXPECT_FALSE(FitsBuffer(0, 0));
}

TEST(FileDialogPath, ShortensLongPathsAtSeparators) {
    EXPECT_EQ(ShortenPathForDisplay("/a/b", 10), "/a/b");
    // The dots and /ccc/name make exactly 12 characters.
    EXPECT_EQ(ShortenPathForDisplay("/aaa/bbb/ccc/name", 12), ".../ccc/name");
    EXPECT_EQ(ShortenPathForDisplay("/aaa/bbb/ccc/name", 8), ".../name");
    // The last part is kept whole even when the result exceeds the limit.
    EXPECT_EQ(ShortenPathForDisplay("/aaa/bbb/ccc/name", 3), ".../name");
    EXPECT_EQ(ShortenPathForDisplay("/averyveryverylongname", 5), "/averyveryverylongname");
    // The limit counts bytes: the path has 8 characters but 11 bytes, so it is shortened.
    std::string shown = ShortenPathForDisplay("/\xc3\xa9\xc3\xa9\xc3\xa9/x/y", 8);
    EXPECT_EQ(shown, ".../x/y");
}

}  // namespace
}  // namespace platform
