#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// One of the things that can stand where a program keeps a file and are no regular file, made
// at the path for the life of the object: a folder, a named pipe, or a link to a device whose
// reading never ends. The object's destructor removes it.
class CNotRegularFile
{
public:
    enum EKind
    {
        kFolder,
        kNamedPipe,
        kDeviceLink
    };
    static constexpr EKind kEveryKind[] = {kFolder, kNamedPipe, kDeviceLink};

    CNotRegularFile(EKind kind, std::filesystem::path path) : mKind(kind), mPath(std::move(path))
    {
        std::error_code error;
        switch (kind) {
        case kFolder:
            mMade = std::filesystem::create_directory(mPath, error);
            break;
        case kNamedPipe:
            mPipe = std::make_unique<CNamedPipe>(mPath);
            mMade = mPipe->Made();
            break;
        case kDeviceLink:
            std::filesystem::create_symlink("/dev/zero", mPath, error);
            mMade = !error;
            break;
        }
    }
    ~CNotRegularFile()
    {
        mPipe.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    CNotRegularFile(const CNotRegularFile&) = delete;
    CNotRegularFile& operator=(const CNotRegularFile&) = delete;

    bool Made() const { return mMade; }
    const char* Name() const
    {
        return mKind == kFolder ? "folder" : mKind == kNamedPipe ? "named pipe" : "link to a device";
    }
    // What stands at the path, the link itself for a link: the same after a sound save.
    std::filesystem::file_type Type() const
    {
        return mKind == kFolder      ? std::filesystem::file_type::directory
               : mKind == kNamedPipe ? std::filesystem::file_type::fifo
                                     : std::filesystem::file_type::symlink;
    }
    // Runs the call; true when it waited in an open of the pipe (see CNamedPipe::Blocked).
    template <class Call> bool Blocked(Call&& call)
    {
        if (mPipe) {
            return mPipe->Blocked(std::forward<Call>(call));
        }
        call();
        return false;
    }

private:
    EKind mKind;
    std::filesystem::path mPath;
    std::unique_ptr<CNamedPipe> mPipe;
    bool mMade = false;
};

// A program about to write into a named pipe (`cat layout > x.wkst`): it waits in its open
// for a reader. A reader that opens the pipe only to see what it is lets it go on, and its
// first write then finds the reader gone ("Broken pipe"); a sound refusal leaves it waiting.
// The writer is a thread of the test process; the destructor becomes its reader, so it ends.
class CWaitingWriter
{
public:
    explicit CWaitingWriter(std::filesystem::path pipe, std::string bytes = "written")
        : mPipe(std::move(pipe)), mBytes(std::move(bytes))
    {
        mThread = std::thread([this] {
            mThreadId = static_cast<pid_t>(syscall(SYS_gettid));
            // The write's outcome is a value here, not a signal to the test process.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            const std::filesystem::path path = mPipe;
            const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            mOpened = true;
            if (fd >= 0) {
                const auto written = write(fd, mBytes.data(), mBytes.size());
                mWriteError = written == static_cast<ssize_t>(mBytes.size()) ? 0 : errno;
                close(fd);
            }
        });
    }
    ~CWaitingWriter()
    {
        if (mThread.joinable()) {
            // Without waiting: a pipe's reader that does not wait is always let in.
            const int reader = open(mPipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            mThread.join();
            if (reader >= 0) {
                close(reader);
            }
        }
    }
    CWaitingWriter(const CWaitingWriter&) = delete;
    CWaitingWriter& operator=(const CWaitingWriter&) = delete;

    // The pipe was given another name while the writer waited (its reader looks there).
    void MovedTo(std::filesystem::path pipe) { mPipe = std::move(pipe); }

    // True once the writer waits in its open, looked up in its thread's current system call;
    // false when it never came there within the time a loaded machine may need.
    bool WaitsInItsOpen() const
    {
        const auto given = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < given) {
            if (InItsOpen()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // True when the writer got out of its open, which only a reader of the pipe can bring
    // about. A reader that let it go does so at once: a slow machine can only make this miss
    // the fault, never fail the sound behaviour.
    bool WasLetGo() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (!mOpened && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return mOpened;
    }

    // The bytes read from the pipe by a reader that came for them, after the writer wrote
    // them all (it then ends): what a sound refusal leaves for the writer's real reader.
    std::string ReadAsItsReader()
    {
        const int reader = open(mPipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        std::string got;
        if (reader < 0) {
            return got;
        }
        mThread.join();
        char buffer[256];
        ssize_t n = 0;
        while ((n = read(reader, buffer, sizeof buffer)) > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
        }
        close(reader);
        return mWriteError == 0 ? got : std::string();
    }

private:
    bool InItsOpen() const
    {
        const pid_t thread = mThreadId;
        if (thread == 0 || mOpened) {
            return false;
        }
        std::ifstream syscallFile("/proc/self/task/" + std::to_string(thread) + "/syscall");
        long number = -1;
        return (syscallFile >> number) && number == SYS_openat;
    }

    std::filesystem::path mPipe;
    std::string mBytes;
    std::thread mThread;
    std::atomic<pid_t> mThreadId{0};
    std::atomic<bool> mOpened{false};
    std::atomic<int> mWriteError{0};
};
