// The procedure that sees the editing control's messages before the control.
#pragma once

#include "platform/api/platform.h"

LRESULT CONTROLSUBCLASSPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
