/*
 * Counts sixtieths of a second from the steady clock, or answers a stored count while the test
 * clock is switched on.
 */
#include "platform/framework/UTickCount.h"

#include <atomic>
#include <chrono>

namespace
{
// The connect-with-tracks worker may read the clock too, hence atomics.
std::atomic<bool> gUseTestClock{false};
std::atomic<std::uint32_t> gTestTicks{0};

std::chrono::steady_clock::time_point ProgramStart()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}
} // namespace

std::uint32_t UTickCount::Now()
{
    if (gUseTestClock.load()) {
        return gTestTicks.load();
    }
    auto elapsed = std::chrono::steady_clock::now() - ProgramStart();
    // Multiplied before dividing, so parts of a second count: 50 ms gives 50 * 60 / 1000 = 3
    // ticks.
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * 60 / 1000);
}

void UTickCount::SetTestTicks(std::uint32_t ticks)
{
    gTestTicks.store(ticks);
    gUseTestClock.store(true);
}

void UTickCount::AdvanceTestTicks(std::uint32_t ticks)
{
    // Adds to the last test value, which is 0 if none was set, and not to the real clock's count.
    gTestTicks.fetch_add(ticks);
    gUseTestClock.store(true);
}

void UTickCount::UseSystemClock()
{
    gUseTestClock.store(false);
}
