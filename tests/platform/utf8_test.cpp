// The platform's one UTF-8 codec: every valid form decodes whole, every kind
// of invalid input byte by byte, and encoding refuses what is no character.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// One input and what decoding its first character must give; length is the number of bytes
// consumed, 1 for an invalid byte.
struct DecodeCase {
    const char* name;
    std::string bytes;
    uint32_t codePoint;
    size_t length;
};

TEST(Utf8, DecodesValidSequencesWholeAndEveryOtherByteAlone) {
    // The valid rows stand mostly where the sequence length changes. Overlong rows hold values
    // that fit a shorter form: E0 9F BF would be 0x7FF, which two bytes can hold. ED A0 80 would
    // be 0xD800, the first surrogate. Some invalid rows have further bytes after the first, which
    // shows that only one is consumed.
    const DecodeCase cases[] = {
        {"ascii", "A", 'A', 1},
        {"nul", std::string(1, '\0'), 0, 1},
        {"delete", "\x7F", 0x7F, 1},
        {"smallest two", "\xC2\x80", 0x80, 2},
        {"two bytes", "\xC3\xA9", 0xE9, 2},
        {"largest two", "\xDF\xBF", 0x7FF, 2},
        {"smallest three", "\xE0\xA0\x80", 0x800, 3},
        {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
        {"before the surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
        {"after the surrogates", "\xEE\x80\x80", 0xE000, 3},
        {"largest three", "\xEF\xBF\xBF", 0xFFFF, 3},
        {"smallest four", "\xF0\x90\x80\x80", 0x10000, 4},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"stray continuation", "\x80", InvalidUtf8Byte, 1},
        {"last continuation", "\xBF", InvalidUtf8Byte, 1},
        {"overlong two C0", "\xC0\x80", InvalidUtf8Byte, 1},
        {"overlong two C1", "\xC1\xBF", InvalidUtf8Byte, 1},
        {"overlong three", "\xE0\x80\x80", InvalidUtf8Byte, 1},
        {"overlong three, largest", "\xE0\x9F\xBF", InvalidUtf8Byte, 1},
        {"overlong four", "\xF0\x80\x80\x80", InvalidUtf8Byte, 1},
        {"overlong four, largest", "\xF0\x8F\xBF\xBF", InvalidUtf8Byte, 1},
        {"first surrogate", "\xED\xA0\x80", InvalidUtf8Byte, 1},
        {"last surrogate", "\xED\xBF\xBF", InvalidUtf8Byte, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", InvalidUtf8Byte, 1},
        {"lead F5", "\xF5\x80\x80\x80", InvalidUtf8Byte, 1},
        {"lead FE", "\xFE", InvalidUtf8Byte, 1},
        {"lead FF", "\xFF", InvalidUtf8Byte, 1},
        {"two cut at the end", "\xC3", InvalidUtf8Byte, 1},
        {"three cut at the end", "\xE2\x82", InvalidUtf8Byte, 1},
        {"four cut at the end", "\xF0\x9F\x98", InvalidUtf8Byte, 1},
        {"lead then ascii", "\xC3" "A", InvalidUtf8Byte, 1},
        {"third byte no continuation", "\xE2\x82" "A", InvalidUtf8Byte, 1},
        {"fourth byte no continuation", "\xF0\x9F\x98" "A", InvalidUtf8Byte, 1},
        {"lead then lead", "\xC3\xC3\xA9", InvalidUtf8Byte, 1},
    };
    for (const DecodeCase& c : cases) {
        const DecodedChar ch = DecodeCharAt(c.bytes, 0);
        EXPECT_EQ(ch.codePoint, c.codePoint) << c.name;
        EXPECT_EQ(ch.length, c.length) << c.name;
        // DecodeUtf8 reports the length by moving pos, so both ways of decoding are held to the
        // same table.
        size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes.data(), c.bytes.size(), &pos), c.codePoint) << c.name;
        EXPECT_EQ(pos, c.length) << c.name;
    }
    // At the end of the text the length is 0, so a loop that steps by it must test for the end
    // itself or it would never move on.
    EXPECT_EQ(DecodeCharAt("ab", 2).length, 0u);
}

TEST(Utf8, CountsEveryInvalidByteAsOneCharacter) {
    struct CountCase {
        std::string bytes;
        size_t count;
    };
    // The nine bytes of the third row are sequences of 2, 3 and 4 bytes, hence 3 characters. E2 82
    // lacks its last byte, so both bytes count singly.
    const CountCase cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3},
        {"\xC0\x80", 2},
        {"\xED\xA0\x80", 3},
        {"\xE2\x82", 2},
        {"a\xFF" "b", 3},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(Utf8CharCount(c.bytes.data(), c.bytes.size()), c.count) << testing::PrintToString(c.bytes);
}

