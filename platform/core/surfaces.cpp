// Top-level windows as the front end's surfaces: each top-level window has
// one, kept in step with the window, and what a person does to a surface
// from outside comes back as the window's own messages.
#include <algorithm>

#include "platform/core/core_internal.h"
#include "platform/core/window_table.h"
#include "platform/gdi/rect_math.h"

namespace platform {

namespace {

FrontEndTraits& Traits() {
    static FrontEndTraits traits;
    return traits;
}

HWND WindowOfSurface(SurfaceId surface) {
    if (surface == 0) return 0;
    for (HWND h : TopLevelWindows())
        if (Window* w = GetWindowPtr(h); w && w->surface == surface) return h;
    return 0;
}

// Captions and dialog frames are the desktop's to draw; a bare border is not.
bool Decorated(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION || (style & (WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME)) != 0;
}

}  // namespace

const FrontEndTraits& CurrentTraits() { return Traits(); }

void ResetSurfaces() {
    FrontEnd* frontEnd = CurrentFrontEnd();
    Traits() = frontEnd ? frontEnd->Traits() : FrontEndTraits{};
}

SurfaceKind SurfaceKindOf(DWORD style, HWND owner) {
    if (Decorated(style)) return owner ? SurfaceKind::Dialog : SurfaceKind::Main;
    return (style & WS_POPUP) ? SurfaceKind::Popup : SurfaceKind::Main;
}

bool DesktopFramed(DWORD style, HWND owner) {
    return Traits().desktopFrames && SurfaceKindOf(style, owner) != SurfaceKind::Popup;
}

void OpenSurface(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || !IsTopLevel(*w)) return;
    SurfaceSpec spec;
    spec.kind = SurfaceKindOf(w->style, w->owner);
    if (const Window* owner = GetWindowPtr(w->owner)) {
        spec.owner = owner->surface;
        // A modal dialog's owner is disabled before the dialog is made.
        spec.modal = spec.kind == SurfaceKind::Dialog && (owner->style & WS_DISABLED) != 0;
    }
    spec.rect = w->rect;
    spec.title = w->text;
    if (const WindowClass* c = GetClassPtr(w->classIndex)) spec.icon = IconImage(c->icon);
    w->surface = CurrentFrontEnd()->CreateSurface(spec);
    w->surfaceRect = w->rect;
    w->surfaceMaximized = w->maximized;
    w->surfaceShown = false;
}

void CloseSurface(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || w->surface == 0) return;
    SurfaceId surface = w->surface;
    w->surface = 0;
    CurrentFrontEnd()->DestroySurface(surface);
}

void SyncSurface(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (!w || w->surface == 0) return;
    if (!SameRect(w->rect, w->surfaceRect) || w->maximized != w->surfaceMaximized) {
        w->surfaceRect = w->rect;
        w->surfaceMaximized = w->maximized;
        CurrentFrontEnd()->PlaceSurface(w->surface, w->rect, w->maximized);
    }
    bool shown = (w->style & WS_VISIBLE) != 0;
    if (shown != w->surfaceShown) {
        w->surfaceShown = shown;
        CurrentFrontEnd()->ShowSurface(w->surface, shown);
    }
}

void RetitleSurface(HWND hwnd) {
    Window* w = GetWindowPtr(hwnd);
    if (w && w->surface) CurrentFrontEnd()->SetSurfaceTitle(w->surface, w->text);
}

void RaiseSurfaces(HWND top) {
    Window* w = GetWindowPtr(top);
    if (!w || w->surface == 0) return;
    CurrentFrontEnd()->RaiseSurface(w->surface);
    for (HWND h : TopLevelWindows())
        if (Window* owned = GetWindowPtr(h); owned && owned->owner == top && owned->surface)
            CurrentFrontEnd()->RaiseSurface(owned->surface);
}

