/*
 * Checks how copied text is wrapped for the terminal's clipboard: the Base64 encoding, the escape
 * sequence around it, and the size beyond which nothing is sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/frontend/tty/tty_clipboard.h"

namespace platform {
namespace {

TEST(TtyClipboard, Base64OfTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\0\xFF\x80", 3), "AP+A"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Base64(in), out) << in;
}

TEST(TtyClipboard, SequenceCarriesNoControlBytesFromTheText) {
    std::string text;
    for (int b = 0; b < 256; ++b) text.push_back(static_cast<char>(b));
    text += "\x1b]52;c;evil\x07\x1b[2J";
    std::string seq = ClipboardSequence(text);
    const std::string head = "\x1b]52;c;";
    ASSERT_EQ(seq.compare(0, head.size(), head), 0);
    ASSERT_EQ(seq.back(), '\x07');
    // Stops before the last byte, the closing BEL checked above.
    for (size_t i = head.size(); i + 1 < seq.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(seq[i]);
        EXPECT_TRUE(isalnum(c) || c == '+' || c == '/' || c == '=') << i;
    }
    EXPECT_EQ(seq.size(), head.size() + Base64(text).size() + 1);
}

TEST(TtyClipboard, OversizedTextIsNotOffered) {
    // The limit counts bytes before encoding and is itself allowed; one more gives an empty
    // sequence.
    EXPECT_EQ(ClipboardSequence(std::string(MaxClipboardExport + 1, 'a')), "");
    EXPECT_FALSE(ClipboardSequence(std::string(MaxClipboardExport, 'a')).empty());
}

}  // namespace
}  // namespace platform
