/*
 * Checks the line starts an edit control keeps for its text, first against tables worked out by
 * hand, then against full rescans. Rebuild scans a whole text, Update follows one edit from its
 * position and byte counts, and Shift handles edits that leave the breaks alone. Update and Shift
 * are called after the text has changed. The random tests carry one index through thousands of
 * edits and compare it with a fresh one after each, so a mistake shows in the round that made it.
 */
#include "platform/controls/edit/edit_line_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<size_t> Starts(const EditLineIndex& index) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < index.Count(); ++i) starts.push_back(index.Start(i));
    return starts;
}

struct LinesCase {
    std::string text;
    std::vector<size_t> starts;
    // Where each line's content stops, before its break: "a\r\nb" has starts 0 and 3 but ends 1
    // and 4. A break at the very end still opens an empty last line.
    std::vector<size_t> ends;
};

TEST(EditLineIndex, EveryKindOfBreakEndsALine) {
    const LinesCase cases[] = {
        {"", {0}, {0}},
        {"abc", {0}, {3}},
        {"a\r\nb", {0, 3}, {1, 4}},
        {"a\nb", {0, 2}, {1, 3}},
        {"a\rb", {0, 2}, {1, 3}},
        {"\r\n\r\n", {0, 2, 4}, {0, 2, 4}},
        {"\n\r", {0, 1, 2}, {0, 1, 2}},  // LF then CR: two breaks
        {"a\r", {0, 2}, {1, 2}},
        {"\n\n", {0, 1, 2}, {0, 1, 2}},
        {"a\r\r\nb\n", {0, 2, 4, 6}, {1, 2, 5, 6}},
    };
    for (const LinesCase& c : cases) {
        EditLineIndex index;
        index.Rebuild(c.text);
        EXPECT_EQ(Starts(index), c.starts) << testing::PrintToString(c.text);
        // Bounded by both counts, because the check above lets the test go on when the index found
        // too few lines.
        for (size_t line = 0; line < c.ends.size() && line < index.Count(); ++line)
            EXPECT_EQ(index.ContentEnd(c.text, line), c.ends[line])
                << testing::PrintToString(c.text) << " line " << line;
    }
}

TEST(EditLineIndex, APositionInsideCrLfBelongsToTheLineItEnds) {
    const std::string text = "ab\r\ncd";
    EditLineIndex index;
    index.Rebuild(text);
    const size_t expected[] = {0, 0, 0, 0, 1, 1, 1};
    for (size_t pos = 0; pos <= text.size(); ++pos) EXPECT_EQ(index.LineOf(pos), expected[pos]);
}

TEST(EditLineIndex, SingleLineKeepsEverythingOnLineZero) {
    const std::string text = "a\r\nb\nc";
    EditLineIndex index(false);
    index.Rebuild(text);
    EXPECT_EQ(index.Count(), 1u);
    EXPECT_EQ(index.ContentEnd(text, 0), text.size());
    // An update right at the CR that changes nothing must not make the index start looking for
    // breaks.
    index.Update(text, 1, 0, 0);
    EXPECT_EQ(index.Count(), 1u);
}

// Random edits over a text rich in break bytes, each followed by a comparison
// with a full rescan: joins and splits of CR LF pairs at both edges included.
TEST(EditLineIndex, UpdateAgreesWithARescanAfterRandomEdits) {
    std::mt19937 random(1234);
    // Four of the six bytes are break bytes, so edits often join or split a CR LF pair.
    const char alphabet[] = {'a', '\r', '\n', '\r', '\n', 'b'};
    auto randomBytes = [&](size_t count) {
        std::string bytes;
        for (size_t i = 0; i < count; ++i) bytes += alphabet[random() % sizeof(alphabet)];
        return bytes;
    };
    std::string text = randomBytes(40);
    EditLineIndex index;
    index.Rebuild(text);
    for (int round = 0; round < 5000; ++round) {
        const size_t pos = random() % (text.size() + 1);
        const size_t removed = std::min<size_t>(random() % 4, text.size() - pos);
        const std::string inserted = randomBytes(random() % 4);
        text.replace(pos, removed, inserted);
        index.Update(text, pos, removed, inserted.size());
        EditLineIndex fresh;
        fresh.Rebuild(text);
        ASSERT_EQ(Starts(index), Starts(fresh))
            << "round " << round << " text " << testing::PrintToString(text);
        if (text.size() > 200) {
            // This cut is not an edit reported through Update, so the index has to be rebuilt
            // before the next round.
            text.erase(100);
            index.Rebuild(text);
        }
    }
}

// The same with Shift taking every edit it is meant for: no break taken out or
// put in, no CR just before the edit.
TEST(EditLineIndex, ShiftAgreesWithARescanForEditsWithoutBreaks) {
    std::mt19937 random(4321);
    const char withBreaks[] = {'a', '\r', '\n', 'b'};
    auto randomBytes = [&](size_t count, bool breaks) {
        std::string bytes;
        for (size_t i = 0; i < count; ++i) bytes += breaks ? withBreaks[random() % 4] : "ab"[random() % 2];
        return bytes;
    };
    std::string text = randomBytes(60, true);
    EditLineIndex index;
    index.Rebuild(text);
    int shifted = 0;
    for (int round = 0; round < 5000; ++round) {
        const size_t pos = random() % (text.size() + 1);
        const size_t removed = std::min<size_t>(random() % 4, text.size() - pos);
        const bool breaks = random() % 4 == 0;
        const std::string inserted = randomBytes(random() % 4, breaks);
        const std::string gone = text.substr(pos, removed);
        // A CR before the edit matters even when no break byte is touched: taking the "a" out of
        // "\ra\n" joins CR and LF into one break, and three lines become two.
        const bool shift = gone.find_first_of("\r\n") == std::string::npos &&
                           inserted.find_first_of("\r\n") == std::string::npos && (pos == 0 || text[pos - 1] != '\r');
        text.replace(pos, removed, inserted);
        if (shift) {
            index.Shift(pos, text.size());
            ++shifted;
        } else {
            index.Update(text, pos, removed, inserted.size());
        }
        EditLineIndex fresh;
        fresh.Rebuild(text);
        ASSERT_EQ(Starts(index), Starts(fresh))
            << "round " << round << (shift ? " shifted" : "") << " text " << testing::PrintToString(text);
        if (text.size() > 200) {
            text.erase(100);
            index.Rebuild(text);
        }
    }
    // Makes sure the random choices really sent a good share of the edits through Shift; otherwise
    // the test could pass while hardly using it.
    EXPECT_GT(shifted, 1000);
}

}  // namespace
}  // namespace platform
