// The platform's UTF-8 codec: strict decoding, encoding, character bounds.
#include "platform/text/utf8.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The second byte's range rules out overlong forms, surrogates and values
// past U+10FFFF; the later bytes only need to be continuations.
struct SecondByteRange {
    unsigned char low, high;
};

SecondByteRange SecondByteAfter(unsigned char lead) {
    switch (lead) {
        case 0xE0: return {0xA0, 0xBF};
        case 0xED: return {0x80, 0x9F};
        case 0xF0: return {0x90, 0xBF};
        case 0xF4: return {0x80, 0x8F};
        default: return {0x80, 0xBF};
    }
}

// Whether the bytes after the lead, as many as there are, fit a well-formed sequence.
bool TailFits(const unsigned char* bytes, size_t count) {
    if (count == 0) return true;
    const SecondByteRange range = SecondByteAfter(bytes[0]);
    if (bytes[1] < range.low || bytes[1] > range.high) return false;
    for (size_t i = 2; i <= count; ++i)
        if (!IsContinuation(bytes[i])) return false;
    return true;
}

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Bytes a sequence led by this byte takes: 1 for ASCII, 2 to 4 for a lead
// byte, 0 for a byte that leads none.
size_t LeadLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Bytes of the well-formed sequence at pos, 0 when the byte there starts none.
size_t SequenceLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const unsigned char* bytes = BytesOf(text) + pos;
    const size_t length = LeadLength(bytes[0]);
    if (length == 0 || text.size() - pos < length) return 0;
    return TailFits(bytes, length - 1) ? length : 0;
}

}  // namespace

DecodedChar DecodeMultiByteAt(std::string_view text, size_t pos) {
    const size_t length = SequenceLength(text, pos);
    if (length == 0) return {InvalidUtf8Byte, 1};
    const unsigned char* bytes = BytesOf(text) + pos;
    uint32_t codePoint = length == 1 ? bytes[0] : bytes[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    return {codePoint, length};
}

size_t CharStartAt(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    if (!IsContinuation(BytesOf(text)[pos])) return pos;
    // Valid sequences never overlap, so the first lead byte behind pos whose
    // sequence reaches over pos is the one pos falls in.
    for (size_t back = 1; back <= 3 && back <= pos; ++back) {
        const size_t start = pos - back;
        if (!IsContinuation(BytesOf(text)[start]))
            return SequenceLength(text, start) > back ? start : pos;
    }
    return pos;
}

size_t CharEndAt(std::string_view text, size_t pos) {
    const size_t start = CharStartAt(text, pos);
    if (start == pos) return start;
    return start + DecodeCharAt(text, start).length;
}

size_t Utf8CharCount(const char* text, size_t length) {
    size_t count = 0;
    for (size_t pos = 0; pos < length; ++count) DecodeUtf8(text, length, &pos);
    return count;
}

size_t Utf8FittingLength(const char* text, size_t length, size_t room) {
    if (length <= room) return length;
    return CharStartAt(std::string_view(text, length), room);
}

bool IsUtf8Prefix(std::string_view bytes) {
    if (bytes.empty()) return false;
    const size_t length = LeadLength(BytesOf(bytes)[0]);
    return length > bytes.size() && TailFits(BytesOf(bytes), bytes.size() - 1);
}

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

void AppendUtf8(std::string* out, uint32_t codePoint) {
    char bytes[4];
    size_t length = EncodeUtf8(codePoint, bytes);
    if (length == 0) length = EncodeUtf8(0xFFFD, bytes);
    // Byte by byte: GCC 12 inlining append(bytes, length) across a whole
    // link warns of reads past the four bytes that never happen.
    for (size_t i = 0; i < length; ++i) out->push_back(bytes[i]);
}

}  // namespace platform
