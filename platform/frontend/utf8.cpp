/*
 * Converts between UTF-8 bytes and code points, and measures text without splitting characters.
 * Counting goes through the decoder, so both agree on what one character is. Decoding checks its
 * input, while encoding takes the code point as given.
 */
#include "platform/frontend/utf8.h"

namespace platform {

// *pos must be below length, as the lead byte is read unchecked.
uint32_t DecodeUtf8(const char* text, size_t length, size_t* pos) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = *pos;
    unsigned char lead = bytes[i];
    if (lead < 0x80) {
        *pos = i + 1;
        return lead;
    }
    int extra;
    uint32_t codePoint;
    uint32_t minimum;
    // C0 and C1 are left out because they could only encode values below 0x80, which fit in one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        *pos = i + 1;
        return InvalidUtf8Byte;
    }
    // The lead byte counts among the bytes left: with extra 2 and two bytes left, 2 <= 2 rejects
    // the sequence before anything past the end is read.
    if (length - i <= static_cast<size_t>(extra)) {
        *pos = i + 1;
        return InvalidUtf8Byte;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = bytes[i + k];
        if ((next & 0xC0) != 0x80) {
            *pos = i + 1;
            return InvalidUtf8Byte;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms show only in the result: E0 80 80 decodes to 0, below the minimum 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        *pos = i + 1;
        return InvalidUtf8Byte;
    }
    *pos = i + 1 + extra;
    return codePoint;
}

// Ends on any input, since each decode advances by at least one byte.
size_t Utf8CharCount(const char* text, size_t length) {
    size_t count = 0;
    for (size_t pos = 0; pos < length; ++count) DecodeUtf8(text, length, &pos);
    return count;
}

void AppendUtf8(std::string* out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out->push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out->push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

size_t Utf8FittingLength(const char* text, size_t length, size_t room) {
    if (length <= room) return length;
    // text[cut] is the first byte left out, so it must not be a continuation byte. For E2 82 AC
    // and room 2, cut steps back to 0.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace platform
