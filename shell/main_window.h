// The main window: its class, its creation and its window procedure.
#pragma once

#include "platform/api/platform.h"

int RegisterMainClass(HINSTANCE hInstance);
int CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
LRESULT MAINWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
