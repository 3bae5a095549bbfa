/*
 * Checks how names are matched against one wildcard pattern or a semicolon list of them, how such
 * a list is split, and how a pattern is told from a plain name.
 */
#include "platform/dialogs/file_dialog_pattern.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

TEST(FileDialogPattern, MatchesNamesIgnoringCaseWithStarAndQuestionMark) {
    // The pattern *.* takes names without a dot too, and notes.* takes the bare notes but not
    // notes2. A ? takes one whole character or one invalid byte. For abcbc against a*bc the star
    // cannot stop at the first bc, since text would be left over; it has to take that bc and let
    // the second one end the name.
    const PatternCase cases[] = {
        {"foo.lsp", "*.lsp", true},
        {"foo.LSP", "*.lsp", true},
        {"FOO.lsp", "*.LSP", true},
        {"x.LsP", "*.lSp", true},
        {"foo.lspx", "*.lsp", false},
        {"lsp", "*.lsp", false},
        {"foo.txt", "*.lsp", false},
        {"foo", "*.*", true},
        {"foo.bar.baz", "*.*", true},
        {".profile", "*.*", true},
        {"notes", "notes.*", true},
        {"NOTES.txt", "notes.*", true},
        {"notes2", "notes.*", false},
        {"a", "?", true},
        {"ab", "?", false},
        {"", "?", false},
        {"\xc3\xa9", "?", true},       // one two-byte character
        {"\xff", "?", true},           // one invalid byte
        {"\xff\xfe", "?", false},
        {"abc", "a*c", true},
        {"ac", "a*c", true},
        {"abcbc", "a*bc", true},
        {"abcb", "a*bc", false},
        {"abc", "a**c", true},
        {"abc", "*", true},
        {"abc", "", false},
        {"my file.lsp", "my *.lsp", true},
        {"a?b", "a?b", true},
        {"\xc3\x89", "\xc3\xa9", false},  // only ASCII letters fold
        {"r\xff.lsp", "r?.LSP", true},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
            << "name \"" << c.name << "\" pattern \"" << c.pattern << "\"";
}

TEST(FileDialogPattern, SplitsListsAtSemicolonsAndDropsSpacesAndEmptyParts) {
    EXPECT_EQ(SplitPatternList("*.lsp;*.txt"), (std::vector<std::string>{"*.lsp", "*.txt"}));
    EXPECT_EQ(SplitPatternList(" *.lsp ; *.txt "), (std::vector<std::string>{"*.lsp", "*.txt"}));
    EXPECT_EQ(SplitPatternList(";;*.c;"), (std::vector<std::string>{"*.c"}));
    // Only spaces at the ends of a part are dropped; the one inside belongs to the name.
    EXPECT_EQ(SplitPatternList("my *.lsp"), (std::vector<std::string>{"my *.lsp"}));
    EXPECT_TRUE(SplitPatternList("").empty());
    EXPECT_TRUE(SplitPatternList(" ; ").empty());
}

TEST(FileDialogPattern, ListMatchesWhenAnyPatternDoes) {
    EXPECT_TRUE(MatchesPatternList("a.TXT", "*.lsp;*.txt"));
    EXPECT_TRUE(MatchesPatternList("b.lsp", "*.lsp;*.txt"));
    EXPECT_FALSE(MatchesPatternList("c.doc", "*.lsp;*.txt"));
    // A list that holds no pattern after splitting lets every name through, whereas the single
    // empty pattern given to MatchesPattern does not match abc.
    EXPECT_TRUE(MatchesPatternList("c.doc", ""));
    EXPECT_TRUE(MatchesPatternList("c.doc", ";"));
}

// Only the text is looked at. An existing file called * has a wildcard by this measure, and
// ChooseTypedName must give the file precedence.
TEST(FileDialogPattern, WildcardIsStarOrQuestionMark) {
    EXPECT_TRUE(HasWildcard("*.lsp"));
    EXPECT_TRUE(HasWildcard("a?c"));
    EXPECT_TRUE(HasWildcard("dir/*"));
    EXPECT_FALSE(HasWildcard("plain name.lsp"));
    EXPECT_FALSE(HasWildcard(""));
}

}  // namespace
}  // namespace platform
