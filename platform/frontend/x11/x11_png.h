// PNG files from 32-bit pixels, by a small encoder of our own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A PNG of 8-bit RGBA pixels given row by row as 0xAARRGGBB; empty when the
// pixels are not width x height.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& argb);

}  // namespace platform
