// UTF-8 as the EDIT control reads it: a strictly valid sequence is one
// character, any other byte is a character of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// What a byte that starts no valid sequence decodes to.
constexpr uint32_t kInvalidByte = 0xFFFFFFFF;

struct DecodedChar {
    uint32_t codePoint;  // kInvalidByte for a byte outside any valid sequence
    size_t length;       // bytes taken, 1 to 4; 0 only at the end of the text
};

// The character that starts at pos.
DecodedChar DecodeCharAt(std::string_view text, size_t pos);

// pos moved back to the first byte of the character it falls in (pos itself
// when it already starts one); positions past the end become the end.
size_t CharStartAt(std::string_view text, size_t pos);

// pos moved forward to the end of the character it falls in.
size_t CharEndAt(std::string_view text, size_t pos);

// Writes the UTF-8 form of a code point into out (4 bytes at least); returns
// the byte count, 0 for surrogates and values past U+10FFFF.
size_t EncodeUtf8(uint32_t codePoint, char* out);

}  // namespace platform
