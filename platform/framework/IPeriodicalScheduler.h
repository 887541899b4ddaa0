#pragma once

// What drives the periodicals: a timer of the event loop in the programs, a manual pump
// in tests. It calls LPeriodical::DevoteTimeToRepeaters and DevoteTimeToIdlers; the
// periodicals tell it when there is work, so it need not wake up for nothing.
class IPeriodicalScheduler
{
public:
    virtual ~IPeriodicalScheduler() = default;
    // Called when the first periodical starts (true) and when the last one stops (false).
    virtual void PeriodicalsChanged(bool anyRunning) = 0;
};
