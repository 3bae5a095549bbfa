// The Font command: the font dialog, its choice written to the settings file.
#pragma once

#include "platform/api/platform.h"

int ChooseEditorFont(COLORREF* rgbText, LOGFONT* lpLogFont);
void FontCommand();
