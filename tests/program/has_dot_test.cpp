// HasDot: a "." after the first character, anywhere in the whole path.
#include <gtest/gtest.h>

#include "files/file_dialog.h"

namespace {

TEST(HasDot, TableOfCases) {
    const struct {
        const char* name;
        int expected;
    } cases[] = {
        {"NOTES", 0},
        {"NOTES.TXT", 1},
        {".profile", 0},            // the first character does not count
        {"..", 1},
        {"", 0},
        {"a.", 1},
        {"/home/u.v/NOTES", 1},     // a dotted directory counts
        {"/home/user/NOTES", 0},
        {"/tmp/x/file.lsp", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(HasDot(c.name), c.expected) << c.name;
}

}  // namespace
