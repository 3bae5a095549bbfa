// Dialogs from templates: dialog units to pixels on the look's grid, the
// window and its controls, then WM_INITDIALOG.
#pragma once

#include "platform/api/platform.h"

namespace platform {

// A control's rectangle in pixels from its template rectangle in dialog
// units (4 across and 8 down to a character of cw x ch pixels). Edges fall on
// the nearest line of a grid of gridWidth x gridHeight pixels (0: whole
// characters), so a character screen shows every control whole; anything with
// a size keeps at least one step of the grid.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, int cw, int ch, int gridWidth = 0, int gridHeight = 0);

// The dialog built and initialised but hidden; 0 when the window or one of
// its controls cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DLGTEMPLATE* tpl, HWND owner, DLGPROC proc, bool modal);

}  // namespace platform
