/*
 * Fits text to a width in an HDC's font, finds the character a label marks with '&', and compares
 * strings without regard to ASCII case. WrapText splits at line feeds and hands each non-empty
 * paragraph to WrapParagraph, which appends its lines to the same vector. Wrapping and the
 * mnemonic search both step by DecodeCharAt, so a multi-byte character counts as one. Nothing is
 * kept between calls.
 */
#include "platform/controls/control_text.h"

#include <cstring>

#include "platform/text/utf8.h"

namespace platform {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

int Width(HDC hdc, const std::string& s, size_t from, size_t to) {
    if (to <= from) return 0;
    return LOWORD(GetTextExtent(hdc, s.data() + from, (int)(to - from)));
}

// Where the character at i ends; an invalid byte is a character of its own.
size_t NextBoundary(const std::string& s, size_t i) { return i + DecodeCharAt(s, i).length; }

// Greedy wrapping of one paragraph (no '\n' in it).
void WrapParagraph(HDC hdc, const std::string& p, int width, std::vector<std::string>& out) {
    size_t start = 0;
    while (start < p.size()) {
        if (Width(hdc, p, start, p.size()) <= width) {
            out.push_back(p.substr(start));
            return;
        }
        // The longest run from start that fits, cut after a space when there is one.
        size_t fit = start;
        size_t lastSpace = std::string::npos;
        for (size_t i = start; i < p.size();) {
            size_t next = NextBoundary(p, i);
            if (Width(hdc, p, start, next) > width) break;
            if (p[i] == ' ') lastSpace = i;
            fit = next;
            i = next;
        }
        // Taking one character anyway moves start forward; without it the loop would push empty
        // lines for ever.
        if (fit == start) fit = NextBoundary(p, start);  // not even one character fits
        size_t end = fit;
        size_t resume = fit;
        // With room for four characters, "ab cd" fits up to "ab c", so fit is 4 and lastSpace 2:
        // the line ends at 2 and the next starts at 3. When p[fit] is a space, the word before it
        // is whole and the cut stays at fit.
        if (lastSpace != std::string::npos && lastSpace > start && fit < p.size() && p[fit] != ' ') {
            end = lastSpace;
            resume = lastSpace + 1;
        }
        while (end > start && p[end - 1] == ' ') --end;
        out.push_back(p.substr(start, end - start));
        while (resume < p.size() && p[resume] == ' ') ++resume;
        start = resume;
    }
}

}  // namespace

uint32_t FoldMnemonic(uint32_t ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
    return ch;
}

uint32_t MnemonicOf(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '&') continue;
        // "R&&D &Save" passes over the pair and gives 's'.
        if (p[1] == '&') {
            ++p;
            continue;
        }
        const uint32_t ch = DecodeCharAt(p + 1, 0).codePoint;
        return ch == InvalidUtf8Byte ? 0 : FoldMnemonic(ch);
    }
    return 0;
}

std::vector<std::string> WrapText(HDC hdc, const std::string& text, int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string p = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!p.empty() && p.back() == '\r') p.pop_back();
        // An empty paragraph still makes a line, so empty text gives one empty line.
        if (p.empty()) lines.emplace_back();
        else WrapParagraph(hdc, p, width < 1 ? 1 : width, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (prefix.size() > s.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(s[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool LessNoCase(const std::string& a, const std::string& b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        char x = LowerAscii(a[i]), y = LowerAscii(b[i]);
        // Compared unsigned, so bytes from 0x80 up sort after ASCII whether or not char is signed.
        if (x != y) return (unsigned char)x < (unsigned char)y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Equal but for case: "Ab" comes before "ab", and only identical strings tie.
    return a < b;
}

}  // namespace platform
