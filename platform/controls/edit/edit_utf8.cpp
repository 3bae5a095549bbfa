/*
 * Reads and writes UTF-8 one character at a time. Decoding and the search for character bounds
 * share one strict check of a sequence, so they agree on where characters lie. A byte outside any
 * valid sequence counts as a character of its own, which lets callers walk through arbitrary
 * bytes.
 */
#include "platform/controls/edit/edit_utf8.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid sequence at pos, or 0 when the byte there starts none.
size_t ValidSequenceLength(std::string_view text, size_t pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they end in the last branch with
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Rejects a sequence cut off by the end of the text, before its later bytes are read.
    if (text.size() - pos < length) return 0;
    const unsigned char second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
    return length;
}

}  // namespace

DecodedChar DecodeCharAt(std::string_view text, size_t pos) {
    // Length 0 comes back only at the end, so a loop that adds the length must test for the end
    // itself.
    if (pos >= text.size()) return {kInvalidByte, 0};
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    const size_t length = ValidSequenceLength(text, pos);
    if (length == 0) return {kInvalidByte, 1};
    // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
    // AC gives 2, then 0x82, then 0x20AC.
    uint32_t codePoint = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return {codePoint, length};
}

size_t CharStartAt(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    if (!IsContinuation(static_cast<unsigned char>(text[pos]))) return pos;
    // Valid sequences never overlap, so the first lead byte behind pos whose
    // sequence reaches over pos is the one pos falls in.
    for (size_t back = 1; back <= 3 && back <= pos; ++back) {
        const size_t start = pos - back;
        // A 3-byte sequence at 4 covers 4 to 6: from 6 back is 2 and the start is 4, but from 7
        // back is 3, so that byte stands alone.
        if (!IsContinuation(static_cast<unsigned char>(text[start])))
            return ValidSequenceLength(text, start) > back ? start : pos;
    }
    return pos;
}

size_t CharEndAt(std::string_view text, size_t pos) {
    const size_t start = CharStartAt(text, pos);
    // A position already on a boundary is its own end; only one inside a character moves forward.
    if (start == pos) return start;
    return start + DecodeCharAt(text, start).length;
}

// Needs room for four bytes at out and adds no terminator. A return of 0 means the code point
// cannot be encoded and nothing was written.
size_t EncodeUtf8(uint32_t codePoint, char* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    // Surrogates must be turned away here, or the 3-byte branch below would encode them.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    if (codePoint > 0x10FFFF) return 0;
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

}  // namespace platform
