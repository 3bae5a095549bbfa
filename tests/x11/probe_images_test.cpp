// The X tests' own image files and their tolerant comparison: what a
// reference image is judged by must itself be right.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/frontend/x11/x11_png.h"
#include "tests/x11/probe_compare.h"
#include "tests/x11/probe_image.h"

namespace {

using probe::Image;

Image Filled(int width, int height, uint32_t color) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<size_t>(width) * height, color);
    return image;
}

// Pixels that differ from each other in every channel.
Image Pattern(int width, int height) {
    // Red steps by 37 along a row and by 11 down a column, modulo 256, so a pixel read back from a
    // neighbouring place makes Same fail.
    Image image = Filled(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgb[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                                                            static_cast<uint32_t>((x * 5 + y * 91) & 0xFF) << 8 |
                                                            static_cast<uint32_t>((x * y + 7) & 0xFF);
    return image;
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before ReadPng opens the file.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG put together by hand, each row with the filter its index names
// modulo five, to read what other encoders write.
std::string FilteredPng(const Image& image) {
    auto put32 = [](std::string* out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    auto chunk = [&](std::string* out, const std::string& type, const std::string& data) {
        put32(out, static_cast<uint32_t>(data.size()));
        std::string body = type + data;
        out->append(body);
        put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    const size_t stride = static_cast<size_t>(image.width) * 3;
    // `i` counts bytes, and i % 3 picks the channel: 0 shifts by 16 for red, 1 by 8 for green, 2
    // by 0 for blue.
    auto sample = [&](int x, int y, size_t i) -> int {  // byte i of row y, 0 outside the image
        if (x < 0 || y < 0) return 0;
        return (image.At(x, y) >> (16 - 8 * static_cast<int>(i % 3))) & 0xFF;
    };
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        // Filters go by row index, so an image needs at least five rows to use them all; row 0 is
        // stored unfiltered.
        const int type = y % 5;
        raw.push_back(static_cast<char>(type));
        for (size_t i = 0; i < stride; ++i) {
            const int x = static_cast<int>(i / 3);
            const int value = sample(x, y, i), left = sample(x - 1, y, i), up = sample(x, y - 1, i),
                      upLeft = sample(x - 1, y - 1, i);
            int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
            // Ties go to left, then up, the order the reader's Paeth keeps; another order would
            // make the two sides predict differently.
            const int paeth = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            const int predicted[] = {0, left, up, (left + up) / 2, paeth};
            // The difference is kept modulo 256: a value of 5 predicted as 10 is stored as 251,
            // and the reader's 251 + 10 wraps back to 5.
            raw.push_back(static_cast<char>((value - predicted[type]) & 0xFF));
        }
    }
    uLongf size = compressBound(raw.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    packed.resize(size);
    std::string png = "\x89PNG\r\n\x1a\n", header;
    put32(&header, static_cast<uint32_t>(image.width));
    put32(&header, static_cast<uint32_t>(image.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(&png, "IHDR", header);
    chunk(&png, "IDAT", packed);
    chunk(&png, "IEND", "");
    return png;
}

// WritePng gives every row filter 0, so this covers the chunks, the packing and the channel order,
// not the other filters.
TEST(ProbeImages, WrittenImagesReadBackAlike) {
    const Image image = Pattern(37, 23);
    const std::string path = TempPath("probe-roundtrip.png");
    ASSERT_TRUE(probe::WritePng(path, image));
    Image read;
    std::string problem;
    ASSERT_TRUE(probe::ReadPng(path, &read, &problem)) << problem;
    EXPECT_TRUE(read.Same(image));
    std::remove(path.c_str());
}

TEST(ProbeImages, OtherEncodersFilesAreRead) {
    // Eleven rows take each of the five filters at least twice.
    const Image image = Pattern(19, 11);
    Image read;
    std::string problem;
    const std::string filtered = TempPath("probe-filtered.png");
    WriteBytes(filtered, FilteredPng(image));
    ASSERT_TRUE(probe::ReadPng(filtered, &read, &problem)) << problem;
    EXPECT_TRUE(read.Same(image));
    std::remove(filtered.c_str());

    // The window front end's own encoder: RGBA, whose alpha is dropped.
    std::vector<uint32_t> argb;
    // Image keeps the top byte clear, so full alpha is put in for the encoder; Same then holds
    // only if the reader drops it again.
    for (uint32_t p : image.rgb) argb.push_back(0xFF000000u | p);
    const std::string rgba = TempPath("probe-rgba.png");
    WriteBytes(rgba, platform::EncodePng(image.width, image.height, argb));
    ASSERT_TRUE(probe::ReadPng(rgba, &read, &problem)) << problem;
    EXPECT_TRUE(read.Same(image));
    std::remove(rgba.c_str());
}

TEST(ProbeImages, BrokenFilesAreRefusedWithAReason) {
    const std::string good = FilteredPng(Pattern(8, 8));
    std::string lyingSize = good;
    // Byte 16 follows the signature (8), the chunk's length (4) and its type (4); + 3 is the
    // width's lowest byte. Eight rows of 9 pixels need 8 * 28 = 224 bytes, the data inflates to 8
    // * 25 = 200, and the reader refuses on that difference.
    lyingSize[16 + 3] = 9;  // the header's width: nine pixels the data does not hold
    // The half file ends inside IDAT, so no pixel data is gathered from it. The last case cuts out
    // the whole IHDR chunk, 4 + 4 + 13 + 4 = 25 bytes after the signature, and keeps the chunks
    // behind it.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and then some"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"lying size", lyingSize},
        {"no header", good.substr(0, 8) + good.substr(8 + 25)},
    };
    for (const auto& c : cases) {
        const std::string path = TempPath("probe-broken.png");
        WriteBytes(path, c.bytes);
        Image read;
        std::string problem;
        EXPECT_FALSE(probe::ReadPng(path, &read, &problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
        std::remove(path.c_str());
    }
    Image read;
    std::string problem;
    EXPECT_FALSE(probe::ReadPng(TempPath("probe-no-such-file.png"), &read, &problem));
}

TEST(ProbeCompare, AntiAliasingPassesAndRealChangesDoNot) {
    Image reference = Filled(40, 20, 0xFFFFFF);
    for (int x = 10; x < 30; ++x) reference.rgb[static_cast<size_t>(10) * 40 + x] = 0x000000;  // a line of text's ink

    Image shaded = reference;  // edges drawn a little lighter
    // 0x28 is 40, within the tolerance of 48, so Close alone passes these pixels.
    for (uint32_t& p : shaded.rgb)
        if (p == 0) p = 0x282828;
    EXPECT_EQ(probe::Compare(shaded, reference).differing, 0);

    // At row 10 the seen white has its match in row 9 of the reference, and the reference's black
    // has one in row 11 of the seen image; row 11 passes in the same way.
    Image moved = Filled(40, 20, 0xFFFFFF);  // the same line a pixel lower
    for (int x = 10; x < 30; ++x) moved.rgb[static_cast<size_t>(11) * 40 + x] = 0x000000;
    EXPECT_EQ(probe::Compare(moved, reference).differing, 0);

    Image gone = Filled(40, 20, 0xFFFFFF);  // the line missing: every pixel of it counts
    probe::Comparison missing = probe::Compare(gone, reference);
    EXPECT_EQ(missing.differing, 20);
    EXPECT_EQ(missing.firstX, 10);
    EXPECT_EQ(missing.firstY, 10);
    // Twenty is exactly AllowedDiffering, and the limit is inclusive.
    EXPECT_TRUE(missing.Matches());  // within the pixels allowed
    EXPECT_EQ(missing.difference.At(10, 10), 0xFF0000u);

    Image highlighted = reference;  // a selected character: a block in another colour
    for (int y = 4; y < 16; ++y)
        for (int x = 2; x < 9; ++x) highlighted.rgb[static_cast<size_t>(y) * 40 + x] = 0x000080;
    // The reference holds no colour close to 0x000080, so neither the edges nor the inside of the
    // block find a match: 7 columns by 12 rows, 84 pixels, all count.
    probe::Comparison block = probe::Compare(highlighted, reference);
    EXPECT_EQ(block.differing, 7 * 12);
    EXPECT_FALSE(block.Matches());

    // Compare stops at the sizes with differing still 0, so only sameSize keeps Matches from
    // passing.
    probe::Comparison sized = probe::Compare(Filled(40, 21, 0xFFFFFF), reference);
    EXPECT_FALSE(sized.sameSize);
    EXPECT_FALSE(sized.Matches());
}

}  // namespace
