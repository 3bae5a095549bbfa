// Bracket matching on a copy of the editor text: the partner of a typed
// bracket shown for half a second, and the expression around the caret selected.
#pragma once

#include "platform/api/platform.h"

// What a scan returns when it finds no bracket.
#define NO_BRACKET 0xFFFF

WORD ScanForClose(LPCSTR text, WORD from);
WORD ScanBackForOpen(LPCSTR text, WORD caret);
void FlashMatch(HWND hwnd, int ch);
int SelectExpression(HWND hwnd);
void WaitMilliseconds(WORD ms);
