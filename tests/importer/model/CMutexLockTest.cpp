/*
 * Checks that a named lock has one holder at a time, and that TryLock answers at once instead of
 * waiting.
 */
#include "importer/model/CMutexLock/CMutexLock.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CMutexLock, TryLockFailsWhileTheLockIsHeld)
{
    CMutexLock lock("import");
    EXPECT_EQ(lock.GetName(), "import");

    ASSERT_TRUE(lock.TryLock());
    EXPECT_FALSE(lock.TryLock()); // held by this very thread: no deadlock, no second hold
    // Starts out true, so the expectation passes only if the thread stored false.
    bool otherThreadGotIt = true;
    std::thread([&] { otherThreadGotIt = lock.TryLock(); }).join();
    EXPECT_FALSE(otherThreadGotIt);
    lock.Unlock();

    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
    lock.Lock();
    std::thread([&] { otherThreadGotIt = lock.TryLock(); }).join();
    EXPECT_FALSE(otherThreadGotIt);
    lock.Unlock();
}
