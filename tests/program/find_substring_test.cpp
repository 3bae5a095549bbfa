// FindSubstring: first occurrence, byte by byte and case-sensitive.
#include <gtest/gtest.h>

#include "search/text_search.h"

namespace {

struct SubstringCase {
    const char* text;
    const char* pattern;
    WORD expected;
};

TEST(FindSubstring, TableOfCases) {
    const SubstringCase cases[] = {
        {"hello world", "world", 6},
        {"hello world", "hello", 0},
        {"hello world", "World", NOT_FOUND},  // case counts
        {"aaaa", "aa", 0},
        {"abab", "bab", 1},
        {"abc", "abcd", NOT_FOUND},           // pattern longer than what is left
        {"abcab", "abx", NOT_FOUND},
        {"", "a", NOT_FOUND},                 // empty text
        {"abc", "", NOT_FOUND},               // an empty pattern never matches
        {"", "", NOT_FOUND},
        {"x(y)z", ")", 3},
        {"\r\nline", "\nl", 1},
        {"caf\xC3\xA9!", "\xA9", 4},          // bytes, not characters
    };
    for (const SubstringCase& c : cases)
        EXPECT_EQ(FindSubstring(c.text, c.pattern), c.expected)
            << "text \"" << c.text << "\" pattern \"" << c.pattern << "\"";
}

}  // namespace
