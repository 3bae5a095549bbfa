/*
 * Checks the far heap by what callers see: distinct usable blocks, failures on request, a size
 * limit and a release of everything still held. The failure count outlives a single call, so the
 * test that sets it must also switch it off.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/api/platform.h"
#include "platform/kernel/heap.h"

namespace {

TEST(FarHeap, BlocksAreDistinctAndUsable) {
    std::vector<char*> blocks;
    std::set<char*> distinct;
    // Size 0 must also give a block of its own, not null; the memset then writes nothing.
    for (size_t size : {size_t(0), size_t(1), size_t(50), size_t(32752)}) {
        char* block = static_cast<char*>(FarAlloc(size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5A, size);
        blocks.push_back(block);
        distinct.insert(block);
    }
    EXPECT_EQ(distinct.size(), blocks.size());
    for (char* block : blocks) FarFree(block);
    FarFree(nullptr);
}

TEST(FarHeap, FailsAfterTheGivenNumberOfAllocations) {
    platform::FailAllocationsAfter(2);
    void* first = FarAlloc(10);
    void* second = FarAlloc(10);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    // The allowance of 2 is used up by the calls above, so further calls fail whatever their size.
    EXPECT_EQ(FarAlloc(10), nullptr);
    EXPECT_EQ(FarAlloc(1), nullptr);
    platform::FailAllocationsAfter(0);
    EXPECT_EQ(FarAlloc(1), nullptr);
    // A count of 0 refuses the very next call, while -1 lifts the limit; without this, later tests
    // in the same process would get null.
    platform::FailAllocationsAfter(-1);
    void* again = FarAlloc(10);
    EXPECT_NE(again, nullptr);
    FarFree(first);
    FarFree(second);
    FarFree(again);
}

TEST(FarHeap, BlocksBeyondSixteenMegabytesAreRefused) {
    void* largest = FarAlloc(size_t(16) << 20);
    EXPECT_NE(largest, nullptr);
    FarFree(largest);
    // 16 << 20 is 16777216 bytes and is still granted; one byte more is refused. With SIZE_MAX,
    // adding even one byte of overhead would wrap round to a tiny size.
    EXPECT_EQ(FarAlloc((size_t(16) << 20) + 1), nullptr);
    EXPECT_EQ(FarAlloc(SIZE_MAX), nullptr);
}

TEST(FarHeap, ReleaseAllFreesWhatIsStillHeldOnce) {
    char* kept = static_cast<char*>(FarAlloc(100));
    char* freed = static_cast<char*>(FarAlloc(100));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(freed, nullptr);
    FarFree(freed);
    platform::ReleaseAllBlocks();
    // A block freed after the release is not freed twice (the sanitizer would say so).
    FarFree(kept);
    platform::ReleaseAllBlocks();
    void* fresh = FarAlloc(100);
    EXPECT_NE(fresh, nullptr);
    platform::ReleaseAllBlocks();
}

}  // namespace
