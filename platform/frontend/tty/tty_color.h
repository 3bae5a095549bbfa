// Choosing terminal colours for RGB values: 24-bit where the terminal takes
// it, else the nearest of xterm's 256, else of the 16 (or 8) ANSI colours.
#pragma once

#include <string>

#include "platform/api/platform.h"

namespace platform {

enum class ColorDepth { Mono, Ansi8, Ansi16, Xterm256, Direct };

// The depth a terminal description offers: its colour count and whether it
// takes RGB values directly.
ColorDepth DepthFromTerminal(int colors, bool directRgb);

// Whether COLORTERM says the terminal shows 24-bit colour.
bool ColortermSaysDirect(const char* colorterm);

// The terminal description to try for 24-bit colour when the user's lacks
// it: "xterm-256color" -> "xterm-direct", "foot" -> "foot-direct".
std::string DirectVariantOf(const std::string& term);

// The nearest colour among the cube and grey ramp of xterm's 256 (16..255);
// the first 16 are left out, since terminals redefine them.
int NearestXterm256(COLORREF rgb);
// The nearest of the first count (8 or 16) ANSI colours in their usual shades.
int NearestAnsi(COLORREF rgb, int count);
// The RGB that a colour number stands for at a depth (for tests and distances).
COLORREF Xterm256Rgb(int index);
COLORREF AnsiRgb(int index);

// The colour number to hand the terminal at a depth: RGB packed as 0xRRGGBB
// for Direct, an index otherwise, -1 for Mono.
int TerminalColor(COLORREF rgb, ColorDepth depth);

}  // namespace platform
