/*
 * Checks the current-directory call against getcwd at the limits of the buffer size, and the exit
 * call through the status of the process it ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/api/platform.h"

namespace {

TEST(GetCurrentDir, GivesTheDirectoryOrNullptrWhenItDoesNotFit) {
    char expected[PATH_MAX];
    ASSERT_NE(getcwd(expected, sizeof expected), nullptr);
    int length = static_cast<int>(std::strlen(expected));
    char buffer[PATH_MAX];
    EXPECT_EQ(GetCurrentDir(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, expected);
    std::memset(buffer, '#', sizeof buffer);
    // For a path of 10 characters, size 11 just holds the text and its terminator, and size 10
    // must be refused.
    EXPECT_EQ(GetCurrentDir(buffer, length + 1), buffer);
    EXPECT_STREQ(buffer, expected);
    // The success above left a terminator at buffer[length], so the refill is what gives the check
    // there its meaning.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetCurrentDir(buffer, length), nullptr);
    EXPECT_EQ(buffer[length], '#');  // nothing written past what it was given
    EXPECT_EQ(GetCurrentDir(buffer, 0), nullptr);
    EXPECT_EQ(GetCurrentDir(nullptr, 100), nullptr);
}

TEST(ExitProgramDeathTest, EndsWithTheStatusWhenNoFrontEndRuns) {
    EXPECT_EXIT(ExitProgram(3), testing::ExitedWithCode(3), "");
    EXPECT_EXIT(ExitProgram(0), testing::ExitedWithCode(0), "");
}

}  // namespace
