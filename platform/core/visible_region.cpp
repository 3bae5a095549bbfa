// What of a window can be seen: its own rectangle, cut to its ancestors'
// client areas, less the siblings above it at every level and, on one screen,
// the top-level windows above its own.
#include <cstdio>
#include <cstdlib>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"

namespace platform {

namespace {

bool Shown(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    return w && (w->style & WS_VISIBLE);
}

ClipRegion WorkOutVisibleRegion(HWND hwnd, bool clientOnly) {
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

}  // namespace

// Worked out once an epoch: the caret asks at every frame, and every paint.
ClipRegion VisibleRegion(HWND hwnd, bool clientOnly) {
    Window* w = GetWindowPtr(hwnd);
    if (!w) return ClipRegion{};
    const int which = clientOnly ? 1 : 0;
    if (w->visibleIn[which] != GeometryEpoch()) {
        w->visible[which] = WorkOutVisibleRegion(hwnd, clientOnly).rects;
        w->visibleIn[which] = GeometryEpoch();
    }
#ifdef ZP_SELF_CHECKS
    // A change that did not call GeometryChanged shows here, in every test.
    if (!SameRects(WorkOutVisibleRegion(hwnd, clientOnly).rects, w->visible[which])) {
        fprintf(stderr, "what a window shows changed without GeometryChanged\n");
        abort();
    }
#endif
    ClipRegion region;
    region.rects = w->visible[which];
    return region;
}

}  // namespace platform
