/*
 * Lets threads signal each other through a small set of flags that stay set until a wait takes
 * them. Set raises a flag and wakes the waiters; Wait, WaitFor, Poll and WaitForAny clear the flag
 * they return for. One mutex guards all the flags and one condition variable serves them all.
 * Setting a flag twice before it is taken counts once.
 */
#include "Source/Layouts/Utilities/CQVMPEvents.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/TNeverDestroyed.h"

namespace
{
bool IsEvent(int event)
{
    return event >= 0 && event < CQVMPEvents::kEventCount;
}
} // namespace

CQVMPEvents& CQVMPEvents::Instance()
{
    // Never destroyed: a search thread may still wait on them while the program ends.
    static TNeverDestroyed<CQVMPEvents> events;
    return *events;
}

void CQVMPEvents::Set(int event)
{
    if (!IsEvent(event)) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown event.");
        return;
    }
    {
        std::lock_guard lock(mMutex);
        mSet[event] = true;
    }
    // Waiters for different events share mChanged, so waking a single thread could pick one whose
    // event is not set and leave the right one asleep.
    mChanged.notify_all();
}

void CQVMPEvents::Wait(int event)
{
    if (!IsEvent(event)) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown event.");
        return;
    }
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [&] { return mSet[event]; });
    // Cleared under the same lock that saw it set, so one Set releases one waiter.
    mSet[event] = false;
}

bool CQVMPEvents::Poll(int event)
{
    // A zero timeout still tests the flag first, so an event already set is taken.
    return WaitFor(event, std::chrono::milliseconds(0));
}

bool CQVMPEvents::WaitFor(int event, std::chrono::milliseconds timeout)
{
    if (!IsEvent(event)) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown event.");
        return false;
    }
    std::unique_lock lock(mMutex);
    if (!mChanged.wait_for(lock, timeout, [&] { return mSet[event]; })) {
        return false;
    }
    mSet[event] = false;
    return true;
}

int CQVMPEvents::WaitForAny(std::initializer_list<int> events, std::chrono::milliseconds timeout)
{
    for (int event : events) {
        if (!IsEvent(event)) {
            CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown event.");
            return -1;
        }
    }
    std::unique_lock lock(mMutex);
    int taken = -1;
    // The order of the list is the priority: with {2, 3} both set, 2 is taken and 3 stays set for
    // a later wait.
    const auto anySet = [&] {
        for (int event : events) {
            if (mSet[event]) {
                taken = event;
                return true;
            }
        }
        return false;
    };
    // Adding the largest duration to the current time in wait_for would overflow, so kForever
    // needs the wait without a limit.
    if (timeout == kForever) {
        mChanged.wait(lock, anySet);
    } else if (!mChanged.wait_for(lock, timeout, anySet)) {
        return -1;
    }
    mSet[taken] = false;
    return taken;
}

void CQVMPEvents::Reset()
{
    std::lock_guard lock(mMutex);
    mSet.fill(false);
}
