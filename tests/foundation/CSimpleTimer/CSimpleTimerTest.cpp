/*
 * Drives the timer from a settable clock, so elapsed times are checked exactly and without
 * waiting.
 */
#include "foundation/CSimpleTimer/CSimpleTimer.h"

#include <gtest/gtest.h>

namespace
{
struct SFakeClock
{
    CSimpleTimer::STime now{1000, 0};
    CSimpleTimer::TClock Clock()
    {
        // The lambda holds this, so the fake clock must outlive the timer and must not be moved.
        return [this] { return now; };
    }
};
} // namespace

TEST(CSimpleTimer, StoppedTimerKeepsItsTime)
{
    SFakeClock clock;
    CSimpleTimer timer(clock.Clock());
    clock.now = {1001, 500000};
    EXPECT_DOUBLE_EQ(timer.Stop(), 1500.0);
    clock.now = {1005, 0};
    EXPECT_DOUBLE_EQ(timer.GetElapsedMilliseconds(), 1500.0);
    EXPECT_DOUBLE_EQ(timer.GetElapsedMilliseconds(), 1500.0);
    EXPECT_DOUBLE_EQ(timer.GetElapsedSeconds(), 1.5);
}

TEST(CSimpleTimer, RunningTimerCountsAcrossWholeSeconds)
{
    SFakeClock clock;
    clock.now = {10, 999500};
    CSimpleTimer timer(clock.Clock());
    clock.now = {11, 500};
    // From 10 s + 999500 µs to 11 s + 500 µs is 1000 µs.
    EXPECT_DOUBLE_EQ(timer.GetElapsedMilliseconds(), 1.0);
    EXPECT_DOUBLE_EQ(timer.GetElapsedSeconds(), 0.001);
    clock.now = {12, 500};
    EXPECT_DOUBLE_EQ(timer.GetElapsedMilliseconds(), 1001.0);
}
