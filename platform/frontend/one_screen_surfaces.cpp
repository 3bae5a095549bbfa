// Surfaces on one screen: bookkeeping only, the screen shows them all.
#include "platform/frontend/one_screen_surfaces.h"

namespace platform {

// No trait is set here, so the front end runs on the values FrontEndTraits starts with.
FrontEndTraits OneScreenFrontEnd::Traits() { return FrontEndTraits{}; }

SurfaceId OneScreenFrontEnd::CreateSurface(const SurfaceSpec& spec) { return surfaces.Create(spec); }

// The rectangle is kept as given even when maximized is set. An id that Find does not know is
// ignored, as in the two setters below, and changing a record in place leaves the stacking order
// alone.
void OneScreenFrontEnd::PlaceSurface(SurfaceId surface, const RECT& rect, bool maximized) {
    if (SurfaceRecord* record = surfaces.Find(surface)) {
        record->rect = rect;
        record->maximized = maximized;
    }
}

void OneScreenFrontEnd::SetSurfaceTitle(SurfaceId surface, const std::string& title) {
    if (SurfaceRecord* record = surfaces.Find(surface)) record->title = title;
}

void OneScreenFrontEnd::ShowSurface(SurfaceId surface, bool visible) {
    if (SurfaceRecord* record = surfaces.Find(surface)) record->visible = visible;
}

void OneScreenFrontEnd::RaiseSurface(SurfaceId surface) { surfaces.Raise(surface); }

void OneScreenFrontEnd::DestroySurface(SurfaceId surface) { surfaces.Destroy(surface); }

}  // namespace platform
