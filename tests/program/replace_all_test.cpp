// Replace on one copy against the step-by-step definition: the same text,
// resume point and modified flag on many random texts, at the text limit too.
#include <gtest/gtest.h>

#include <random>

#include "program_test_support.h"
#include "search/text_search.h"
#include "search/replace_text.h"

using namespace zptest;
using platform::HeadlessSession;

namespace {

// The three results are kept apart so that Compare can report which of them differs between the
// two implementations.
struct Outcome {
    WORD resume;
    std::string text;
    WORD flag;
    bool operator==(const Outcome&) const = default;
};

// Gives both implementations the same start. The text goes in before the caret is placed, since
// the caret is a position in that text, and the flag is cleared last, so what is read back
// afterwards comes from the replace call alone.
Outcome RunOne(WORD (*replace)(WORD), const std::string& text, WORD caret) {
    SetEditorText(text);
    Select(caret, caret);
    ps.fModified = 0;
    WORD resume = replace(caret);
    return Outcome{resume, EditorText(), ps.fModified};
}

// A letter repeated in the alphabet is drawn more often: in "aab(\r\n" the a has two chances in
// six. The alphabet must not be empty, because n is the divisor.
std::string RandomText(std::mt19937& rng, const char* alphabet, size_t length) {
    std::string s;
    size_t n = strlen(alphabet);
    for (size_t i = 0; i < length; i++) s += alphabet[rng() % n];
    return s;
}

// Both runs take the search from the shared ps, filled once here. The step-by-step run supplies
// the expected values.
void Compare(const std::string& text, WORD caret, const std::string& find,
             const std::string& replace, DWORD flags) {
    strcpy(ps.lpFindWhat, find.c_str());
    strcpy(ps.lpReplaceWith, replace.c_str());
    ps.fr.lpstrReplaceWith = ps.lpReplaceWith;
    ps.fr.Flags = flags;
    Outcome literal = RunOne(ReplaceStepByStep, text, caret);
    Outcome fast = RunOne(ReplaceOnOneCopy, text, caret);
    EXPECT_EQ(fast.resume, literal.resume) << "find \"" << find << "\" by \"" << replace << "\" from " << caret;
    EXPECT_EQ(fast.flag, literal.flag);
    // Compared inside EXPECT_TRUE so that a failure prints the length and not two texts that may
    // be near the limit.
    EXPECT_TRUE(fast.text == literal.text) << "find \"" << find << "\" by \"" << replace
                                           << "\" from " << caret << " in a text of " << text.size();
}

TEST(ReplaceOnOneCopy, MatchesTheDefinitionOnRandomTexts) {
    HeadlessSession s;
    s.Then([] {
        // A fixed seed repeats the same cases on each run.
        std::mt19937 rng(20240611);
        for (int i = 0; i < 600; i++) {
            std::string text = RandomText(rng, "aab(\r\n", rng() % 120);
            std::string find = RandomText(rng, "ab(\n", 1 + rng() % 3);
            std::string replace = RandomText(rng, "ab)", rng() % 5);
            // The + 1 lets the caret stand behind the last character too.
            WORD caret = (WORD)(rng() % (text.size() + 1));
            Compare(text, caret, find, replace, (rng() % 4) ? FR_REPLACEALL : FR_REPLACE);
        }
    });
    s.Run("");
}

TEST(ReplaceOnOneCopy, MatchesTheDefinitionAtTheTextLimit) {
    HeadlessSession s;
    s.Then([] {
        std::mt19937 rng(7);
        std::string filler;
        while (filler.size() < EDIT_MAX_TEXT - 40) filler += "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
        // The tail adds at most 39 characters, so the start text stays below the limit by at least
        // one. The filler holds no a or b, so matches lie in the tail only.
        filler.resize(EDIT_MAX_TEXT - 40);
        for (int i = 0; i < 40; i++) {
            // Near the limit, so growing replacements are refused part of the way.
            std::string tail = RandomText(rng, "ab x", rng() % 40);
            std::string text = filler + tail;
            std::string find = RandomText(rng, "ab", 1 + rng() % 2);
            std::string replace = RandomText(rng, "abc", rng() % 8);
            WORD caret = (WORD)(filler.size() - rng() % 3);
            Compare(text, caret, find, replace, FR_REPLACEALL);
        }
    });
    s.Run("");
}

TEST(FindInText, AgreesWithAPlainSearch) {
    std::mt19937 rng(99);
    for (int i = 0; i < 2000; i++) {
        std::string text = RandomText(rng, "abc", rng() % 30);
        std::string pattern = RandomText(rng, "abc", rng() % 4);
        const size_t at = text.find(pattern);
        // std::string::find reports an empty pattern at 0, where FindInText is expected to find
        // nothing, so that case is split off.
        const WORD expected = pattern.empty() || at == std::string::npos ? NOT_FOUND : (WORD)at;
        EXPECT_EQ(FindInText(text.c_str(), text.size(), pattern.c_str(), pattern.size()), expected)
            << text << " / " << pattern;
    }
}

}  // namespace
