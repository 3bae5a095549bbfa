/*
 * Checks how text in an edit control maps between byte positions and screen columns, and what its
 * bytes turn into when drawn. ColumnOf goes from a position to a column, PosAtColumn and
 * SeekColumn go back, and RenderRun, reached through the Render helper, gives the drawn text.
 * Small tables settle tabs, multi-byte characters and control bytes by hand. The random tests then
 * compare the same functions with a walk that asks GlyphAt for one character at a time. Their
 * generators have constant seeds, so a failing round fails again on the next run.
 */
#include "platform/controls/edit/edit_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text/utf8.h"

namespace platform {
namespace {

// RenderRun gets a real pointer for the first drawn column every time, so callers with no interest
// in it can leave drawnFrom null.
std::string Render(const std::string& text, int clipFrom, int clipTo, int* drawnFrom = nullptr) {
    std::string out;
    int from = 0;
    RenderRun(text, 0, text.size(), 0, clipFrom, clipTo, &out, &from);
    if (drawnFrom) *drawnFrom = from;
    return out;
}

TEST(EditLayout, ColumnsCountCharactersAndTabsToTheNextStop) {
    const std::string text = "a\tb\xC3\xA9\t\t\xE2\x82\xACz";
    // a=0, tab 1..7, b=8, e-acute=9, tab 10..15, tab 16..23, euro=24, z=25
    const struct {
        // Only character boundaries are listed: 4 lies inside the e-acute, 8 and 9 inside the euro
        // sign. {6, 16} follows the tab that starts at column 10 and runs to the next multiple of
        // 8.
        size_t pos;
        int column;
    } cases[] = {{0, 0}, {1, 1}, {2, 8}, {3, 9}, {5, 10}, {6, 16}, {7, 24}, {10, 25}, {11, 26}};
    for (const auto& c : cases) EXPECT_EQ(ColumnOf(text, 0, c.pos), c.column) << c.pos;
}

TEST(EditLayout, ColumnsTakeTheLineStartIntoAccount) {
    const std::string text = "xyz\n\tq";
    // The line starts at byte 4, so its tab fills columns 0 to 7; the bytes of the line before
    // must not move the tab stops.
    EXPECT_EQ(ColumnOf(text, 4, 5), 8);
    EXPECT_EQ(ColumnOf(text, 4, 6), 9);
}

TEST(EditLayout, PosAtColumnPicksTheNearerCharacterEdge) {
    const std::string text = "a\tb\xC3\xA9";
    const struct {
        // The tab covers columns 1 to 7, seven wide. Column 4 is three in, less than half, and
        // gives the tab's start; column 5 is four in and gives its end. Columns outside the text
        // go to its nearer end.
        int column;
        size_t pos;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {3, 1},  {4, 1}, {5, 2},
                 {7, 2},  {8, 2}, {9, 3}, {10, 5}, {40, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(PosAtColumn(text, 0, text.size(), c.column), c.pos) << c.column;
}

TEST(EditLayout, ControlAndInvalidBytesShowAsSymbols) {
    const struct {
        // A NUL needs the constructor with a length, since a plain literal would end at it and
        // give an empty string.
        std::string bytes;
        std::string shown;
    } cases[] = {
        {std::string("\0", 1), "\xE2\x90\x80"},  // U+2400
        {"\x01", "\xE2\x90\x81"},
        {"\x1B", "\xE2\x90\x9B"},
        {"\r", "\xE2\x90\x8D"},            // single-line text shows a break
        {"\x7F", "\xE2\x90\xA1"},          // U+2421
        {"\xFF", "\xEF\xBF\xBD"},          // U+FFFD
        {"\xC2\x9B", "\xE2\x90\xA6"},      // C1 control: U+2426
        {"\xE2\x80\xAE", "\xE2\x90\xA6"},  // bidi override
        {"\xC3\xA9", "\xC3\xA9"},          // a letter shows as itself
        {"\t", "        "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.bytes, 0, 80), c.shown) << testing::PrintToString(c.bytes);
}

TEST(EditLayout, RenderKeepsOnlyTheClippedColumns) {
    int drawnFrom = 0;
    EXPECT_EQ(Render("abcdef", 2, 4, &drawnFrom), "cd");
    EXPECT_EQ(drawnFrom, 2);
    // A tab cut by the left edge draws only its visible part.
    EXPECT_EQ(Render("ab\tcd", 5, 10, &drawnFrom), "   cd");
    EXPECT_EQ(drawnFrom, 5);
    EXPECT_EQ(Render("ab\tcd", 0, 4, &drawnFrom), "ab  ");
    // The clip counts columns, not bytes: column 1 is the second e-acute, which is bytes 2 and 3.
    EXPECT_EQ(Render("\xC3\xA9\xC3\xA9\xC3\xA9", 1, 2), "\xC3\xA9");
    EXPECT_EQ(Render("abc", 5, 10, &drawnFrom), "");
}

// The fast paths over runs of printable ASCII agree with stepping glyph by
// glyph, wherever a tab, a control, DEL or a non-ASCII byte interrupts them.
TEST(EditLayout, LongRunsMeasureAsGlyphByGlyph) {
    std::mt19937 random(5);
    // The first three pieces are printable and make up seven of eight picks; the other six
    // interrupt the runs.
    const std::string pieces[] = {"a", "~", " ", "\x7F", "\x1F", "\t", "\xC3\xA9", "\xFF", "\x80"};
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i)
            text += pieces[random() % 8 == 0 ? 3 + random() % 6 : random() % 3];
        // Glyph by glyph: each character boundary with its column.
        const int clipFrom = static_cast<int>(random() % 30);
        const int clipTo = clipFrom + static_cast<int>(random() % 20);
        // Parallel lists: stops[i] is a byte position and columns[i] its column. Both begin with
        // 0, so they hold one entry more than there are glyphs, even for an empty text.
        std::vector<size_t> stops{0};
        std::vector<int> columns{0};
        std::string shown, clipped;
        for (size_t pos = 0; pos < text.size();) {
            const int column = columns.back();
            const Glyph glyph = GlyphAt(text, pos, column);
            const int end = column + glyph.columns;
            const bool tab = text[pos] == '\t';
            shown +=
                tab ? std::string(glyph.columns, ' ') : std::string(glyph.shown, glyph.shownLength);
            // A tab counts only where it overlaps the clip: one over columns 2 to 7, clipped to
            // 5..10, adds min(8, 10) - max(2, 5) = 3 spaces.
            if (end > clipFrom && column < clipTo)
                clipped +=
                    tab ? std::string(std::min(end, clipTo) - std::max(column, clipFrom), ' ')
                        : std::string(glyph.shown, glyph.shownLength);
            pos += glyph.length;
            stops.push_back(pos);
            columns.push_back(end);
        }
        for (size_t i = 0; i < stops.size(); ++i)
            ASSERT_EQ(ColumnOf(text, 0, stops[i]), columns[i]) << testing::PrintToString(text);
        for (int column = -2; column <= columns.back() + 2; ++column) {
            size_t expected = text.size();
            for (size_t i = 0; i + 1 < stops.size(); ++i) {
                const int width = columns[i + 1] - columns[i];
                if (column < columns[i + 1]) {
                    // An exact middle goes to the right edge: in a tab of width 4, two columns in
                    // gives 4 < 4, which is false.
                    expected = 2 * (column - columns[i]) < width ? stops[i] : stops[i + 1];
                    break;
                }
            }
            ASSERT_EQ(PosAtColumn(text, 0, text.size(), column), expected)
                << testing::PrintToString(text) << " column " << column;
        }
        for (int target = 0; target <= columns.back() + 1; ++target) {
            // The last stop whose column is at or before the target.
            size_t i = 0;
            while (i + 1 < stops.size() && columns[i + 1] <= target) ++i;
            int column = 0;
            ASSERT_EQ(SeekColumn(text, 0, text.size(), &column, target), stops[i])
                << testing::PrintToString(text) << " target " << target;
            ASSERT_EQ(column, columns[i]);
            if (i > 0) {
                // Measuring on from the previous stop, given its column, must end at the same
                // column as the walk from the start.
                ASSERT_EQ(AdvanceColumn(text, stops[i - 1], text.size(), columns[i - 1]),
                          columns.back());
            }
        }
        EXPECT_EQ(Render(text, 0, 1000), shown);
        EXPECT_EQ(Render(text, clipFrom, clipTo), clipped)
            << testing::PrintToString(text) << " " << clipFrom << ".." << clipTo;
    }
}

// Whatever the bytes, what is drawn is valid UTF-8 without a control character.
TEST(EditLayout, RenderedTextNeverCarriesRawControlBytes) {
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const size_t length = random() % 12;
        for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(random() % 256);
        // Eleven bytes of at most eight columns each make 88, so a clip at 200 cuts nothing off.
        const std::string out = Render(bytes, 0, 200);
        for (size_t pos = 0; pos < out.size();) {
            const DecodedChar ch = DecodeCharAt(out, pos);
            ASSERT_NE(ch.codePoint, InvalidUtf8Byte) << testing::PrintToString(bytes);
            ASSERT_GE(ch.codePoint, 0x20u) << testing::PrintToString(bytes);
            ASSERT_FALSE(ch.codePoint >= 0x7F && ch.codePoint <= 0x9F)
                << testing::PrintToString(bytes);
            pos += ch.length;
        }
    }
}

}  // namespace
}  // namespace platform
