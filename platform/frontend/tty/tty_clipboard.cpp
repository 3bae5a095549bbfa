/*
 * Builds the escape sequence that hands text to a terminal's clipboard: ClipboardSequence checks
 * the length, then frames what Base64 returns, and neither keeps any state.
 */
#include "platform/frontend/tty/tty_clipboard.h"

namespace platform {

std::string Base64(const std::string& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        // v has 24 bits, so the top six need no mask.
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes may be left, filled up with zero bits and padded to four characters: "A"
    // gives "QQ==" and "AB" gives "QUI=".
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string ClipboardSequence(const std::string& text) {
    // The limit counts the text before encoding, which adds about a third.
    if (text.size() > MaxClipboardExport) return std::string();
    return "\x1b]52;c;" + Base64(text) + "\x07";
}

}  // namespace platform
