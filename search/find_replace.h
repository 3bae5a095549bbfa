// Find and replace through the modeless dialogs, and the Repeat command.
#pragma once

#include "platform/api/platform.h"

void OpenFindDialog(HWND hwnd);
void OpenReplaceDialog(HWND hwnd);
LRESULT FindMessage();
void SearchText();
void UpdateRepeatItem();
