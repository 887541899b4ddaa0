#pragma once

#include <array>
#include <condition_variable>
#include <mutex>

// The two binary semaphores shared by the connect-with-tracks search and the main thread:
// 0 guards element drawing while the search builds trial pieces, 1 the list of solutions.
// The search takes 0 before 1; the main thread never holds both.
class CQVMPSemaphores
{
public:
    enum ESemaphore
    {
        kElementDrawing = 0,
        kSolutions = 1,
        kSemaphoreCount = 2
    };

    static CQVMPSemaphores& Instance();

    // Takes the semaphore, waiting while another holder has it.
    void Wait(int semaphore);
    // Gives it back; giving back one that is free changes nothing (a binary semaphore).
    void Signal(int semaphore);
    // Whether it is free now (tests).
    bool IsAvailable(int semaphore);

private:
    CQVMPSemaphores() = default;

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::array<bool, kSemaphoreCount> mAvailable{true, true};
};

// Holds a semaphore for a scope.
class StQVSemaphore
{
public:
    explicit StQVSemaphore(int semaphore) : mSemaphore(semaphore) { CQVMPSemaphores::Instance().Wait(mSemaphore); }
    ~StQVSemaphore() { CQVMPSemaphores::Instance().Signal(mSemaphore); }
    StQVSemaphore(const StQVSemaphore&) = delete;
    StQVSemaphore& operator=(const StQVSemaphore&) = delete;

private:
    int mSemaphore;
};
