// Rectangle and clip arithmetic shared by the windowing core and drawing.
#pragma once

#include <cstddef>

#include "platform/api/platform.h"
#include "platform/frontend/frontend.h"

namespace platform {

bool RectEmpty(const RECT& r);
bool SameRect(const RECT& a, const RECT& b);
// Two lists of rectangles (std::vector, RectList) the same, in order.
template <class List>
bool SameRects(const List& a, const List& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameRect(a[i], b[i])) return false;
    return true;
}
RECT Intersect(const RECT& a, const RECT& b);
RECT UnionRect(const RECT& a, const RECT& b);
bool PointIn(const RECT& r, int x, int y);
RECT Offset(const RECT& r, int dx, int dy);

// A region keeps only what lies inside r, or loses what does.
void ClipTo(ClipRegion& region, const RECT& r);
void SubtractRect(ClipRegion& region, const RECT& r);

}  // namespace platform
