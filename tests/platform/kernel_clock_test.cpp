/*
 * Checks that TimerCount presents a frame and reads the clock once for a record of the right size,
 * and that it leaves a record of the wrong size and the clock alone.
 */
#include <gtest/gtest.h>

#include "platform/api/platform.h"
#include "platform/frontend/headless/headless.h"

namespace {

TEST(TimerCount, ReadsTheMillisecondClockAfterShowingTheFrame) {
    platform::HeadlessSession session;
    for (uint32_t now : {0u, 123456u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(now);
        session.SetClock(now);
        int reads = session.ClockReads();
        int presents = session.Presents();
        TIMERINFO info{};
        info.dwSize = sizeof info;
        EXPECT_TRUE(TimerCount(&info));
        // Three fields of four bytes make 12; the sizes 0, 8 and 16 tried in the next test are
        // refused.
        EXPECT_EQ(info.dwSize, 12u);
        EXPECT_EQ(info.dwmsSinceStart, now);
        EXPECT_EQ(info.dwmsThisVM, now);
        EXPECT_EQ(session.ClockReads(), reads + 1);
        EXPECT_GT(session.Presents(), presents);
    }
}

TEST(TimerCount, RefusesARecordOfTheWrongSize) {
    platform::HeadlessSession session;
    session.SetClock(500);
    for (DWORD size : {0u, 8u, 16u}) {
        SCOPED_TRACE(size);
        TIMERINFO info{size, 7, 7};
        EXPECT_FALSE(TimerCount(&info));
        EXPECT_EQ(info.dwmsSinceStart, 7u);
        EXPECT_EQ(info.dwmsThisVM, 7u);
    }
    EXPECT_FALSE(TimerCount(nullptr));
    EXPECT_EQ(session.ClockReads(), 0);
}

}  // namespace
