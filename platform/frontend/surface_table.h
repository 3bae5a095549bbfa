// The surfaces a front end was given, as the core last described them: what
// a one-screen front end keeps of them, and what a desktop starts from.
#pragma once

#include <string>
#include <vector>

#include "platform/frontend/frontend.h"

namespace platform {

struct SurfaceRecord {
    SurfaceId id = 0;
    SurfaceKind kind = SurfaceKind::Main;
    SurfaceId owner = 0;
    bool modal = false;
    RECT rect{};
    bool maximized = false;
    std::string title;
    bool visible = false;
    bool hasIcon = false;
};

class SurfaceTable {
  public:
    SurfaceId Create(const SurfaceSpec& spec);
    // nullptr for an id that names no live surface.
    SurfaceRecord* Find(SurfaceId id);
    const SurfaceRecord* Find(SurfaceId id) const;
    void Raise(SurfaceId id);
    void Destroy(SurfaceId id);

    // Live surfaces, bottom to top.
    const std::vector<SurfaceRecord>& Stack() const { return stack; }
    // Surfaces destroyed so far, in order.
    const std::vector<SurfaceId>& Destroyed() const { return destroyed; }

  private:
    SurfaceId next = 1;
    std::vector<SurfaceRecord> stack;
    std::vector<SurfaceId> destroyed;
};

}  // namespace platform
