#include "platform/frontend/cell_glyph.h"

#include <locale.h>
#include <wchar.h>

namespace platform {

namespace {

struct Range {
    uint32_t first;
    uint32_t last;
};

// Zero-width and double-width blocks every terminal agrees on; consulted even
// when the C library's width table is at hand, so a cell never holds them.
constexpr Range notSingleWidth[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x1100, 0x115F},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0x20D0, 0x20FF},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFE30, 0xFE4F},
    {0xFEFF, 0xFEFF},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0xFFF9, 0xFFFB},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD}, {0xE0000, 0xE0FFF},
};

bool InTable(uint32_t codePoint) {
    for (const Range& r : notSingleWidth)
        if (codePoint >= r.first && codePoint <= r.last) return true;
    return false;
}

// The width the C library gives, read in a UTF-8 locale whatever the
// process's own locale is; 1 when no such locale exists.
int LibraryWidth(uint32_t codePoint) {
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == static_cast<locale_t>(nullptr)) return 1;
    locale_t previous = uselocale(utf8);
    int width = wcwidth(static_cast<wchar_t>(codePoint));
    uselocale(previous);
    return width;
}

bool IsNonCharacter(uint32_t codePoint) {
    return (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE;
}

bool ShowsAsItself(uint32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
    if (IsNonCharacter(codePoint) || InTable(codePoint)) return false;
    return LibraryWidth(codePoint) == 1;
}

}  // namespace

uint32_t ShowableCodePoint(uint32_t codePoint) {
    if (codePoint < 0x20) return 0x2400 + codePoint;
    if (codePoint < 0x7F) return codePoint;
    if (codePoint == 0x7F) return 0x2421;
    if (codePoint < 0xA0) return ReplacementGlyph;
    // Asking the C library means switching locales, which costs more than
    // drawing a cell; frames and scroll bars draw the same few characters all
    // the time, so the basic plane's answers are kept (0: not asked yet).
    static uint8_t known[0x10000];
    if (codePoint >= 0x10000) return ShowsAsItself(codePoint) ? codePoint : ReplacementGlyph;
    if (known[codePoint] == 0) known[codePoint] = ShowsAsItself(codePoint) ? 1 : 2;
    return known[codePoint] == 1 ? codePoint : ReplacementGlyph;
}

}  // namespace platform
