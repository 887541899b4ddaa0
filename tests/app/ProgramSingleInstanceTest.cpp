// One program per user: a second start hands its file to the running program over a local
// socket and ends with status 0; a socket left behind by a program that has gone is replaced.
#include "support/TestHome.h"

#include "app/CQVSingleInstance.h"
#include "app/CQuorvelProgram.h"
#include "platform/system/Program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using TFiles = std::vector<fs::path>;

// Runs the event loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Hands the files over from another thread, as a second program would, while this thread
// runs the listener's event loop.
bool HandOverFromAnotherThread(const fs::path& socket, const TFiles& files)
{
    auto result = std::async(std::launch::async, [&] { return CQVSingleInstance(socket).HandOver(files); });
    PumpUntil([&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
    return result.get();
}

// A socket file whose program has gone: bound, never listened on, closed.
void LeaveStaleSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(path));
}
} // namespace

TEST(ProgramSingleInstanceTest, TheRunningProgramReceivesTheFilesOfTheSecondStart)
{
    CTempFolder runtime;
    const fs::path socket = runtime / "quorvel.socket";
    CQVSingleInstance running(socket);
    std::optional<TFiles> received;
    ASSERT_TRUE(running.Listen([&](const TFiles& files) { received = files; }));

    const TFiles files{"/layouts/Plan A.wkst", "/layouts/line\nbreak.wkst"};
    EXPECT_TRUE(HandOverFromAnotherThread(socket, files));
    ASSERT_TRUE(PumpUntil([&] { return received.has_value(); }));
    EXPECT_EQ(*received, files);

    // A start without a file is handed over too: it has nothing to open.
    received.reset();
    EXPECT_TRUE(HandOverFromAnotherThread(socket, {}));
    ASSERT_TRUE(PumpUntil([&] { return received.has_value(); }));
    EXPECT_TRUE(received->empty());
}

TEST(ProgramSingleInstanceTest, NobodyListeningMeansTheProgramRunsItself)
{
    CTempFolder runtime;
    EXPECT_FALSE(CQVSingleInstance(runtime / "quorvel.socket").HandOver({"/a.wkst"}, 500));
}

TEST(ProgramSingleInstanceTest, AStaleSocketIsReplaced)
{
    CTempFolder runtime;
    const fs::path socket = runtime / "quorvel.socket";
    LeaveStaleSocket(socket);
    EXPECT_FALSE(CQVSingleInstance(socket).HandOver({"/a.wkst"}, 500));

    CQVSingleInstance running(socket);
    std::optional<TFiles> received;
    ASSERT_TRUE(running.Listen([&](const TFiles& files) { received = files; }));
    EXPECT_TRUE(HandOverFromAnotherThread(socket, {"/a.wkst"}));
    ASSERT_TRUE(PumpUntil([&] { return received.has_value(); }));
    EXPECT_EQ(*received, TFiles{"/a.wkst"});
}

TEST(ProgramSingleInstanceTest, TheSocketLiesInTheRuntimeFolder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') {
        EXPECT_EQ(CQVSingleInstance::DefaultSocketPath(), fs::path(runtime) / "quorvel.socket");
    } else {
        EXPECT_NE(CQVSingleInstance::DefaultSocketPath().filename().string().find(std::to_string(getuid())),
                  std::string::npos);
    }
}

TEST(ProgramSingleInstanceTest, FileArgumentsAreTheArgumentsThatAreNoOptions)
{
    EXPECT_EQ(CQuorvelProgram::FileArguments({"plan.wkst", "--verbose", "other.wkst"}),
              (TFiles{"plan.wkst", "other.wkst"}));
    EXPECT_EQ(CQuorvelProgram::FileArguments({"--", "-dash.wkst"}), TFiles{"-dash.wkst"});
    EXPECT_TRUE(CQuorvelProgram::FileArguments({}).empty());
}

// The program itself: a second `quorvel FILE` hands FILE over and ends with status 0.
TEST(ProgramSingleInstanceTest, ASecondProgramHandsItsFileOverAndEndsWithStatusZero)
{
    CTempFolder runtime;
    fs::permissions(runtime.Path(), fs::perms::owner_all, fs::perm_options::replace);
    CQVSingleInstance running(runtime / "quorvel.socket");
    std::optional<TFiles> received;
    ASSERT_TRUE(running.Listen([&](const TFiles& files) { received = files; }));

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    const fs::path program = Program::BundleDir() / "bin" / "quorvel";
    ASSERT_TRUE(fs::exists(program)) << program;
    second.start(QString::fromStdString(program.string()), {"Plan B.wkst"});
    ASSERT_TRUE(second.waitForStarted());
    const bool ended = PumpUntil([&] { return second.state() == QProcess::NotRunning; }, 20000);
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the second program went on running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(received.has_value());
    ASSERT_EQ(received->size(), 1u);
    EXPECT_EQ(received->front(), fs::current_path() / "Plan B.wkst") << "as an absolute path";
}
