#include "editor/bracket_match.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/program_state.h"

namespace {

// Stretches without brackets are skipped a block at a time, eight bytes to a
// word: '(' (0x28) and ')' (0x29) differ only in their lowest bit.
constexpr size_t Block = 32;

constexpr uint64_t EveryByte(uint8_t b) { return 0x0101010101010101ull * b; }

// Nonzero when some byte of w is zero.
uint64_t ZeroBytes(uint64_t w) { return (w - EveryByte(1)) & ~w & EveryByte(0x80); }

uint64_t BracketBytes(uint64_t w) { return ZeroBytes((w & EveryByte(0xFE)) ^ EveryByte('(')); }

// Whether the block at `at` may hold a bracket, or a terminating zero when asked.
bool BlockMayHold(LPCSTR at, bool orZero) {
    uint64_t hits = 0;
    for (size_t k = 0; k < Block; k += 8) {
        uint64_t w;
        memcpy(&w, at + k, sizeof w);
        hits |= BracketBytes(w) | (orZero ? ZeroBytes(w) : 0);
    }
    return hits != 0;
}

}  // namespace

WORD ScanForClose(LPCSTR text, WORD from) {
    const size_t length = strlen(text);
    WORD count = 0;
    for (size_t i = from; i < length;) {
        if (i + Block <= length && !BlockMayHold(text + i, false)) {
            i += Block;
            continue;
        }
        for (const size_t stop = std::min(i + Block, length); i < stop; i++) {
            if (text[i] == ')') {
                if (count == 0) return (WORD)i;
                count--;
            } else if (text[i] == '(') {
                count++;
            }
        }
    }
    return NO_BRACKET;
}

WORD ScanBackForOpen(LPCSTR text, WORD caret) {
    WORD count = 0;
    for (size_t i = caret; i > 0;) {
        if (i >= Block && !BlockMayHold(text + i - Block, true)) {
            i -= Block;
            continue;
        }
        for (const size_t stop = i >= Block ? i - Block : 0; i > stop;) {
            i--;
            if (text[i] == 0) return NO_BRACKET;
            if (text[i] == '(') {
                if (count == 0) return (WORD)i;
                count--;
            } else if (text[i] == ')') {
                count++;
            }
        }
    }
    return NO_BRACKET;
}

// Copies the text into the transfer buffer and returns the selection start;
// NO_BRACKET when the caret stands beyond the copy, where nothing may be read.
static WORD CopyTextAndCaret(HWND hwnd) {
    GetWindowText(hwnd, ps.lpText, TEXT_BUFFER_SIZE);
    WORD caret = LOWORD(SendMessage(hwnd, EM_GETSEL, 0, 0));
    if (caret > strlen(ps.lpText)) return NO_BRACKET;
    return caret;
}

void FlashMatch(HWND hwnd, int ch) {
    WORD caret = CopyTextAndCaret(hwnd);
    if (caret == NO_BRACKET) return;

    // A typed "(" pairs with the first unpaired ")" after the insertion point.
    WORD match = ch == '(' ? ScanForClose(ps.lpText, caret) : ScanBackForOpen(ps.lpText, caret);
    if (match == NO_BRACKET) return;

    SendMessage(hwnd, EM_SETSEL, 0, MAKELONG(match, match + 1));
    WaitMilliseconds(500);
    SendMessage(hwnd, EM_SETSEL, 0, MAKELONG(caret, caret));
}

int SelectExpression(HWND hwnd) {
    WORD caret = CopyTextAndCaret(hwnd);
    if (caret == NO_BRACKET) return 0;

    WORD open = ScanBackForOpen(ps.lpText, caret);
    if (open == NO_BRACKET) return 0;
    WORD close = ScanForClose(ps.lpText, open + 1);
    if (close == NO_BRACKET) return 0;

    SendMessage(hwnd, EM_SETSEL, 0, MAKELONG(open, close + 1));
    return 1;
}

void WaitMilliseconds(WORD ms) {
    TIMERINFO ti;
    ti.dwSize = sizeof ti;
    TimerCount(&ti);
    DWORD t0 = ti.dwmsSinceStart;
    // Elapsed time taken modulo 2^32, so a counter that wraps does not end the wait early.
    do {
        TimerCount(&ti);
    } while ((DWORD)(ti.dwmsSinceStart - t0) < ms);
}
