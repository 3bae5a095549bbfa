// ScrollWindow: a window's pixels move on its surface, and only what they
// uncover is painted again.
#include <cstdlib>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/rect_math.h"

namespace platform {

namespace {

// The pixels may move only where all of the area shows, in one piece: what
// covers any of it (a menu, a dialog) would move along with it.
bool AreaShowsWhole(HWND hwnd, const RECT& areaOnSurface) {
    const ClipRegion visible = SurfaceRegion(hwnd, true);
    for (const RECT& part : visible.rects)
        if (part.left <= areaOnSurface.left && part.top <= areaOnSurface.top &&
            part.right >= areaOnSurface.right && part.bottom >= areaOnSurface.bottom)
            return true;
    return false;
}

bool MovePixels(HWND hwnd, const RECT& area, int dx, int dy) {
    if (!IsWindowVisible(hwnd)) return false;
    if (std::llabs(dx) >= area.right - area.left || std::llabs(dy) >= area.bottom - area.top) return false;
    const SurfacePlace place = SurfacePlaceOf(hwnd);
    const RECT client = OnSurface(ClientRectOnScreen(hwnd), place);
    const RECT onSurface = Offset(area, client.left, client.top);
    if (!AreaShowsWhole(hwnd, onSurface)) return false;
    return CurrentFrontEnd()->MoveArea(place.surface, onSurface, dx, dy);
}

}  // namespace

}  // namespace platform

using namespace platform;

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return;
    RECT area;
    GetClientRect(hwnd, &area);
    if (scrollRect) area = Intersect(area, *scrollRect);
    if (clipRect) area = Intersect(area, *clipRect);
    if (RectEmpty(area) || (dx == 0 && dy == 0)) return;
    // What was already due for painting is stale where it lands, too.
    const bool pending = w->needsPaint;
    const RECT stale = Intersect(w->invalid, area);
    if (!MovePixels(hwnd, area, dx, dy)) {
        InvalidateRect(hwnd, &area, TRUE);
        return;
    }
    MarkScreenDirty();
    if (pending && !RectEmpty(stale)) {
        const RECT moved = Intersect(Offset(stale, dx, dy), area);
        InvalidateRect(hwnd, &moved, TRUE);
    }
    if (dy > 0) {
        const RECT uncovered{area.left, area.top, area.right, area.top + dy};
        InvalidateRect(hwnd, &uncovered, TRUE);
    } else if (dy < 0) {
        const RECT uncovered{area.left, area.bottom + dy, area.right, area.bottom};
        InvalidateRect(hwnd, &uncovered, TRUE);
    }
    if (dx > 0) {
        const RECT uncovered{area.left, area.top, area.left + dx, area.bottom};
        InvalidateRect(hwnd, &uncovered, TRUE);
    } else if (dx < 0) {
        const RECT uncovered{area.right + dx, area.top, area.right, area.bottom};
        InvalidateRect(hwnd, &uncovered, TRUE);
    }
}
