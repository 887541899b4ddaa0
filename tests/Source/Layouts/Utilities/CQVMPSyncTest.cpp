/*
 * Exercises the events and semaphores that threads use to wait for one another. An event stays set
 * until one wait or poll consumes it; a semaphore has one holder at a time and serves a waiting
 * thread before the previous holder gets it back. Both come from shared instances, so the event
 * tests reset first and the semaphore tests leave theirs free.
 */
#include "Source/Layouts/Utilities/CQVMPEvents.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace std::chrono_literals;

TEST(CQVMPEvents, AnEventStaysSetUntilAWaitTakesIt)
{
    CQVMPEvents& events = CQVMPEvents::Instance();
    events.Reset();
    EXPECT_FALSE(events.Poll(CQVMPEvents::kStarted));
    events.Set(CQVMPEvents::kStarted);
    events.Set(CQVMPEvents::kStarted); // set twice is still one signal
    // Polling another event must not consume the one that is set.
    EXPECT_FALSE(events.Poll(CQVMPEvents::kFinished));
    EXPECT_TRUE(events.Poll(CQVMPEvents::kStarted));
    EXPECT_FALSE(events.Poll(CQVMPEvents::kStarted));
}

TEST(CQVMPEvents, AWaitEndsWhenAnotherThreadSetsTheEvent)
{
    CQVMPEvents& events = CQVMPEvents::Instance();
    events.Reset();
    std::thread worker([&] {
        events.Wait(CQVMPEvents::kContinue);
        events.Set(CQVMPEvents::kResumed);
    });
    // The worker cannot set kResumed before kContinue is set, so this wait has to run out.
    EXPECT_FALSE(events.WaitFor(CQVMPEvents::kResumed, 20ms));
    events.Set(CQVMPEvents::kContinue);
    // The 10 s only bound a failure; normally the wait ends at once.
    EXPECT_TRUE(events.WaitFor(CQVMPEvents::kResumed, 10s));
    worker.join();
}

TEST(CQVMPSemaphores, OneHolderAtATimeAndAFreeSemaphoreStaysFree)
{
    CQVMPSemaphores& semaphores = CQVMPSemaphores::Instance();
    // If signals were counted, this extra one would let both threads in together.
    semaphores.Signal(CQVMPSemaphores::kSolutions); // already free: stays binary
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    auto work = [&] {
        for (int i = 0; i < 200; ++i) {
            // Held to the end of the loop body, so the count of threads inside goes up and down
            // under the semaphore.
            StQVSemaphore hold(CQVMPSemaphores::kSolutions);
            int now = ++inside;
            most = std::max(most.load(), now);
            --inside;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(most.load(), 1);
    EXPECT_TRUE(semaphores.IsAvailable(CQVMPSemaphores::kSolutions));
}

TEST(CQVMPEvents, WaitForAnyTakesTheFirstSetEventOrGivesUp)
{
    CQVMPEvents& events = CQVMPEvents::Instance();
    events.Reset();
    // With neither event set, the time runs out and the result is -1 instead of an event.
    EXPECT_EQ(events.WaitForAny({CQVMPEvents::kResumed, CQVMPEvents::kFinished}, 5ms), -1);
    std::thread task([&] { events.Set(CQVMPEvents::kFinished); });
    EXPECT_EQ(events.WaitForAny({CQVMPEvents::kResumed, CQVMPEvents::kFinished}, 10s), CQVMPEvents::kFinished);
    task.join();
    // The successful wait has consumed the event it returned.
    EXPECT_FALSE(events.Poll(CQVMPEvents::kFinished));
}

// The search gives semaphore 0 back and takes it again at once; a drawing pass waiting for
// it must get it then rather than be overtaken every time.
TEST(CQVMPSemaphores, AWaitingTakerIsServedBeforeTheHolderTakesItAgain)
{
    CQVMPSemaphores& semaphores = CQVMPSemaphores::Instance();
    // Ends the search thread if the other side is never served, so the test fails instead of
    // hanging.
    constexpr int kMostCycles = 1000000;
    std::atomic<bool> drawn{false};
    std::atomic<bool> holding{false};
    std::atomic<int> cycles{0};
    std::thread search([&] {
        semaphores.Wait(CQVMPSemaphores::kElementDrawing);
        holding = true;
        while (!drawn && cycles < kMostCycles) {
            semaphores.Signal(CQVMPSemaphores::kElementDrawing);
            semaphores.Wait(CQVMPSemaphores::kElementDrawing);
            ++cycles;
        }
        semaphores.Signal(CQVMPSemaphores::kElementDrawing);
    });
    // Waits until the search holds the semaphore, so that the Wait below really has to compete for
    // it.
    while (!holding) {
        std::this_thread::yield();
    }
    semaphores.Wait(CQVMPSemaphores::kElementDrawing);
    // Set while the semaphore is held, so the search sees it once it gets its turn and stops.
    drawn = true;
    semaphores.Signal(CQVMPSemaphores::kElementDrawing);
    search.join();
    EXPECT_LT(cycles.load(), kMostCycles);
    EXPECT_TRUE(semaphores.IsAvailable(CQVMPSemaphores::kElementDrawing));
}
