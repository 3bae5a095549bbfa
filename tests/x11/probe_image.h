// Screen images for the X tests: 24-bit pixels kept as 0xRRGGBB, read from
// and written to compressed PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // row by row, 0x00RRGGBB

    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    bool Same(const Image& other) const { return width == other.width && height == other.height && rgb == other.rgb; }
};

// Writes an 8-bit RGB PNG; false when the file cannot be written whole.
bool WritePng(const std::string& path, const Image& image);
// Reads an 8-bit RGB or RGBA PNG without interlacing (alpha is dropped);
// false with the reason when the file is missing or of another kind.
bool ReadPng(const std::string& path, Image* image, std::string* problem);

}  // namespace probe
