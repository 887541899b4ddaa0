#pragma once

#include "platform/framework/LPeriodical.h"

#include <cstdint>

// Runs ExecuteTask once the given number of ticks has passed since Start (and, repeating,
// every that many ticks after), from the periodicals' time: never before, possibly later
// (the event loop's turn).
class LTimerTask : public LPeriodical
{
public:
    explicit LTimerTask(std::uint32_t intervalTicks, bool repeats = false);
    ~LTimerTask() override;

    void Start();
    void Stop();
    bool IsRunning() const { return IsRepeating(); }
    void SetInterval(std::uint32_t ticks) { mInterval = ticks; }
    std::uint32_t GetInterval() const { return mInterval; }

    void SpendTime(const EventRecord& event) override;

protected:
    virtual void ExecuteTask() = 0;

private:
    std::uint32_t mInterval;
    std::uint32_t mStartTicks = 0;
    bool mRepeats;
};
