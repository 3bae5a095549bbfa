#include "platform/kernel/heap.h"

#include <cstdlib>
#include <unordered_set>

#include "platform/api/platform.h"

namespace platform {

namespace {

int allocationsLeft = -1;

// No program on this system needs a bigger block; a bigger size is a mistake.
constexpr size_t largestBlock = size_t(16) << 20;

// Never destroyed: blocks still held at exit stay reachable through it.
std::unordered_set<void*>& LiveBlocks() {
    static auto* blocks = new std::unordered_set<void*>;
    return *blocks;
}

}  // namespace

void FailAllocationsAfter(int n) { allocationsLeft = n < 0 ? -1 : n; }

void ReleaseAllBlocks() {
    for (void* block : LiveBlocks()) std::free(block);
    LiveBlocks().clear();
}

}  // namespace platform

void* FarAlloc(size_t size) {
    using namespace platform;
    if (allocationsLeft == 0 || size > largestBlock) return nullptr;
    void* block = std::malloc(size ? size : 1);
    if (!block) return nullptr;
    try {
        LiveBlocks().insert(block);
    } catch (...) {
        std::free(block);
        return nullptr;
    }
    if (allocationsLeft > 0) --allocationsLeft;
    return block;
}

void FarFree(void* block) {
    // A block the heap does not hold (already released, or never ours) is left alone.
    if (block && platform::LiveBlocks().erase(block) == 1) std::free(block);
}
