// The About box and its dialog procedure.
#pragma once

#include "platform/api/platform.h"

BOOL ABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
void ShowAboutBox(HWND hwnd);
