#include "Source/Layouts/Utilities/CQVMPSemaphores.h"

#include "foundation/CErr/CErr.h"

namespace
{
bool IsSemaphore(int semaphore)
{
    return semaphore >= 0 && semaphore < CQVMPSemaphores::kSemaphoreCount;
}
} // namespace

CQVMPSemaphores& CQVMPSemaphores::Instance()
{
    static CQVMPSemaphores semaphores;
    return semaphores;
}

void CQVMPSemaphores::Wait(int semaphore)
{
    if (!IsSemaphore(semaphore)) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown semaphore.");
        return;
    }
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [&] { return mAvailable[semaphore]; });
    mAvailable[semaphore] = false;
}

void CQVMPSemaphores::Signal(int semaphore)
{
    if (!IsSemaphore(semaphore)) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown semaphore.");
        return;
    }
    {
        std::lock_guard lock(mMutex);
        mAvailable[semaphore] = true;
    }
    mChanged.notify_all();
}

bool CQVMPSemaphores::IsAvailable(int semaphore)
{
    std::lock_guard lock(mMutex);
    return IsSemaphore(semaphore) && mAvailable[semaphore];
}
