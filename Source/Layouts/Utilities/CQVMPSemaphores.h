#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>

template <class T> class TNeverDestroyed;

// The two binary semaphores shared by the connect-with-tracks search and the main thread:
// 0 guards element drawing while the search builds trial pieces, 1 the list of solutions.
// The search takes 0 before 1; the main thread never holds both. Takers are served in the
// order they asked: the search gives semaphore 0 back and takes it again every few chains,
// and a drawing pass waiting meanwhile must get it then, not be overtaken for ever.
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
    friend class TNeverDestroyed<CQVMPSemaphores>;
    CQVMPSemaphores() = default;

    struct SState
    {
        std::uint64_t nextTicket = 0;
        std::uint64_t serving = 0;
        bool held = false;
    };

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::array<SState, kSemaphoreCount> mStates{};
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
