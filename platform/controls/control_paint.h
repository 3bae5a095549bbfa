// What the small controls share when they paint: colours asked of the parent,
// the font, and placing a line of text in a rectangle.
#pragma once

#include "platform/api/platform.h"

namespace platform {

// Puts the default colours of a control of this WM_CTLCOLOR kind into hdc,
// then lets the parent change them; returns the brush for the background.
HBRUSH PrepareControlColors(HWND hwnd, HDC hdc, int ctlColorKind);

// Selects font (0: the system font) and returns what was selected before.
HGDIOBJ SelectControlFont(HDC hdc, HFONT font);

int LineHeight(HDC hdc);
int AverageCharWidth(HDC hdc);

// The top of a line of text centred in rc, placed on the look's grid.
int CentredLineTop(const RECT& rc, int lineHeight);

// Text drawn on one line at (x, y), "&x" underlining x unless noPrefix.
void DrawLabel(HDC hdc, int x, int y, const char* text, bool noPrefix);
// Width of text as DrawLabel shows it.
int LabelWidth(HDC hdc, const char* text, bool noPrefix);

}  // namespace platform
