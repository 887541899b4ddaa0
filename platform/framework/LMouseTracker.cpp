/*
 * Polls the global mouse position on its repeater turns and broadcasts it when it has changed,
 * throttled by a tick interval.
 */
#include "platform/framework/LMouseTracker.h"

#include "platform/framework/IWindowSystem.h"
#include "platform/framework/UTickCount.h"

void LMouseTracker::Start(std::uint32_t intervalTicks)
{
    mInterval = intervalTicks;
    // Backdated by one interval, so that the first SpendTime already passes the throttle.
    mLastTicks = TickCount() - intervalTicks;
    StartRepeating();
}

void LMouseTracker::Stop()
{
    StopRepeating();
}

void LMouseTracker::SpendTime(const EventRecord& event)
{
    std::uint32_t now = TickCount();
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps.
    if (now - mLastTicks < mInterval) {
        return;
    }
    mLastTicks = now;
    SPoint32 mouse = WindowSystem::Get().GetGlobalMouse();
    if (mouse == mLastMouse) {
        return;
    }
    mLastMouse = mouse;
    BroadcastMessage(msg_MouseTracked, &mouse);
}