TEST(Utf8, CharStartFindsTheSequenceAPositionFallsIn) {
    // x, e-acute (2), euro (3), stray continuation, lead cut by ascii, emoji (4)
    const std::string text = "x\xC3\xA9\xE2\x82\xAC\x80\xC3y\xF0\x9F\x98\x80";
    // Indexed by byte position: 13 bytes and the end position make 14 entries. Positions 3, 4 and
    // 5 all lie in the euro sign and give 3, while the stray byte at 6 gives itself.
    const size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 7, 8, 9, 9, 9, 9, 13};
    for (size_t pos = 0; pos <= text.size(); ++pos)
        EXPECT_EQ(CharStartAt(text, pos), expected[pos]) << "pos " << pos;
    // A position past the end is brought back to the text's size.
    EXPECT_EQ(CharStartAt(text, 99), text.size());
    // CharEndAt rounds up where CharStartAt rounds down: 4 lies inside the euro sign and gives 6,
    // while 6 is already a boundary and stays.
    EXPECT_EQ(CharEndAt(text, 4), 6u);
    EXPECT_EQ(CharEndAt(text, 6), 6u);
    EXPECT_EQ(CharEndAt(text, 11), 13u);
}

// Searching back for a lead byte is not enough: the sequence found must also reach the position.
// C3 A9 ends before index 2, so the 80 there starts its own character.
TEST(Utf8, ContinuationBytesAfterAValidSequenceStandAlone) {
    const std::string text = "\xC3\xA9\x80\x80";
    EXPECT_EQ(CharStartAt(text, 1), 0u);
    EXPECT_EQ(CharStartAt(text, 2), 2u);
    EXPECT_EQ(CharStartAt(text, 3), 3u);
    // An overlong form's continuation is a character of its own, not part of it.
    EXPECT_EQ(CharStartAt("\xC0\x80", 1), 1u);
    EXPECT_EQ(CharStartAt("\xED\xA0\x80", 2), 2u);
}

TEST(Utf8, FittingLengthCutsBeforeACharacterNeverInsideOne) {
    struct FitCase {
        std::string bytes;
        size_t room;
        size_t fits;
    };
    // With room for 3 bytes, "a" and a euro sign need 4, so only the 1 byte of "a" fits. Room
    // beyond the text gives the text's own length.
    const FitCase cases[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"a\xE2\x82\xAC", 3, 1},
        {"a\xE2\x82\xAC", 4, 4},
        {"\xC3\xA9\xC3\xA9", 3, 2},
        {"a\x80\x80\x80", 2, 2},  // stray continuations are characters of their own
        {"", 0, 0},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(Utf8FittingLength(c.bytes.data(), c.bytes.size(), c.room), c.fits)
            << testing::PrintToString(c.bytes) << " in " << c.room;
}

TEST(Utf8, PrefixIsAValidSequenceStillWaitingForBytes) {
    struct PrefixCase {
        std::string bytes;
        bool prefix;
    };
    // A prefix must still be able to become valid. E0 80, ED A0 and F4 90 are refused although
    // bytes are lacking, because their second byte already makes them overlong, a surrogate or too
    // large. A complete character waits for nothing and is no prefix either.
    const PrefixCase cases[] = {
        {"\xC3", true},          {"\xE2\x82", true},      {"\xF0\x9F\x98", true}, {"\xE2", true},
        {"", false},             {"a", false},            {"\xC3\xA9", false},    {"\x80", false},
        {"\xC0", false},         {"\xE0\x80", false},     {"\xED\xA0", false},    {"\xF4\x90", false},
        {"\xF5", false},         {"\xE2" "a", false},     {"\xF0\x9F" "a", false},
    };
    for (const PrefixCase& c : cases) EXPECT_EQ(IsUtf8Prefix(c.bytes), c.prefix) << testing::PrintToString(c.bytes);
}

TEST(Utf8, EncodeRoundTripsAndRefusesWhatIsNoCharacter) {
    // The points lie around each change of length and both sides of the surrogates. Zero is
    // included because it must encode as one byte: a length of 0 is kept for refusal.
    const uint32_t points[] = {0x00, 0x41, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF};
    for (uint32_t cp : points) {
        char buffer[4];
        const size_t length = EncodeUtf8(cp, buffer);
        ASSERT_GT(length, 0u) << cp;
        // The buffer has no terminating zero, so its length must be passed along.
        const DecodedChar back = DecodeCharAt(std::string_view(buffer, length), 0);
        EXPECT_EQ(back.codePoint, cp);
        EXPECT_EQ(back.length, length);
        std::string appended;
        AppendUtf8(&appended, cp);
        EXPECT_EQ(appended, std::string(buffer, length));
    }
    // EncodeUtf8 answers these with 0, whereas AppendUtf8 still adds three bytes, so a refused
    // value leaves a visible mark in the text.
    const uint32_t refused[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x110000, InvalidUtf8Byte};
    for (uint32_t cp : refused) {
        char buffer[4];
        EXPECT_EQ(EncodeUtf8(cp, buffer), 0u) << cp;
        std::string appended;
        AppendUtf8(&appended, cp);
        EXPECT_EQ(appended, "\xEF\xBF\xBD") << cp;  // the replacement mark
    }
}

}  // namespace
}  // namespace platform
