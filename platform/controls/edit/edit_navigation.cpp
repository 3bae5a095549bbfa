/*
 * Works in byte offsets and keeps nothing between calls. NextCharPos and PrevCharPos make single
 * steps, and the word functions repeat them for as long as the class at the new position stays the
 * same. Break ends those runs, so a word step or a double-click never carries a run over a line
 * end.
 */
#include "platform/controls/edit/edit_navigation.h"

#include <cstring>

#include "platform/text/utf8.h"

namespace platform {

namespace {

// Brackets and quotes end a word, so a Lisp symbol such as *print-base* or
// 1+ is one word while "(foo" is two runs.
bool IsDelimiter(unsigned char b) { return b != 0 && std::strchr("()[]{}\"'`,;", b) != nullptr; }

}  // namespace

CharClass CharClassAt(std::string_view text, size_t pos) {
    if (pos >= text.size()) return CharClass::Break;
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b == '\r' || b == '\n') return CharClass::Break;
    if (b == ' ' || b == '\t') return CharClass::Space;
    // Bytes from 0x80 up fall through to Word, so accented and other non-ASCII letters join the
    // word around them.
    if (b < 0x20 || b == 0x7F || IsDelimiter(b)) return CharClass::Punctuation;
    return CharClass::Word;
}

size_t NextCharPos(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
    // A byte that starts no valid sequence has length 1, so a loop over these steps still moves
    // on.
    return pos + DecodeCharAt(text, pos).length;
}

size_t PrevCharPos(std::string_view text, size_t pos) {
    if (pos > text.size()) pos = text.size();
    if (pos == 0) return 0;
    if (pos >= 2 && text[pos - 1] == '\n' && text[pos - 2] == '\r') return pos - 2;
    return CharStartAt(text, pos - 1);
}

size_t NextWordPos(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    const CharClass start = CharClassAt(text, pos);
    if (start == CharClass::Break) return NextCharPos(text, pos);
    // In "foo (bar" a step from 0 passes the word to 3, then the space, and returns 4; the next
    // stops at 5, after the bracket. From a space only the second loop moves.
    if (start != CharClass::Space)
        while (pos < text.size() && CharClassAt(text, pos) == start) pos = NextCharPos(text, pos);
    while (pos < text.size() && CharClassAt(text, pos) == CharClass::Space)
        pos = NextCharPos(text, pos);
    return pos;
}

size_t PrevWordPos(std::string_view text, size_t pos) {
    if (pos > text.size()) pos = text.size();
    if (pos == 0) return 0;
    size_t prev = PrevCharPos(text, pos);
    if (CharClassAt(text, prev) == CharClass::Break) return prev;
    while (CharClassAt(text, prev) == CharClass::Space) {
        pos = prev;
        if (pos == 0) return 0;
        prev = PrevCharPos(text, pos);
        // Spaces that indent a line stop the step at the line's start, not at the break before it.
        if (CharClassAt(text, prev) == CharClass::Break) return pos;
    }
    // This run cannot be Break, as both checks above have returned by then.
    const CharClass run = CharClassAt(text, prev);
    while (CharClassAt(text, prev) == run) {
        pos = prev;
        if (pos == 0) break;
        prev = PrevCharPos(text, pos);
    }
    return pos;
}

TextRange WordAround(std::string_view text, size_t pos) {
    if (pos > text.size()) pos = text.size();
    pos = CharStartAt(text, pos);
    // At a line's end the click belongs to the character before it.
    if (CharClassAt(text, pos) == CharClass::Break) {
        if (pos == 0) return {pos, pos};
        const size_t prev = PrevCharPos(text, pos);
        // Two breaks in a row mean an empty line, so nothing is selected.
        if (CharClassAt(text, prev) == CharClass::Break) return {pos, pos};
        pos = prev;
    }
    const CharClass run = CharClassAt(text, pos);
    size_t start = pos;
    while (start > 0) {
        const size_t prev = PrevCharPos(text, start);
        if (CharClassAt(text, prev) != run) break;
        start = prev;
    }
    size_t end = pos;
    while (end < text.size() && CharClassAt(text, end) == run) end = NextCharPos(text, end);
    return {start, end};
}

}  // namespace platform
