// The heap behind FarAlloc and FarFree, and the hooks a test harness needs.
// Blocks are at most 16 MiB.
#pragma once

namespace platform {

// The next n allocations succeed and every one after them fails; -1: none fails.
void FailAllocationsAfter(int n);

// Frees every block still allocated, as the end of a task would.
void ReleaseAllBlocks();

}  // namespace platform
