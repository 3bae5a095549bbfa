// Forward, case-sensitive search in the editor text, and selecting what it found.
#include "search/text_search.h"

#include <cstring>

#include "base/program_state.h"

WORD FindInText(LPCSTR text, size_t length, LPCSTR pattern, size_t patternLength) {
    // The length check also keeps the unsigned subtraction below from wrapping round.
    if (patternLength == 0 || patternLength > length) return NOT_FOUND;
    size_t last = length - patternLength;
    for (size_t i = 0; i <= last;) {
        // Only starts that leave room for the whole pattern are scanned, so memcmp stays inside
        // the text: with 5 bytes and a pattern of 2, last is 3 and the first scan covers 4 bytes.
        const void* first = memchr(text + i, pattern[0], last - i + 1);
        if (!first) break;
        i = (size_t)((LPCSTR)first - text);
        if (memcmp(text + i, pattern, patternLength) == 0) return (WORD)i;
        i++;
    }
    return NOT_FOUND;
}

WORD FindSubstring(LPCSTR text, LPCSTR pattern) {
    return FindInText(text, strlen(text), pattern, strlen(pattern));
}

WORD FindFrom(WORD start) {
    GetWindowText(ps.hwndEdit, ps.lpText, TEXT_BUFFER_SIZE);
    // A start equal to the length passes and searches an empty string.
    if (start > strlen(ps.lpText)) return NOT_FOUND;
    return FindSubstring(ps.lpText + start, ps.lpFindWhat);
}

void SetSelection(WORD start, WORD end) {
    SendMessage(ps.hwndEdit, EM_SETSEL, 0, MAKELONG(start, end));
}
