// What of a window can be seen: its own rectangle, cut to its ancestors'
// client areas, less the siblings above it at every level and, on one screen,
// the top-level windows above its own.
#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"

namespace platform {

namespace {

bool Shown(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w && (w->style & WS_VISIBLE);
}

}  // namespace

ClipRegion VisibleRegion(HWND hwnd, bool clientOnly) {
    ClipRegion region;
    if (!IsWindowVisible(hwnd)) return region;
    Window* w = GetWindowPtr(hwnd);
    RECT base = clientOnly ? ClientRectOnScreen(hwnd) : WindowRectOnScreen(hwnd);
    if (RectEmpty(base)) return region;
    region.rects.push_back(base);
    const bool apart = CurrentTraits().surfacesApart;
    if (apart) {
        ClipTo(region, WindowRectOnScreen(TopLevelOf(hwnd)));
    } else {
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        ClipTo(region, RECT{0, 0, sw, sh});
    }
    // Ancestors' client areas, and the siblings above at every level.
    HWND cur = hwnd;
    for (Window* cw = w; cw && !IsTopLevel(*cw); cw = GetWindowPtr(cur)) {
        HWND parent = cw->parent;
        ClipTo(region, ClientRectOnScreen(parent));
        Window* p = GetWindowPtr(parent);
        bool above = false;
        for (HWND sib : p->children) {
            if (sib == cur) {
                above = true;
                continue;
            }
            if (above && Shown(sib)) SubtractRect(region, WindowRectOnScreen(sib));
        }
        cur = parent;
    }
    // Top-level windows above this one, where they share one screen.
    HWND top = cur;
    bool above = false;
    for (HWND t : TopLevelWindows()) {
        if (apart) break;
        if (t == top) {
            above = true;
            continue;
        }
        if (above && Shown(t)) SubtractRect(region, WindowRectOnScreen(t));
    }
    if (clientOnly) {
        for (HWND c : w->children)
            if (Shown(c)) SubtractRect(region, WindowRectOnScreen(c));
    }
    return region;
}

}  // namespace platform
