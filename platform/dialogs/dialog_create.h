// Dialogs from templates: dialog units to pixels on the system font's
// character grid, the window and its controls, then WM_INITDIALOG.
#pragma once

#include "platform/api/platform.h"

namespace platform {

// A control's rectangle in pixels from its template rectangle in dialog
// units (4 across and 8 down to a character of cw x ch pixels). Edges fall on
// whole characters, so a character screen shows every control whole.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, int cw, int ch);

// The dialog built and initialised but hidden; 0 when the window or one of
// its controls cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DLGTEMPLATE* tpl, HWND owner, DLGPROC proc, bool modal);

}  // namespace platform
