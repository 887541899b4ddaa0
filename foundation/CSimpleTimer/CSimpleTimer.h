#pragma once

#include <cstdint>
#include <functional>

// A wall-clock stopwatch with millisecond resolution, running from its construction.
class CSimpleTimer
{
public:
    // A clock reading as the system clock gives it.
    struct STime
    {
        std::int64_t seconds = 0;
        std::int64_t microseconds = 0;
    };
    using TClock = std::function<STime()>;

    static STime SystemTime();

    // Tests pass a clock of their own.
    explicit CSimpleTimer(TClock clock = SystemTime);

    // Up to now while running, else up to the stop.
    double GetElapsedMilliseconds() const;
    double GetElapsedSeconds() const;
    // Stops at now and returns the elapsed milliseconds.
    double Stop();

private:
    TClock mClock;
    STime mStart;
    STime mStop;
    bool mRunning = true;
};
