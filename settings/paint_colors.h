// The editing control's colours, set on its device context before it paints.
#pragma once

#include "platform/api/platform.h"

HBRUSH PaintEditorColors(HWND hwnd, HDC hdc);
