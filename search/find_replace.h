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
void UpdateRepeatItem();
