// Font sizes as a font dialog shows them: points at 96 pixels per inch,
// against the font record's height in pixels.
#pragma once

#include <vector>

namespace platform {

constexpr int ScreenPixelsPerInch = 96;
constexpr int DefaultPointSize = 9;

// The sizes a font dialog lists, smallest first.
const std::vector<int>& ListedPointSizes();

// The point size a record's height stands for: a negative height is the
// character height in pixels, a positive one the cell height, taken alike;
// zero is the default size.
int PointsFromHeight(int lfHeight);

// The record's height for a point size: the negative character height (9 -> -12).
int HeightFromPoints(int points);

// The listed size nearest to a point size (the smaller of two as near).
int NearestListedSize(int points);

}  // namespace platform
