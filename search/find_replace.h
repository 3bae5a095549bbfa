// Find and replace through the modeless dialogs, and the Repeat command.
#pragma once

#include "platform/api/platform.h"

// What FindSubstring returns when the pattern does not occur.
#define NOT_FOUND 0xFFFF

void OpenFindDialog(HWND hwnd);
void OpenReplaceDialog(HWND hwnd);
LRESULT FindMessage();
void SearchText();
WORD FindSubstring(LPCSTR text, LPCSTR pattern);
// The first occurrence of pattern (patternLength bytes) in text (length bytes),
// or NOT_FOUND; an empty pattern is never found.
WORD FindInText(LPCSTR text, size_t length, LPCSTR pattern, size_t patternLength);
// Copies the editor text and finds the pattern from start on, relative to
// start; a start beyond the copy finds nothing.
WORD FindFrom(WORD start);
// Selects start..end in the editor.
void SetSelection(WORD start, WORD end);
void UpdateRepeatItem();
