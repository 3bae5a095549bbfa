// UTF-8 for the whole platform: one strict decoder and encoder. A byte that
// starts no well-formed sequence (a stray continuation, an overlong form, a
// surrogate, a value past U+10FFFF, a sequence cut short) is one character of
// its own; what it shows as or matches is up to the caller, never its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What a byte that starts no valid sequence decodes to.
constexpr uint32_t InvalidUtf8Byte = 0xFFFFFFFF;

struct DecodedChar {
    uint32_t codePoint;  // InvalidUtf8Byte for a byte outside any valid sequence
    size_t length;       // bytes taken, 1 to 4; 0 only at the end of the text
};

// The character at pos when its first byte is not ASCII (pos inside the text).
DecodedChar DecodeMultiByteAt(std::string_view text, size_t pos);

// The character that starts at pos; ASCII, the common case, without a call.
inline DecodedChar DecodeCharAt(std::string_view text, size_t pos) {
    if (pos >= text.size()) return {InvalidUtf8Byte, 0};
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    return DecodeMultiByteAt(text, pos);
}

// The character at text[*pos], moving *pos past it (one byte for an invalid one).
inline uint32_t DecodeUtf8(const char* text, size_t length, size_t* pos) {
    const DecodedChar ch = DecodeCharAt(std::string_view(text, length), *pos);
    *pos += ch.length;
    return ch.codePoint;
}

// pos moved back to the first byte of the character it falls in (pos itself
// when it already starts one); positions past the end become the end.
size_t CharStartAt(std::string_view text, size_t pos);

// pos moved forward to the end of the character it falls in.
size_t CharEndAt(std::string_view text, size_t pos);

// Characters in text, each invalid byte one.
size_t Utf8CharCount(const char* text, size_t length);

// How many of text's `length` bytes fit in `room` bytes without splitting a character.
size_t Utf8FittingLength(const char* text, size_t length, size_t room);

// Whether bytes are the start of a well-formed sequence still waiting for
// its last bytes, as input arriving in pieces may be.
bool IsUtf8Prefix(std::string_view bytes);

// Writes the UTF-8 form of a code point into out (4 bytes at least); returns
// the byte count, 0 for surrogates and values past U+10FFFF.
size_t EncodeUtf8(uint32_t codePoint, char* out);

// Appends a code point in UTF-8; what is no Unicode scalar value becomes U+FFFD.
void AppendUtf8(std::string* out, uint32_t codePoint);

}  // namespace platform
