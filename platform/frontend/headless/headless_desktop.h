// The headless front end as a desktop: every top-level window is a surface
// of its own with its own cells, the desktop draws frames and captions, and
// the main window is shown as the program asks. Tests read each surface's
// record and cells, close, move and size surfaces as a person would from
// outside, and address mouse input to a surface.
//
//   auto* desktop = new HeadlessDesktop(128, 48);  // the session owns it
//   HeadlessSession s(desktop);
//   s.Then([&] { SurfaceId main = desktop->SurfaceOf(SurfaceKind::Main); ... });
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/frontend/headless/headless.h"

namespace platform {

class HeadlessDesktop : public HeadlessFrontEnd {
  public:
    // A desktop of cols x rows cells of CellWidth x CellHeight pixels.
    HeadlessDesktop(int cols, int rows);

    FrontEndTraits Traits() override;
    SurfaceId CreateSurface(const SurfaceSpec& spec) override;
    void PlaceSurface(SurfaceId surface, const RECT& rect, bool maximized) override;
    void DestroySurface(SurfaceId surface) override;
    void Present(const PresentInfo& info) override;
    // A surface placed from outside is there before the core hears of it.
    bool NextEvent(InputEvent* event, int timeoutMs) override;

    // The topmost live surface of a kind, 0 for none.
    SurfaceId SurfaceOf(SurfaceKind kind) const;
    const SurfaceRecord* Record(SurfaceId surface) const { return surfaces.Find(surface); }
    // A surface's cells as last presented, a row a string (empty when gone).
    std::vector<std::string> Shown(SurfaceId surface) const;
    bool Shows(SurfaceId surface, const std::string& text) const;
    // Placements the core asked for since the start.
    int Placements() const { return placements; }

    // ---- what a person does from outside; called from a step, it happens right after it
    void CloseFromOutside(SurfaceId surface);
    void PlaceFromOutside(SurfaceId surface, const RECT& rect);
    void ActivateFromOutside(SurfaceId surface);  // a click on its frame
    void ClickIn(SurfaceId surface, int col, int row);  // a cell of the surface

  protected:
    CellGrid* GridFor(SurfaceId surface) override;

  private:
    std::map<SurfaceId, CellGrid> cells;
    std::map<SurfaceId, std::vector<std::string>> shown;
    int placements = 0;
};

}  // namespace platform
