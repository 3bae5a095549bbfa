/*
 * Checks how a filter list, a run of zero-terminated description and pattern strings, is split
 * into FileFilter pairs, and how an index into those pairs is brought into range.
 */
#include "platform/dialogs/file_dialog_filter.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FileDialogFilter, ParsesPairsUpToTheDoubleZero) {
    // The literal's own terminator follows the last written zero and so makes the empty string
    // that ends the list.
    static const char list[] =
        "Lisp source (*.lsp)\0*.lsp\0Text file (*.txt)\0*.txt\0Any file (*.*)\0*.*\0";
    std::vector<FileFilter> filters = ParseFilterList(list);
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, "Lisp source (*.lsp)");
    EXPECT_EQ(filters[0].patterns, "*.lsp");
    EXPECT_EQ(filters[1].description, "Text file (*.txt)");
    EXPECT_EQ(filters[2].patterns, "*.*");
}

TEST(FileDialogFilter, KeepsPatternListsWhole) {
    static const char list[] = "Sources\0*.lsp;*.txt\0";
    std::vector<FileFilter> filters = ParseFilterList(list);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].patterns, "*.lsp;*.txt");
}

TEST(FileDialogFilter, EmptyNullAndUnpairedLists) {
    EXPECT_TRUE(ParseFilterList(nullptr).empty());
    EXPECT_TRUE(ParseFilterList("").empty());
    // Alone has no pattern after it, so that half pair is dropped and the complete one before it
    // is kept.
    static const char unpaired[] = "Lisp\0*.lsp\0Alone\0";
    std::vector<FileFilter> filters = ParseFilterList(unpaired);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].description, "Lisp");
}

// Indexes count from 1, so 0 is out of range as well as 4 of 3. An empty list has no entry to fall
// back on and gives 0.
TEST(FileDialogFilter, IndexOutsideTheListIsOne) {
    const struct {
        DWORD index;
        size_t count;
        DWORD valid;
    } cases[] = {
        {1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {0, 3, 1}, {4, 3, 1}, {0xFFFFFFFF, 3, 1}, {1, 0, 0}, {2, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidFilterIndex(c.index, c.count), c.valid) << c.index << " of " << c.count;
}

}  // namespace
}  // namespace platform
