/*
 * Turns byte positions into screen columns and back, and produces the text to draw. The walks
 * share one pattern: PlainRun skips printable ASCII quickly, and GlyphAt takes the single
 * character that stopped it. The column is carried along because a tab's width depends on where it
 * stands. Measuring, hit testing and drawing take their widths from the same two functions, so a
 * change to a glyph's width reaches them together.
 */
#include "platform/controls/edit/edit_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/text/utf8.h"

namespace platform {

namespace {

// Shown for a byte that starts no valid UTF-8 sequence.
constexpr uint32_t kInvalidSymbol = 0xFFFD;
// Shown for code points that would move or hide text on a terminal: C1
// controls, bidirectional and zero-width formatting, line separators.
constexpr uint32_t kFormatSymbol = 0x2426;

bool IsFormatCodePoint(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x180E ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB);
}

// Bytes from 0x80 up fail whether char is signed or not: as negative values they miss the lower
// bound, as positive ones the upper.
bool IsPlain(char c) { return c >= 0x20 && c < 0x7F; }

Glyph Symbol(size_t length, uint32_t cp) {
    Glyph glyph{length, 1, {}, 0};
    glyph.shownLength = EncodeUtf8(cp, glyph.shown);
    return glyph;
}

}  // namespace

// Checked eight bytes at a time, since a line can be the whole 32 KB text
// and is measured on every keystroke.
size_t PlainRun(std::string_view text, size_t pos, size_t end) {
    // Precondition: pos <= end <= text.size(), as end - at is unsigned and would wrap.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    size_t at = pos;
    while (end - at >= 8) {
        uint64_t bytes;
        std::memcpy(&bytes, text.data() + at, sizeof bytes);
        // Subtracting 0x20 sets the high bit of a byte below it, and ~bytes drops those that had
        // it set already. A borrow can mark a neighbour wrongly, but only when a real hit caused
        // it. The mask is merely tested for zero, so this does no harm, and the byte loop below
        // finds the exact end.
        const uint64_t below = (bytes - 0x20 * kOnes) & ~bytes & kHighs;  // a byte < 0x20
        const uint64_t above = ((bytes + kOnes) | bytes) & kHighs;        // a byte >= 0x7F
        if ((below | above) != 0) break;
        at += 8;
    }
    while (at < end && IsPlain(text[at])) ++at;
    return at - pos;
}

Glyph GlyphAt(std::string_view text, size_t pos, int column) {
    const DecodedChar ch = DecodeCharAt(text, pos);
    if (ch.length == 0) return Glyph{0, 0, {}, 0};
    // A tab at column 5 takes 3 columns, one at column 8 takes 8.
    if (ch.codePoint == '\t') return Glyph{1, kTabColumns - column % kTabColumns, {' '}, 1};
    if (ch.codePoint < 0x20) return Symbol(1, 0x2400 + ch.codePoint);  // the control pictures
    if (ch.codePoint == 0x7F) return Symbol(1, 0x2421);
    if (ch.codePoint == InvalidUtf8Byte) return Symbol(1, kInvalidSymbol);
    if (IsFormatCodePoint(ch.codePoint)) return Symbol(ch.length, kFormatSymbol);
    // Whatever its byte count, an ordinary character counts as one column.
    Glyph glyph{ch.length, 1, {}, ch.length};
    std::memcpy(glyph.shown, text.data() + pos, ch.length);
    return glyph;
}

int ColumnOf(std::string_view text, size_t lineStart, size_t pos) {
    return AdvanceColumn(text, lineStart, pos, 0);
}

int AdvanceColumn(std::string_view text, size_t from, size_t to, int column) {
    if (to > text.size()) to = text.size();
    size_t at = from;
    while (at < to) {
        const size_t run = PlainRun(text, at, to);
        column += static_cast<int>(run);
        at += run;
        if (at >= to) break;
        const Glyph glyph = GlyphAt(text, at, column);
        column += glyph.columns;
        // When `to` falls inside a multibyte character, this steps past it, and the character's
        // full width has been counted.
        at += glyph.length;
    }
    return column;
}

size_t SeekColumn(std::string_view text, size_t pos, size_t end, int* column, int target) {
    if (end > text.size()) end = text.size();
    while (pos < end && *column < target) {
        // Plain bytes take one column each, so no more of them than the columns left are scanned.
        const size_t wanted = static_cast<size_t>(target - *column);
        const size_t run = PlainRun(text, pos, std::min(end, pos + wanted));
        if (run > 0) {
            *column += static_cast<int>(run);
            pos += run;
            continue;
        }
        const Glyph glyph = GlyphAt(text, pos, *column);
        // With "ab\tc" and target 5, the tab at column 2 would end at 8, so the walk stops before
        // it with *column at 2.
        if (*column + glyph.columns > target) break;
        *column += glyph.columns;
        pos += glyph.length;
    }
    return pos;
}

size_t PosAtColumn(std::string_view text, size_t lineStart, size_t lineEnd, int column) {
    if (lineEnd > text.size()) lineEnd = text.size();
    int at = 0;
    size_t pos = lineStart;
    while (pos < lineEnd) {
        const size_t run = PlainRun(text, pos, lineEnd);
        if (run > 0) {
            // Inside a plain run the column offset is the byte offset; a column left of the line
            // gives its start.
            if (column < at + static_cast<int>(run))
                return column <= at ? pos : pos + static_cast<size_t>(column - at);
            at += static_cast<int>(run);
            pos += run;
            continue;
        }
        const Glyph glyph = GlyphAt(text, pos, at);
        // A tab from column 2 to 8 gives its start for columns 2 to 4 and its end for 5 to 7. A
        // one-column glyph gives its start.
        if (column < at + glyph.columns)
            return 2 * (column - at) < glyph.columns ? pos : pos + glyph.length;
        at += glyph.columns;
        pos += glyph.length;
    }
    return lineEnd;
}

int RenderRun(std::string_view text, size_t from, size_t to, int column, int clipFrom, int clipTo,
              std::string* out, int* drawnFrom) {
    if (to > text.size()) to = text.size();
    *drawnFrom = column < clipFrom ? clipFrom : column;
    for (size_t pos = from; pos < to && column < clipTo;) {
        // No plain byte past clipTo can show: the scan stops there.
        const size_t run =
            PlainRun(text, pos, std::min(to, pos + static_cast<size_t>(clipTo - column)));
        if (run > 0) {
            // A run from column 0 with clipFrom at 3 drops 3 bytes; one wholly left of the clip
            // drops all its bytes yet still advances the column.
            const size_t skip =
                column < clipFrom ? std::min(run, static_cast<size_t>(clipFrom - column)) : 0;
            out->append(text.data() + pos + skip, run - skip);
            column += static_cast<int>(run);
            pos += run;
            continue;
        }
        const Glyph glyph = GlyphAt(text, pos, column);
        const int end = column + glyph.columns;
        if (end > clipFrom) {
            if (text[pos] == '\t') {
                // A tab can be cut at both edges: from column 2 to 8, clipped to [4, 6), it draws
                // 2 spaces, and the function returns 8.
                const int first = column < clipFrom ? clipFrom : column;
                const int last = end < clipTo ? end : clipTo;
                out->append(static_cast<size_t>(last - first), ' ');
            } else {
                out->append(glyph.shown, glyph.shownLength);
            }
        }
        column = end;
        pos += glyph.length;
    }
    return column;
}

}  // namespace platform
