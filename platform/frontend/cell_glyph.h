// What one character cell may show: a single-width, visible, printable
// character. Everything else is replaced by a visible stand-in, so that no
// text ever carries a control, a combining mark or a double-width character
// to a terminal.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t ReplacementGlyph = 0xFFFD;

// codePoint itself when a cell can show it; otherwise its stand-in: the
// control pictures U+2400..U+2421 for C0 controls and DEL, U+FFFD for the
// rest (C1 controls, invalid bytes, surrogates, non-characters, unassigned,
// zero-width and double-width characters).
uint32_t ShowableCodePoint(uint32_t codePoint);

}  // namespace platform
