// Moving the editor text between the control and files.
#pragma once

#include "platform/api/platform.h"

HFILE OpenByMode(LPCSTR name, LPCSTR mode);
int LoadFile(LPSTR name);
int SaveFile();
int SaveFileAs();
void LoadFromFile();
void SetAppCursor(LPCSTR id);
