// A front end that shows every top-level window on its one screen: surfaces
// are only places on it, kept as the core describes them, and surface pixels
// are screen pixels.
#pragma once

#include <string>

#include "platform/frontend/frontend.h"
#include "platform/frontend/surface_table.h"

namespace platform {

class OneScreenFrontEnd : public FrontEnd {
  public:
    FrontEndTraits Traits() override;
    SurfaceId CreateSurface(const SurfaceSpec& spec) override;
    void PlaceSurface(SurfaceId surface, const RECT& rect, bool maximized) override;
    void SetSurfaceTitle(SurfaceId surface, const std::string& title) override;
    void ShowSurface(SurfaceId surface, bool visible) override;
    void RaiseSurface(SurfaceId surface) override;
    void DestroySurface(SurfaceId surface) override;
    const SurfaceTable& Surfaces() const { return surfaces; }

  protected:
    SurfaceTable surfaces;
};

}  // namespace platform
