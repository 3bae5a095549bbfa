// PNG reading and writing for the X tests' images, deflated through zlib so
// that reference images stay small in the repository.
#include "tests/x11/probe_image.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace probe {

namespace {

// The literal also holds a closing null, so comparing and copying go by signatureSize, not by
// sizeof.
const char signature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t signatureSize = 8;

void PutBigEndian(std::string* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The caller must have checked that four bytes exist from `at` on. The cast to uint8_t matters
// where char is signed: 0x89 would otherwise widen to a negative number and set the higher bits.
uint32_t BigEndianAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The length counts the data alone, while the CRC covers type and data together, hence the joined
// body. An empty IEND still gets a length of 0 and a CRC over its four letters.
void PutChunk(std::string* out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out->append(body);
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and b is taken.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; false on an unknown filter type.
bool Unfilter(std::string* raw, size_t stride, int height, int bytesPerPixel) {
    for (int y = 0; y < height; ++y) {
        uint8_t* row = reinterpret_cast<uint8_t*>(raw->data()) + static_cast<size_t>(y) * (stride + 1);
        // Points at the first pixel byte of the row before, past its filter byte. Rows must go top
        // down, since the filters predict from bytes already restored.
        const uint8_t* above = y > 0 ? row - (stride + 1) + 1 : nullptr;
        const int type = row[0];
        uint8_t* px = row + 1;
        for (size_t i = 0; i < stride; ++i) {
            // The left neighbour is the same channel one pixel back, already restored by this
            // loop; for the first pixel it counts as 0.
            int left = i >= static_cast<size_t>(bytesPerPixel) ? px[i - bytesPerPixel] : 0;
            int up = above ? above[i] : 0;
            int upLeft = above && i >= static_cast<size_t>(bytesPerPixel) ? above[i - bytesPerPixel] : 0;
            int add = 0;
            switch (type) {
                case 0: break;
                case 1: add = left; break;
                case 2: add = up; break;
                case 3: add = (left + up) / 2; break;
                case 4: add = Paeth(left, up, upLeft); break;
                default: return false;
            }
            // The sum wraps modulo 256 as the filters require: a stored 250 with a prediction of
            // 10 gives 4.
            px[i] = static_cast<uint8_t>(px[i] + add);
        }
    }
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
    // At does no bounds check, so a pixel vector of the wrong length is refused before it is read.
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() != static_cast<size_t>(image.width) * image.height)
        return false;
    std::string raw;
    raw.reserve(static_cast<size_t>(image.height) * (1 + image.width * 3));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter: screens of flat colour deflate well as they are
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.At(x, y);
            raw.push_back(static_cast<char>((p >> 16) & 0xFF));
            raw.push_back(static_cast<char>((p >> 8) & 0xFF));
            raw.push_back(static_cast<char>(p & 0xFF));
        }
    }
    // compressBound gives the worst case for the buffer; compress2 then puts the real length into
    // packedSize, and the resize drops the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string png(signature, signatureSize);
    std::string header;
    PutBigEndian(&header, static_cast<uint32_t>(image.width));
    PutBigEndian(&header, static_cast<uint32_t>(image.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(&png, "IHDR", header);
    PutChunk(&png, "IDAT", packed);
    PutChunk(&png, "IEND", std::string());

    // Whole or not at all: a reference half written would fail every later run.
    const std::string temporary = path + ".part";
    FILE* out = fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written = fwrite(png.data(), 1, png.size(), out) == png.size();
    // fclose runs even after a short write, and its own failure counts, since buffered bytes may
    // be written out only then.
    written = fclose(out) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        remove(temporary.c_str());
        return false;
    }
    return true;
}

// Walks the chunks, inflates the joined IDAT data, undoes the filters and only then fills *image;
// on failure *image is untouched and *problem holds the reason.
bool ReadPng(const std::string& path, Image* image, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *problem = "cannot be read";
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < signatureSize || bytes.compare(0, signatureSize, signature, signatureSize) != 0) {
        *problem = "is not a PNG file";
        return false;
    }
    int width = 0, height = 0, bytesPerPixel = 0;
    std::string packed;
    for (size_t at = signatureSize; at + 12 <= bytes.size();) {
        const uint32_t length = BigEndianAt(bytes, at);
        // The loop condition keeps the subtraction from going below zero, and comparing this way
        // round avoids a sum that could overflow. A chunk running past the end stops the walk, and
        // the checks below judge what was gathered.
        if (length > bytes.size() - at - 12) break;
        const std::string type = bytes.substr(at + 4, 4);
        const std::string data = bytes.substr(at + 8, length);
        at += 12 + length;
        if (type == "IHDR" && data.size() == 13) {
            width = static_cast<int>(BigEndianAt(data, 0));
            height = static_cast<int>(BigEndianAt(data, 4));
            const int depth = static_cast<uint8_t>(data[8]), color = static_cast<uint8_t>(data[9]);
            const int interlace = static_cast<uint8_t>(data[12]);
            bytesPerPixel = color == 2 ? 3 : color == 6 ? 4 : 0;
            // A size above INT_MAX turns negative in the casts and is refused here too. The upper
            // limit keeps the buffer below to about 1 GiB for RGBA.
            if (depth != 8 || bytesPerPixel == 0 || interlace != 0 || width <= 0 || height <= 0 || width > 16384 ||
                height > 16384) {
                *problem = "is not an 8-bit RGB or RGBA PNG without interlacing";
                return false;
            }
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so the pieces are joined
            // before inflating.
            packed += data;
        } else if (type == "IEND") {
            break;
        }
    }
    if (bytesPerPixel == 0) {
        *problem = "has no image header";
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * bytesPerPixel;
    std::string raw(static_cast<size_t>(height) * (stride + 1), '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // Too much data makes uncompress fail, too little leaves rawSize short; both are refused
    // before Unfilter walks the full buffer.
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size() || !Unfilter(&raw, stride, height, bytesPerPixel)) {
        *problem = "has damaged image data";
        return false;
    }
    image->width = width;
    image->height = height;
    image->rgb.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = reinterpret_cast<const uint8_t*>(raw.data()) + static_cast<size_t>(y) * (stride + 1) + 1;
        for (int x = 0; x < width; ++x) {
            const uint8_t* px = row + static_cast<size_t>(x) * bytesPerPixel;
            image->rgb[static_cast<size_t>(y) * width + x] = (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2];
        }
    }
    return true;
}

}  // namespace probe
