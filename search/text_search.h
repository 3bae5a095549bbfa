// Forward, case-sensitive search for the find string in the editor text, and
// the selection it leaves: what both Find and the replacing half stand on.
#pragma once

#include "platform/api/platform.h"

// What FindSubstring returns when the pattern does not occur.
#define NOT_FOUND 0xFFFF

WORD FindSubstring(LPCSTR text, LPCSTR pattern);
// The first occurrence of pattern (patternLength bytes) in text (length bytes),
// or NOT_FOUND; an empty pattern is never found.
WORD FindInText(LPCSTR text, size_t length, LPCSTR pattern, size_t patternLength);
// Copies the editor text and finds the pattern from start on, relative to
// start; a start beyond the copy finds nothing.
WORD FindFrom(WORD start);
// Selects start..end in the editor.
void SetSelection(WORD start, WORD end);
