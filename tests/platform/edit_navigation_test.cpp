#include "platform/controls/edit/edit_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Every caret stop from the start to the end of text, stepping with next.
template <typename Step>
std::vector<size_t> Walk(const std::string& text, size_t from, Step step) {
    std::vector<size_t> stops{from};
    for (size_t i = 0; i < text.size() + 2; ++i) {
        const size_t to = step(text, stops.back());
        if (to == stops.back()) break;
        stops.push_back(to);
    }
    return stops;
}

TEST(EditNavigation, CharacterStepsTakeWholeSequencesAndCrLfPairs) {
    // a, e-acute, CR LF, invalid byte, lone LF, lone CR, emoji
    const std::string text = "a\xC3\xA9\r\n\xFF\n\r\xF0\x9F\x98\x80";
    EXPECT_EQ(Walk(text, 0, NextCharPos), (std::vector<size_t>{0, 1, 3, 5, 6, 7, 8, 12}));
    EXPECT_EQ(Walk(text, text.size(), PrevCharPos), (std::vector<size_t>{12, 8, 7, 6, 5, 3, 1, 0}));
    // From inside a pair (set from outside) the steps land on its edges.
    EXPECT_EQ(NextCharPos(text, 4), 5u);
    EXPECT_EQ(PrevCharPos(text, 4), 3u);
    EXPECT_EQ(NextCharPos(text, 99), text.size());
    EXPECT_EQ(PrevCharPos(text, 99), 8u);
}

TEST(EditNavigation, WordStepsStopAtRunsOfWordsPunctuationAndBreaks) {
    // Punctuation of any kind makes one run: the closing quote and bracket.
    const std::string text = "(defun *x-y* (a)\r\n  \"s\")";
    EXPECT_EQ(Walk(text, 0, NextWordPos),
              (std::vector<size_t>{0, 1, 7, 13, 14, 15, 16, 18, 20, 21, 22, 24}));
    EXPECT_EQ(Walk(text, text.size(), PrevWordPos),
              (std::vector<size_t>{24, 22, 21, 20, 18, 16, 15, 14, 13, 7, 1, 0}));
}

TEST(EditNavigation, WordStepsTreatNonAsciiAsWordCharacters) {
    const std::string text =
        "gr\xC3\xBC\xC3\x9F"
        "e welt";
    EXPECT_EQ(NextWordPos(text, 0), 8u);
    EXPECT_EQ(PrevWordPos(text, 7), 0u);
    EXPECT_EQ(PrevWordPos(text, 8), 0u);
}

TEST(EditNavigation, WordAroundSelectsTheRunUnderTheClick) {
    const std::string text = "(foo-bar  baz)\r\n\r\nqux";
    const struct {
        size_t pos;
        size_t start;
        size_t end;
    } cases[] = {
        {2, 1, 8},     // inside a symbol
        {1, 1, 8},     // at its start
        {8, 8, 10},    // on the spaces
        {0, 0, 1},     // on a bracket
        {14, 13, 14},  // at a line end: the character before it
        {16, 16, 16},  // an empty line
        {21, 18, 21},  // the end of the text
        {99, 18, 21},
    };
    for (const auto& c : cases) {
        const TextRange range = WordAround(text, c.pos);
        EXPECT_EQ(range.start, c.start) << "pos " << c.pos;
        EXPECT_EQ(range.end, c.end) << "pos " << c.pos;
    }
    EXPECT_EQ(WordAround("", 0).end, 0u);
}

}  // namespace
}  // namespace platform
