#include "settings/paint_colors.h"

#include "base/program_state.h"

HBRUSH PaintEditorColors(HWND hwnd, HDC hdc) {
    SetBkColor(hdc, ps.rgbBackground);
    SetBkMode(hdc, OPAQUE);
    SetTextColor(hdc, ps.rgbText);
    // A dithered background lines up with the main window's client origin.
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    UnrealizeObject(ps.hBrush);
    SetBrushOrg(hdc, origin.x, origin.y);
    return ps.hBrush;
}