SurfacePlace SurfacePlaceOf(HWND hwnd) {
    SurfacePlace place;
    Window* w = GetWindowPtr(TopLevelOf(hwnd));
    if (!w) return place;
    place.surface = w->surface;
    if (Traits().surfacesApart) {
        place.x = w->rect.left;
        place.y = w->rect.top;
    }
    return place;
}

RECT OnSurface(const RECT& screenRect, const SurfacePlace& place) {
    return Offset(screenRect, -place.x, -place.y);
}

ClipRegion OnSurface(const ClipRegion& screenRegion, const SurfacePlace& place) {
    ClipRegion region;
    region.surface = place.surface;
    region.rects.reserve(screenRegion.rects.size());
    for (const RECT& r : screenRegion.rects) region.rects.push_back(OnSurface(r, place));
    return region;
}

ClipRegion SurfaceRegion(HWND hwnd, bool clientOnly) {
    return OnSurface(VisibleRegion(hwnd, clientOnly), SurfacePlaceOf(hwnd));
}

bool EventToScreen(InputEvent* ev) {
    if (ev->surface == 0) return true;
    Window* w = GetWindowPtr(WindowOfSurface(ev->surface));
    if (!w) return false;
    if (Traits().surfacesApart) {
        ev->x += w->rect.left;
        ev->y += w->rect.top;
    }
    return true;
}

HWND WindowUnderEvent(const InputEvent& ev) {
    if (ev.surface == 0 || !Traits().surfacesApart) return WindowFromPoint(POINT{ev.x, ev.y});
    HWND top = WindowOfSurface(ev.surface);
    Window* w = GetWindowPtr(top);
    if (!w || !(w->style & WS_VISIBLE) || !PointIn(w->rect, ev.x, ev.y)) return 0;
    return ChildFromPoint(top, ev.x, ev.y);
}

bool SurfaceMessage(const InputEvent& ev, MSG* msg) {
    HWND hwnd = WindowOfSurface(ev.surface);
    Window* w = GetWindowPtr(hwnd);
    if (!w) return false;
    if (ev.kind == EventKind::SurfaceActivated) {
        // A window held by its modal dialog stays behind it; an active one has nothing to do.
        if (IsWindowEnabled(hwnd) && GetActiveWindow() != hwnd) {
            if (MenuTracking()) EndMenuTracking();
            SetActiveWindow(hwnd);
        }
        return false;
    }
    // A menu belongs to where it was opened: a closed or moved window takes it down.
    if (MenuTracking()) EndMenuTracking();
    if (ev.kind == EventKind::SurfaceClosed) {
        // Refused like a click while a modal dialog holds the window.
        if (!IsWindowEnabled(hwnd)) {
            MessageBeep(0);
            return false;
        }
        *msg = MSG{};
        msg->hwnd = hwnd;
        msg->message = WM_CLOSE;
        msg->time = CurrentFrontEnd()->NowMs();
        return true;
    }
    RECT r = ev.rect;
    // A size is cut to what pixel arithmetic keeps within 16 bits.
    int width = static_cast<int>(std::clamp<long long>((long long)r.right - r.left, 0, 0x7FFF));
    int height = static_cast<int>(std::clamp<long long>((long long)r.bottom - r.top, 0, 0x7FFF));
    r.left = std::clamp(r.left, -0x7FFF, 0x7FFF);
    r.top = std::clamp(r.top, -0x7FFF, 0x7FFF);
    r.right = r.left + width;
    r.bottom = r.top + height;
    // Sized from outside, a maximised window is maximised no more.
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (w->maximized && !SameRect(r, screen)) {
        w->maximized = false;
        w->style &= ~WS_MAXIMIZE;
        GeometryChanged();
    }
    // Where the front end already has it: no placement goes back.
    w->surfaceRect = r;
    w->surfaceMaximized = w->maximized;
    MoveWindow(hwnd, r.left, r.top, width, height, TRUE);
    return false;
}

}  // namespace platform
