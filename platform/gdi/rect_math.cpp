// Rectangle and clip arithmetic shared by the windowing core and drawing.
#include "platform/gdi/rect_math.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

// Right and bottom lie outside the rectangle, so equal edges already mean empty, as do reversed
// ones.
bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Rectangles that merely touch share nothing: spans 0-10 and 10-20 meet at 10-10, which becomes
// the zero rectangle.
RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (RectEmpty(r)) return RECT{0, 0, 0, 0};
    return r;
}

RECT UnionRect(const RECT& a, const RECT& b) {
    // Without these checks an empty rectangle at 0,0 would stretch the result to the origin.
    if (RectEmpty(a)) return b;
    if (RectEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool PointIn(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

RECT Offset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void ClipTo(ClipRegion& region, const RECT& r) {
    size_t kept = 0;
    for (const RECT& a : region.rects) {
        RECT i = Intersect(a, r);
        // Compacts in place; kept never passes the rectangle being read, so unread ones are not
        // overwritten.
        if (!RectEmpty(i)) region.rects[kept++] = i;
    }
    region.rects.truncate(kept);
}

void SubtractRect(ClipRegion& region, const RECT& cut) {
    RectList out;
    for (const RECT& a : region.rects) {
        RECT i = Intersect(a, cut);
        if (RectEmpty(i)) {
            out.push_back(a);
            continue;
        }
        // The strips above and below take the full width, those at the sides only the height of
        // the cut, so none overlap. Cutting 2,3,6,8 from 0,0,10,10 leaves 0,0,10,3, then
        // 0,8,10,10, then 0,3,2,8 and 6,3,10,8.
        if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
        if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
        if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
        if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
    }
    region.rects = std::move(out);
}

}  // namespace platform
