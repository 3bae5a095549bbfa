// A grid of colour swatches, eight to a row, one of which may be selected:
// the control the colour dialog is made of. Arrows and the mouse select;
// the parent hears of it through WM_COMMAND with the control's identifier.
#pragma once

#include "platform/api/platform.h"

namespace platform {

constexpr const char* ColorGridClass = "#COLORGRID";
constexpr int ColorGridColumns = 8;
constexpr int ColorGridMaxColors = 64;

// wParam: the number of colours; lParam: a COLORREF array, copied.
constexpr UINT CGM_SETCOLORS = WM_USER + 0x40;
// wParam: the swatch to select, or (WPARAM)-1 for none.
constexpr UINT CGM_SETSEL = WM_USER + 0x41;
// Returns the selected swatch, or -1.
constexpr UINT CGM_GETSEL = WM_USER + 0x42;
// wParam: a swatch; returns its colour as it was given.
constexpr UINT CGM_GETCOLOR = WM_USER + 0x43;

// Notification codes.
constexpr WORD CGN_SELCHANGE = 1;  // the user selected a swatch
constexpr WORD CGN_DBLCLK = 2;     // the user double-clicked one

// Registers the class unless it is there already.
bool RegisterColorGridClass();

}  // namespace platform
