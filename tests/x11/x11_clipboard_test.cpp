// What the clipboard and the desktop icon write: Latin-1 for STRING, and PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/x11/x11_clipboard.h"
#include "platform/frontend/x11/x11_png.h"

namespace platform {
namespace {

TEST(X11Clipboard, StringTargetIsLatin1) {
    EXPECT_EQ(Latin1FromUtf8("(caf\xc3\xa9 \xe2\x82\xac)"), "(caf\xe9 ?)");
    EXPECT_EQ(Latin1FromUtf8("a\xff" "b"), "a?b");  // an invalid byte is no character
    EXPECT_EQ(Utf8FromLatin1("caf\xe9"), "caf\xc3\xa9");
    EXPECT_EQ(Utf8FromLatin1(Latin1FromUtf8("plain text\n")), "plain text\n");
}

TEST(X11Png, StoredPngHoldsThePixelsRowByRow) {
    std::vector<uint32_t> pixels = {0xFF112233, 0x80445566};
    std::string png = EncodePng(2, 1, pixels);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\2\0\0\0\1", 8));
    // The end chunk's CRC is fixed: it proves the checksum.
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
    // A filter byte, then RGBA.
    std::string row = std::string("\0\x11\x22\x33\xff\x44\x55\x66\x80", 9);
    EXPECT_NE(png.find(row), std::string::npos);
    EXPECT_TRUE(EncodePng(2, 2, pixels).empty());
}

}  // namespace
}  // namespace platform
