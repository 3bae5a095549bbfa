// The Background color command: the colour dialog and the editor's brush.
#pragma once

#include "platform/api/platform.h"

COLORREF ChooseBackground(COLORREF rgbInitial);
void BackgroundCommand();
