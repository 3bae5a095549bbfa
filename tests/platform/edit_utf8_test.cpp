/*
 * Pins down how text bytes are cut into characters. A well-formed sequence is one character, and a
 * byte that belongs to none stands alone with kInvalidByte as its code. DecodeCharAt reads forward
 * from a position, while CharStartAt and CharEndAt find the edges around one and must agree with
 * it. EncodeUtf8 is checked by decoding its own output.
 */
#include "platform/controls/edit/edit_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    uint32_t codePoint;
    // Bytes used up. An invalid byte still counts 1, so a caller that steps by length moves on.
    size_t length;
};

TEST(EditUtf8, DecodesValidSequencesWholeAndEveryOtherByteAlone) {
    const DecodeCase cases[] = {
        {"ascii", "A", 'A', 1},
        {"two bytes", "\xC3\xA9", 0xE9, 2},
        {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"stray continuation", "\x80", kInvalidByte, 1},
        {"overlong two", "\xC0\x80", kInvalidByte, 1},
        {"overlong three", "\xE0\x80\x80", kInvalidByte, 1},
        {"overlong four", "\xF0\x80\x80\x80", kInvalidByte, 1},
        {"surrogate", "\xED\xA0\x80", kInvalidByte, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kInvalidByte, 1},
        {"lead F5", "\xF5\x80\x80\x80", kInvalidByte, 1},
        {"cut at the end", "\xE2\x82", kInvalidByte, 1},
        {"lead then ascii",
         "\xC3"
         "A",
         kInvalidByte, 1},
    };
    for (const DecodeCase& c : cases) {
        const DecodedChar ch = DecodeCharAt(c.bytes, 0);
        EXPECT_EQ(ch.codePoint, c.codePoint) << c.name;
        EXPECT_EQ(ch.length, c.length) << c.name;
    }
    // Position 2 is the end of the text: length 0, as opposed to 1 for an invalid byte.
    EXPECT_EQ(DecodeCharAt("ab", 2).length, 0u);
}

TEST(EditUtf8, CharStartFindsTheSequenceAPositionFallsIn) {
    // x, e-acute (2), euro (3), stray continuation, lead cut by ascii, emoji (4)
    const std::string text = "x\xC3\xA9\xE2\x82\xAC\x80\xC3y\xF0\x9F\x98\x80";
    // One entry per byte and one for the end. Position 5 is the last byte of the euro that starts
    // at 3, so it gives 3; the stray byte at 6 and the cut lead at 7 are their own starts.
    const size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 7, 8, 9, 9, 9, 9, 13};
    for (size_t pos = 0; pos <= text.size(); ++pos)
        EXPECT_EQ(CharStartAt(text, pos), expected[pos]) << "pos " << pos;
    EXPECT_EQ(CharStartAt(text, 99), text.size());
    // Rounds up where CharStartAt rounds down: 4 lies inside the euro and gives 6, but 6 is
    // already an edge and stays.
    EXPECT_EQ(CharEndAt(text, 4), 6u);
    EXPECT_EQ(CharEndAt(text, 6), 6u);
    EXPECT_EQ(CharEndAt(text, 11), 13u);
}

TEST(EditUtf8, ContinuationBytesAfterAValidSequenceStandAlone) {
    // C3 takes a single continuation byte, so the sequence ends at 2. A search that merely stepped
    // back over continuation bytes would put positions 2 and 3 at 0.
    const std::string text = "\xC3\xA9\x80\x80";
    EXPECT_EQ(CharStartAt(text, 1), 0u);
    EXPECT_EQ(CharStartAt(text, 2), 2u);
    EXPECT_EQ(CharStartAt(text, 3), 3u);
}

TEST(EditUtf8, EncodeRoundTripsAndRefusesWhatIsNoCharacter) {
    // Both sides of each change in length, such as 0x7F with one byte and 0x80 with two.
    const uint32_t points[] = {0x41, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFD, 0x10000, 0x10FFFF};
    for (uint32_t cp : points) {
        char buffer[4];
        const size_t length = EncodeUtf8(cp, buffer);
        ASSERT_GT(length, 0u) << cp;
        const DecodedChar back = DecodeCharAt(std::string(buffer, length), 0);
        EXPECT_EQ(back.codePoint, cp);
        EXPECT_EQ(back.length, length);
    }
    char buffer[4];
    EXPECT_EQ(EncodeUtf8(0xD800, buffer), 0u);
    EXPECT_EQ(EncodeUtf8(0xDFFF, buffer), 0u);
    EXPECT_EQ(EncodeUtf8(0x110000, buffer), 0u);
}

}  // namespace
}  // namespace platform
