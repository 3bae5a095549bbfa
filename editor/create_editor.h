// The editing control: the only child of the main window.
#pragma once

#include "platform/api/platform.h"

int CreateEditor(HWND hwndParent);
