// The headless front end as a desktop: a surface per top-level window, each
// with cells of its own.
#include "platform/frontend/headless/headless_desktop.h"

#include <algorithm>

namespace platform {

namespace {

// Surfaces larger than this many pixels a side are cut to it.
constexpr long long MaxSurfacePixels = 0x7FFF;

// The cells that cover a rectangle's pixels.
void Fit(CellGrid& grid, const RECT& rect) {
    constexpr int W = CellFrontEnd::CellWidth, H = CellFrontEnd::CellHeight;
    // Widened before subtracting, so edges far apart cannot overflow. An inverted rectangle has a
    // negative width, which becomes 0.
    long long width = std::clamp<long long>((long long)rect.right - rect.left, 0, MaxSurfacePixels);
    long long height = std::clamp<long long>((long long)rect.bottom - rect.top, 0, MaxSurfacePixels);
    // Rounds up so that a partly covered cell counts: were cells 8 wide, 17 pixels would need (17
    // + 7) / 8 = 3 columns.
    int cols = static_cast<int>((width + W - 1) / W), rows = static_cast<int>((height + H - 1) / H);
    // A surface that only moves keeps its grid untouched.
    if (cols != grid.Cols() || rows != grid.Rows()) grid.Resize(cols, rows);
}

}  // namespace

HeadlessDesktop::HeadlessDesktop(int cols, int rows) : HeadlessFrontEnd(cols, rows) {}

FrontEndTraits HeadlessDesktop::Traits() {
    FrontEndTraits traits;
    traits.surfacesApart = true;
    traits.desktopFrames = true;
    traits.showCommand = SW_SHOWNORMAL;
    return traits;
}

SurfaceId HeadlessDesktop::CreateSurface(const SurfaceSpec& spec) {
    SurfaceId id = HeadlessFrontEnd::CreateSurface(spec);
    // The base class gives out the id first; indexing the map with it then makes the grid that Fit
    // sizes.
    Fit(cells[id], spec.rect);
    return id;
}

void HeadlessDesktop::PlaceSurface(SurfaceId surface, const RECT& rect, bool maximized) {
    HeadlessFrontEnd::PlaceSurface(surface, rect, maximized);
    // Counts requests from the program only. A placement from outside arrives through NextEvent
    // and is not counted.
    ++placements;
    if (auto it = cells.find(surface); it != cells.end()) Fit(it->second, rect);
}

void HeadlessDesktop::DestroySurface(SurfaceId surface) {
    HeadlessFrontEnd::DestroySurface(surface);
    // Dropping both entries makes GridFor return null and Shown return no rows for this surface
    // from now on.
    cells.erase(surface);
    shown.erase(surface);
}

void HeadlessDesktop::Present(const PresentInfo& info) {
    HeadlessFrontEnd::Present(info);
    // The text of each surface is copied in full, whether it changed or not, so Shown stays as it
    // was until the next Present.
    for (auto& [id, surfaceCells] : cells) {
        std::vector<std::string>& rows = shown[id];
        rows.resize(static_cast<size_t>(surfaceCells.Rows()));
        for (int r = 0; r < surfaceCells.Rows(); ++r) rows[static_cast<size_t>(r)] = surfaceCells.RowText(r);
        surfaceCells.ClearChanged();
    }
}

bool HeadlessDesktop::NextEvent(InputEvent* event, int timeoutMs) {
    if (!HeadlessFrontEnd::NextEvent(event, timeoutMs)) return false;
    if (event->kind == EventKind::SurfacePlaced) {
        // Record and cells follow the new rectangle before the program sees the event. The surface
        // may have been destroyed since the event was queued, so either lookup may find nothing.
        if (SurfaceRecord* record = surfaces.Find(event->surface)) record->rect = event->rect;
        if (auto it = cells.find(event->surface); it != cells.end()) Fit(it->second, event->rect);
    }
    return true;
}

// Map entries do not move, so the pointer stays good while other surfaces come and go, until this
// one is destroyed.
CellGrid* HeadlessDesktop::GridFor(SurfaceId surface) {
    auto it = cells.find(surface);
    return it == cells.end() ? nullptr : &it->second;
}

SurfaceId HeadlessDesktop::SurfaceOf(SurfaceKind kind) const {
    const auto& stack = surfaces.Stack();
    // Searched from the back, where the topmost surface is.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->kind == kind) return it->id;
    return 0;
}

std::vector<std::string> HeadlessDesktop::Shown(SurfaceId surface) const {
    auto it = shown.find(surface);
    return it == shown.end() ? std::vector<std::string>{} : it->second;
}

bool HeadlessDesktop::Shows(SurfaceId surface, const std::string& text) const {
    for (const std::string& row : Shown(surface))
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// Only tells the program. The record and cells stay until it destroys the surface.
void HeadlessDesktop::CloseFromOutside(SurfaceId surface) {
    QueueNow(SurfaceEvent(EventKind::SurfaceClosed, surface));
}

void HeadlessDesktop::ActivateFromOutside(SurfaceId surface) {
    QueueNow(SurfaceEvent(EventKind::SurfaceActivated, surface));
}

// Nothing moves yet; NextEvent applies the rectangle when it delivers the event.
void HeadlessDesktop::PlaceFromOutside(SurfaceId surface, const RECT& rect) {
    InputEvent ev = SurfaceEvent(EventKind::SurfacePlaced, surface);
    ev.rect = rect;
    QueueNow(ev);
}

void HeadlessDesktop::ClickIn(SurfaceId surface, int col, int row) {
    InputEvent ev;
    ev.kind = EventKind::Mouse;
    ev.surface = surface;
    // The position counts from the surface's own corner, not the desktop's, and points at the
    // middle of the cell.
    ev.x = col * CellWidth + CellWidth / 2;
    ev.y = row * CellHeight + CellHeight / 2;
    // QueueNow stores a copy, so one event can be reused, and it keeps the order of calls, so the
    // press comes before the release.
    for (MouseAction action : {MouseAction::Down, MouseAction::Up}) {
        ev.action = action;
        QueueNow(ev);
    }
}

}  // namespace platform
