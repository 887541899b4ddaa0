#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>

template <class T> class TNeverDestroyed;

// The four events the connect-with-tracks search and the main thread signal each other
// with. An event stays set until a wait takes it, as the old task events did.
class CQVMPEvents
{
public:
    enum EEvent
    {
        kContinue = 0,
        kStarted = 1,
        kFinished = 2,
        kResumed = 3,
        kEventCount = 4
    };

    // WaitForAny without a time limit.
    static constexpr std::chrono::milliseconds kForever = std::chrono::milliseconds::max();

    static CQVMPEvents& Instance();

    void Set(int event);
    // Waits until the event is set and takes it.
    void Wait(int event);
    // Takes the event when it is set; never waits.
    bool Poll(int event);
    // Waits at most the timeout; true when the event was set and taken.
    bool WaitFor(int event, std::chrono::milliseconds timeout);
    // Waits at most the timeout for the first of the events that is set and takes it; the
    // event taken, or -1 after the timeout. A side that waits for an answer waits for "or
    // the task finished" too, so a task that ends instead of answering never leaves it hanging.
    int WaitForAny(std::initializer_list<int> events, std::chrono::milliseconds timeout);
    // Clears every event (tests, and a fresh search).
    void Reset();

private:
    friend class TNeverDestroyed<CQVMPEvents>;
    CQVMPEvents() = default;

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::array<bool, kEventCount> mSet{};
};
