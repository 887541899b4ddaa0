#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe for readers that must never wait for a writer. Should one wait all the same,
// Blocked opens the pipe for writing after a while and closes it again, which ends the wait:
// the test then fails on having waited instead of hanging. A reader that tries again and
// again (a picture loaded at each drawing) is let go at once after the first time.
class CNamedPipe
{
public:
    explicit CNamedPipe(std::filesystem::path path) : mPath(std::move(path))
    {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
        mMade = mkfifo(mPath.c_str(), 0644) == 0;
    }
    ~CNamedPipe()
    {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    bool Made() const { return mMade; }
    const std::filesystem::path& Path() const { return mPath; }

    // Runs the call; true when it waited in an open of the pipe (it was let go by opening
    // the other end). Not a time limit, so a loaded machine cannot fail it.
    template <class Call> bool Blocked(Call&& call)
    {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        bool rescued = false;
        std::thread rescuer([&] {
            std::unique_lock lock(mutex);
            std::chrono::milliseconds wait = kRescueAfter;
            while (!ended.wait_for(lock, wait, [&] { return done; })) {
                // Succeeds only while a reader waits in its open.
                const int fd = open(mPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    rescued = true;
                    close(fd);
                    wait = kRescueAgainAfter;
                }
            }
        });
        call();
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_one();
        rescuer.join();
        return rescued;
    }

private:
    static constexpr std::chrono::seconds kRescueAfter{3};
    static constexpr std::chrono::milliseconds kRescueAgainAfter{10};

    std::filesystem::path mPath;
    bool mMade = false;
};
