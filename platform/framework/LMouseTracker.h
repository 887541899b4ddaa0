#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LPeriodical.h"

#include <cstdint>

// Tells its listeners where the mouse is (msg_MouseTracked with the global point), at most
// once per interval and only when it has moved since the last report. Reads the mouse
// from the window system.
class LMouseTracker : public LPeriodical, public LBroadcaster
{
public:
    LMouseTracker() = default;

    // Starts repeating with the given interval (ticks; 4 is about 1/15 second).
    void Start(std::uint32_t intervalTicks);
    void Stop();

    void SpendTime(const EventRecord& event) override;

    SPoint32 GetLastMouse() const { return mLastMouse; }

private:
    std::uint32_t mInterval = 4;
    std::uint32_t mLastTicks = 0;
    SPoint32 mLastMouse{-32768, -32768};
};
