#pragma once

#include <cstdint>

// The tick clock of the class library: sixtieths of a second since it was first read
// (at start-up).
// Tests switch it to a clock of their own that moves only when they say so.
class UTickCount
{
public:
    static std::uint32_t Now();

    // From now on Now() answers the given value until it is set or advanced again.
    static void SetTestTicks(std::uint32_t ticks);
    static void AdvanceTestTicks(std::uint32_t ticks);
    // Back to the real clock.
    static void UseSystemClock();
};

inline std::uint32_t TickCount()
{
    return UTickCount::Now();
}
