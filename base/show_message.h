// A formatted message box owned by the main window.
#pragma once

#include "platform/api/platform.h"

void ShowMessage(UINT style, LPCSTR caption, LPCSTR format, ...)
    __attribute__((format(printf, 3, 4)));
