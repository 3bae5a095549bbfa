// A PNG writer for 32-bit pixels: stored deflate blocks, no compression.
#include "platform/frontend/x11/x11_png.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// CRC-32 with the reflected polynomial, a byte at a time through a table built on the first call.
// Bytes before from are left out, so a chunk is summed where it lies in the output.
uint32_t Crc32(const std::string& bytes, size_t from) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) crc = table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers type and data, so start is taken once the
// length is written. With no data, as for IEND, the CRC is that of the type.
void PutChunk(std::string* out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t start = out->size();
    out->append(type, 4);
    out->append(data);
    PutBigEndian(out, Crc32(*out, start));
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t pos = 0;
    // Runs at least once, so empty input still gets its final block. A stored block's length has
    // 16 bits: 70000 bytes become blocks of 65535 and 4465.
    do {
        size_t length = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw, pos, length);
        pos += length;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, reduced at each step so the sums cannot overflow; unlike
    // the block lengths it goes out high byte first.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(&out, (b << 16) | a);
    return out;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return std::string();
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(&header, static_cast<uint32_t>(width));
    PutBigEndian(&header, static_cast<uint32_t>(height));
    // The explicit size keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(&png, "IHDR", header);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter on this row
        for (int x = 0; x < width; ++x) {
            uint32_t p = argb[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<char>((p >> 16) & 0xFF));
            raw.push_back(static_cast<char>((p >> 8) & 0xFF));
            raw.push_back(static_cast<char>(p & 0xFF));
            // PNG wants alpha last: 0xFF102030 is written as 10 20 30 FF.
            raw.push_back(static_cast<char>(p >> 24));
        }
    }
    PutChunk(&png, "IDAT", StoredZlib(raw));
    PutChunk(&png, "IEND", std::string());
    return png;
}

}  // namespace platform
