// The settings file "ZPD.INI" in the directory current at start-up. Without
// a usable path nothing is read (the defaults apply) and nothing is written.
#pragma once

#include "platform/api/platform.h"

void BuildIniPath();
int ReadSettingString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size);
int ReadSettingInt(LPCSTR section, LPCSTR key, int defaultValue);
void WriteSetting(LPCSTR section, LPCSTR key, LPCSTR value);
