/*
 * Hands out two semaphores in the order they were asked for, using numbered tickets. Wait draws a
 * ticket and sleeps until it is served and the semaphore is free; Signal frees it and moves on to
 * the next ticket.
 */
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/TNeverDestroyed.h"

namespace
{
bool IsSemaphore(int semaphore)
{
    return semaphore >= 0 && semaphore < CQVMPSemaphores::kSemaphoreCount;
}
} // namespace

CQVMPSemaphores& CQVMPSemaphores::Instance()
{
    // Never destroyed: a search thread may still wait on them while the program ends.
    static TNeverDestroyed<CQVMPSemaphores> semaphores;
    return *semaphores;
}

void CQVMPSemaphores::Wait(int semaphore)
{
    if (!IsSemaphore(semaphore)) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown semaphore.");
        return;
    }
    std::unique_lock lock(mMutex);
    SState& state = mStates[semaphore];
    const std::uint64_t ticket = state.nextTicket++;
    // If A holds ticket 0 and B waits with 1, A asking again after Signal draws 2 and comes behind
    // B.
    mChanged.wait(lock, [&] { return state.serving == ticket && !state.held; });
    state.held = true;
}

void CQVMPSemaphores::Signal(int semaphore)
{
    if (!IsSemaphore(semaphore)) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown semaphore.");
        return;
    }
    {
        std::lock_guard lock(mMutex);
        SState& state = mStates[semaphore];
        // Advancing serving here would pass a ticket not yet used, and its taker would wait for
        // ever.
        if (!state.held) {
            return;
        }
        state.held = false;
        ++state.serving;
    }
    mChanged.notify_all();
}

bool CQVMPSemaphores::IsAvailable(int semaphore)
{
    std::lock_guard lock(mMutex);
    // After a Signal held is already false while the next waiter has yet to wake; the differing
    // tickets show that it is still spoken for.
    return IsSemaphore(semaphore) && !mStates[semaphore].held &&
           mStates[semaphore].nextTicket == mStates[semaphore].serving;
}
