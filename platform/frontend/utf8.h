// UTF-8 as the platform reads it: strict decoding, one invalid byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Returned by DecodeUtf8 for a byte that starts no valid sequence.
constexpr uint32_t InvalidUtf8Byte = 0xFFFFFFFFu;

// Decodes the character at text[*pos] and advances *pos past it. A byte that
// does not begin a well-formed sequence (overlong, surrogate, beyond U+10FFFF,
// truncated) yields InvalidUtf8Byte and advances by that one byte only.
uint32_t DecodeUtf8(const char* text, size_t length, size_t* pos);

// Characters in text as DecodeUtf8 counts them (each invalid byte is one).
size_t Utf8CharCount(const char* text, size_t length);

// How many of text's `length` bytes fit in `room` bytes without cutting
// before a continuation byte, so no character is split.
size_t Utf8FittingLength(const char* text, size_t length, size_t room);

// Appends codePoint, which must be a Unicode scalar value, in UTF-8.
void AppendUtf8(std::string* out, uint32_t codePoint);

}  // namespace platform
