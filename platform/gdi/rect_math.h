// Rectangle and clip arithmetic shared by the windowing core and drawing.
#pragma once

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

namespace platform {

bool RectEmpty(const RECT& r);
bool SameRect(const RECT& a, const RECT& b);
RECT Intersect(const RECT& a, const RECT& b);
RECT UnionRect(const RECT& a, const RECT& b);
bool PointIn(const RECT& r, int x, int y);
RECT Offset(const RECT& r, int dx, int dy);

// A region keeps only what lies inside r, or loses what does.
void ClipTo(ClipRegion& region, const RECT& r);
void SubtractRect(ClipRegion& region, const RECT& r);

}  // namespace platform
