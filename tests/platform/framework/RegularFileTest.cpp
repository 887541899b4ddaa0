#include "platform/framework/URegularFile.h"

#include "support/NamedPipe.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct SOpen
{
    URegularFile::EOpened result = URegularFile::EOpened::kOpened;
    std::error_code error;
    std::string bytes;
};

SOpen Open(const fs::path& file)
{
    SOpen opened;
    if (std::FILE* stream = URegularFile::OpenForReading(file, opened.result, opened.error)) {
        char buffer[16];
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, stream);
        opened.bytes.assign(buffer, read);
        std::fclose(stream);
    }
    return opened;
}
} // namespace

TEST(RegularFileTest, OnlyARegularFileIsOpenedAndNothingElseMakesTheCallerWait)
{
    CTempFolder folder;
    std::ofstream(folder / "layout.wkst", std::ios::binary) << "WkSt";
    fs::create_directory(folder / "folder.wkst");
    fs::create_symlink("layout.wkst", folder / "link.wkst");
    fs::create_symlink("loop.wkst", folder / "loop.wkst");
    CNamedPipe pipe(folder / "x.wkst");
    ASSERT_TRUE(pipe.Made());
    // A socket file, as a running program's hand-over point is one.
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket.wkst").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct SCase
    {
        fs::path file;
        URegularFile::EOpened result;
        int error;
        std::string bytes;
    };
    const SCase cases[] = {
        {folder / "layout.wkst", URegularFile::EOpened::kOpened, 0, "WkSt"},
        {folder / "link.wkst", URegularFile::EOpened::kOpened, 0, "WkSt"},
        {folder / "folder.wkst", URegularFile::EOpened::kNotRegular, 0, ""},
        {pipe.Path(), URegularFile::EOpened::kNotRegular, 0, ""},
        {folder / "socket.wkst", URegularFile::EOpened::kNotRegular, 0, ""},
        {"/dev/null", URegularFile::EOpened::kNotRegular, 0, ""},
        {folder / "gone.wkst", URegularFile::EOpened::kCannotOpen, ENOENT, ""},
        {folder / "loop.wkst", URegularFile::EOpened::kCannotOpen, ELOOP, ""},
        {folder / "layout.wkst" / "inside", URegularFile::EOpened::kCannotOpen, ENOTDIR, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file.string());
        SOpen opened;
        EXPECT_FALSE(pipe.Blocked([&] { opened = Open(c.file); }));
        EXPECT_EQ(opened.result, c.result);
        EXPECT_EQ(opened.error.value(), c.error);
        EXPECT_EQ(opened.bytes, c.bytes);
    }
    close(listening);
}

// A program that writes into a pipe (`cat layout > x.wkst`) waits in its open for a reader.
// Opening the pipe only to see what it is would let it go on, and its first write would then
// find the reader gone ("Broken pipe").
TEST(RegularFileTest, APipeIsRefusedWithoutLettingAWriterThatWaitsOnItGoOn)
{
    CTempFolder folder;
    CNamedPipe pipe(folder / "x.svg");
    ASSERT_TRUE(pipe.Made());
    std::atomic<bool> writerOpened{false};
    std::atomic<int> writeError{0};
    std::atomic<pid_t> writerThread{0};
    std::thread writer([&] {
        writerThread = static_cast<pid_t>(syscall(SYS_gettid));
        // The write's outcome is a value here, not a signal to the test process.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int fd = open(pipe.Path().c_str(), O_WRONLY | O_CLOEXEC);
        writerOpened = true;
        if (fd >= 0) {
            writeError = write(fd, "<svg/>", 6) == 6 ? 0 : errno;
            close(fd);
        }
    });

    // The writer waits in its open for a reader before the refusal looks at the pipe.
    const auto waiting = [&] {
        const pid_t thread = writerThread;
        std::ifstream syscallFile("/proc/self/task/" + std::to_string(thread) + "/syscall");
        long number = -1;
        return thread != 0 && (syscallFile >> number) && number == SYS_openat;
    };
    const auto given = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!waiting() && std::chrono::steady_clock::now() < given) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool writerWaits = waiting();
    EXPECT_TRUE(writerWaits) << "the writer never waited in its open";

    if (writerWaits) {
        EXPECT_EQ(Open(pipe.Path()).result, URegularFile::EOpened::kNotRegular);
        // Had the refusal opened the pipe, the writer would be out of its open within moments;
        // a slow machine can only make this miss the fault, never fail the sound behaviour.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (!writerOpened && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(writerOpened) << "the refusal let the writer go on";
    }

    // The writer's reader comes; it writes as it meant to. (Without waiting: had the writer
    // been let go, none would come. A pipe's reader that does not wait is always let in.)
    const int reader = open(pipe.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    char bytes[8] = {};
    const ssize_t got = read(reader, bytes, sizeof bytes);
    close(reader);
    EXPECT_EQ(writeError, 0);
    EXPECT_EQ(std::string(bytes, got > 0 ? got : 0), "<svg/>");
}

TEST(RegularFileTest, AFileTheUserMayNotReadGivesTheSystemsReason)
{
    CTempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    std::ofstream(folder / "private.wkst", std::ios::binary) << "WkSt";
    fs::permissions(folder / "private.wkst", fs::perms::none);
    auto refused = [&] {
        const SOpen opened = Open(folder / "private.wkst");
        return opened.result == URegularFile::EOpened::kCannotOpen && opened.error == std::errc::permission_denied;
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(refused());
        return;
    }
    // The superuser reads every file: a child that has become nobody tries instead.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        _exit(dropped ? (refused() ? 0 : 1) : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused, 2: could not become nobody";
}
