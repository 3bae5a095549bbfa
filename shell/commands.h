// The menu commands and the question asked before the program ends.
#pragma once

#include "platform/api/platform.h"

void DoCommand(HWND hwnd, WPARAM id);
int AskSaveOnExit();
