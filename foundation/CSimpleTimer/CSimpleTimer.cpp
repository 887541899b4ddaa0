/*
 * Measures elapsed time by taking one clock reading at construction and subtracting it from a
 * later one, both converted to milliseconds.
 */
#include "foundation/CSimpleTimer/CSimpleTimer.h"

#include <chrono>

namespace
{
double Milliseconds(const CSimpleTimer::STime& time)
{
    return double(time.seconds) * 1000.0 + double(time.microseconds) / 1000.0;
}
} // namespace

CSimpleTimer::STime CSimpleTimer::SystemTime()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return {sinceEpoch / 1000000, sinceEpoch % 1000000};
}

// The clock must be stored before mStart calls it; the members' declaration order ensures that.
CSimpleTimer::CSimpleTimer(TClock clock) : mClock(std::move(clock)), mStart(mClock()), mStop(mStart)
{
}

double CSimpleTimer::GetElapsedMilliseconds() const
{
    return Milliseconds(mRunning ? mClock() : mStop) - Milliseconds(mStart);
}

double CSimpleTimer::GetElapsedSeconds() const
{
    return GetElapsedMilliseconds() / 1000.0;
}

double CSimpleTimer::Stop()
{
    // A repeated call moves the stop to the new reading.
    mStop = mClock();
    mRunning = false;
    return GetElapsedMilliseconds();
}
