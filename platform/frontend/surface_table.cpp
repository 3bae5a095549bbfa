// The surfaces a front end was given, as the core last described them.
#include "platform/frontend/surface_table.h"

#include <algorithm>

namespace platform {

SurfaceId SurfaceTable::Create(const SurfaceSpec& spec) {
    SurfaceRecord record;
    record.id = next++;
    if (next == 0) next = 1;  // 0 is never a surface
    record.kind = spec.kind;
    record.owner = spec.owner;
    record.modal = spec.modal;
    record.rect = spec.rect;
    record.title = spec.title;
    record.hasIcon = spec.icon != nullptr;
    // The back of the vector is the top of the stack, so a new surface starts above all others. It
    // stays hidden and not maximized until its record is changed.
    stack.push_back(std::move(record));
    return stack.back().id;
}

SurfaceRecord* SurfaceTable::Find(SurfaceId id) {
    auto it = std::find_if(stack.begin(), stack.end(), [id](const SurfaceRecord& r) { return r.id == id; });
    // The pointer leads into the vector: use it before the next Create, Raise or Destroy, which
    // may move records.
    return it == stack.end() ? nullptr : &*it;
}

const SurfaceRecord* SurfaceTable::Find(SurfaceId id) const {
    return const_cast<SurfaceTable*>(this)->Find(id);
}

void SurfaceTable::Raise(SurfaceId id) {
    auto it = std::find_if(stack.begin(), stack.end(), [id](const SurfaceRecord& r) { return r.id == id; });
    // The others keep their order: raising 2 in 1 2 3 4 gives 1 3 4 2.
    if (it != stack.end()) std::rotate(it, it + 1, stack.end());
}

void SurfaceTable::Destroy(SurfaceId id) {
    auto it = std::find_if(stack.begin(), stack.end(), [id](const SurfaceRecord& r) { return r.id == id; });
    if (it == stack.end()) return;
    stack.erase(it);
    // An unknown id has returned above, so only surfaces that were live are listed.
    destroyed.push_back(id);
}

}  // namespace platform
