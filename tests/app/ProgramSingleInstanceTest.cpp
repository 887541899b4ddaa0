// One program per user: a second start hands its file to the running program over a local
// socket and ends with status 0; a socket left behind by a program that has gone is replaced.
// The listener stays within its bounds whatever connects: hand-overs wait their turn, silent
// and flooding peers are cut off, and the socket file stays while the program runs.
#include "support/TestHome.h"

#include "app/CQVSingleInstance.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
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

sockaddr_un AddressOf(const fs::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// A peer that is no hand-over: it connects and sends what the test says, never waiting.
class CRawPeer
{
public:
    explicit CRawPeer(const fs::path& socket) : mFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = AddressOf(socket);
        mConnected = mFd >= 0 && ::connect(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~CRawPeer()
    {
        if (mFd >= 0) {
            ::close(mFd);
        }
    }
    CRawPeer(const CRawPeer&) = delete;
    CRawPeer& operator=(const CRawPeer&) = delete;

    bool IsConnected() const { return mConnected; }
    // Writes what the socket takes now; the bytes written.
    std::size_t Send(const std::string& bytes)
    {
        const ssize_t written = ::send(mFd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return written > 0 ? std::size_t(written) : 0;
    }
    // Whether the listener ended the connection.
    bool IsDropped() const
    {
        char byte = 0;
        const ssize_t got = ::recv(mFd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int mFd;
    bool mConnected = false;
};

std::vector<std::unique_ptr<CRawPeer>> ConnectPeers(const fs::path& socket, int count)
{
    std::vector<std::unique_ptr<CRawPeer>> peers;
    for (int i = 0; i < count; ++i) {
        peers.push_back(std::make_unique<CRawPeer>(socket));
        // The listener takes each as it comes, as it would from separate programs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return peers;
}

int CountDropped(const std::vector<std::unique_ptr<CRawPeer>>& peers)
{
    return int(std::count_if(peers.begin(), peers.end(), [](const auto& peer) { return peer->IsDropped(); }));
}

bool IsSocketFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_socket(fs::symlink_status(path, error));
}

// Lowers this process's limit of file descriptors to a few above those open now, for its
// lifetime.
class CFewDescriptors
{
public:
    explicit CFewDescriptors(int spare)
    {
        ::getrlimit(RLIMIT_NOFILE, &mSaved);
        int highest = 0;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        }
        rlimit lowered = mSaved;
        lowered.rlim_cur = rlim_t(highest + 1 + spare);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~CFewDescriptors() { ::setrlimit(RLIMIT_NOFILE, &mSaved); }
    CFewDescriptors(const CFewDescriptors&) = delete;
    CFewDescriptors& operator=(const CFewDescriptors&) = delete;

private:
    rlimit mSaved{};
};

// A socket file whose program has gone: bound, never listened on, closed.
void LeaveStaleSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = AddressOf(path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(path));
}

// The running program's listener, on a socket in a runtime folder of its own; it keeps the
// files of the last hand-over.
class CListener
{
public:
    explicit CListener(const CQVSingleInstance::SLimits& limits = CQVSingleInstance::kDefaultLimits)
        : mSocket(mRuntime / "quorvel.socket"), mInstance(mSocket)
    {
        mInstance.SetLimits(limits);
    }

    bool Listen()
    {
        return mInstance.Listen([this](const TFiles& files) { mReceived = files; });
    }
    const fs::path& Socket() const { return mSocket; }
    const CQVSingleInstance& Instance() const { return mInstance; }
    const std::optional<TFiles>& Received() const { return mReceived; }

    // Whether a later start hands the file over and it arrives.
    bool TakesHandOver(const fs::path& file)
    {
        mReceived.reset();
        return HandOverFromAnotherThread(mSocket, {file}) && PumpUntil([&] { return mReceived.has_value(); }) &&
               *mReceived == TFiles{file};
    }

private:
    CTempFolder mRuntime;
    fs::path mSocket;
    CQVSingleInstance mInstance;
    std::optional<TFiles> mReceived;
};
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
    CListener running;
    LeaveStaleSocket(running.Socket());
    EXPECT_FALSE(CQVSingleInstance(running.Socket()).HandOver({"/a.wkst"}, 500));

    ASSERT_TRUE(running.Listen());
    EXPECT_TRUE(running.TakesHandOver("/a.wkst"));
}

// Each hand-over's handler may wait a long time (an alert before the layout opens): the
// hand-overs that come meanwhile wait for it to end, and are handled in their order.
TEST(ProgramSingleInstanceTest, HandOversAreHandledOneAfterAnotherInTheirOrder)
{
    CTempFolder runtime;
    const fs::path socket = runtime / "quorvel.socket";
    CQVSingleInstance running(socket);
    constexpr int kHandOvers = 200;
    std::atomic<bool> allSent{false};
    int depth = 0;
    int deepest = 0;
    TFiles received;
    ASSERT_TRUE(running.Listen([&](const TFiles& files) {
        deepest = std::max(deepest, ++depth);
        received.insert(received.end(), files.begin(), files.end());
        // Events go on as in a message's loop, until every later start has handed over.
        PumpUntil([&] { return allSent.load(); });
        --depth;
    }));

    TFiles sent;
    for (int i = 0; i < kHandOvers; ++i) {
        sent.push_back("/layouts/" + std::to_string(i) + ".wkst");
    }
    auto sender = std::async(std::launch::async, [&] {
        int taken = 0;
        for (const fs::path& file : sent) {
            taken += CQVSingleInstance(socket).HandOver({file}) ? 1 : 0;
        }
        allSent = true;
        return taken;
    });
    EXPECT_TRUE(PumpUntil([&] { return received.size() == sent.size(); }, 60000));
    allSent = true;
    EXPECT_EQ(sender.get(), kHandOvers);
    EXPECT_EQ(deepest, 1) << "a hand-over was handled inside another";
    EXPECT_EQ(received, sent);
}

// A file handed over while a dialog or alert runs its modal loop opens once that has ended.
TEST(ProgramSingleInstanceTest, AHandOverWaitsForTheModalLoopToEnd)
{
    CListener running;
    ASSERT_TRUE(running.Listen());

    bool handedOver = false;
    bool handledInside = true;
    CEventScript script;
    script.Then([&] {
        handedOver = HandOverFromAnotherThread(running.Socket(), {"/a.wkst"});
        PumpUntil([] { return false; }, 300);
        handledInside = running.Received().has_value();
    });
    EventLoop::Get().PlayScript(&script);
    EventLoop::Get().RunModal([] { return false; });
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_TRUE(handedOver);
    EXPECT_FALSE(handledInside);
    ASSERT_TRUE(PumpUntil([&] { return running.Received().has_value(); }));
    EXPECT_EQ(*running.Received(), TFiles{"/a.wkst"});
}

// Peers that connect and say nothing: at most a few are kept, each for a short time, so they
// never take the descriptors the program needs (its listening socket among them).
TEST(ProgramSingleInstanceTest, SilentPeersAreFewAndShortLived)
{
    constexpr int kConnections = 4;
    CListener running({kConnections, 400, CQVSingleInstance::kMaxMessageBytes, 100});
    ASSERT_TRUE(running.Listen());

    constexpr int kPeers = 40;
    {
        // Room for the peers' own ends and a few more, not for as many again.
        CFewDescriptors few(kPeers + 20);
        const auto peers = ConnectPeers(running.Socket(), kPeers);
        ASSERT_EQ(std::count_if(peers.begin(), peers.end(), [](const auto& peer) { return peer->IsConnected(); }),
                  kPeers);
        PumpUntil([] { return false; }, 50);
        EXPECT_GE(CountDropped(peers), kPeers - kConnections) << "more silent peers kept than allowed";
        EXPECT_TRUE(PumpUntil([&] { return CountDropped(peers) == kPeers; }, 3000))
            << "silent peers kept past the time-out";
        EXPECT_TRUE(IsSocketFile(running.Socket()));
    }
    EXPECT_TRUE(running.Instance().IsListening());
    EXPECT_TRUE(running.TakesHandOver("/b.wkst"));
}

// Peers that send much and never end their message: what is held for them all together
// stays bounded, and a hand-over still goes through.
TEST(ProgramSingleInstanceTest, UnendedMessagesAreBoundedAltogether)
{
    constexpr int kChunk = 16 * 1024;
    constexpr int kMessage = 6 * kChunk;
    // Room for two such messages at once.
    CListener running({8, 5000, 2 * kMessage + kChunk, 1000});
    ASSERT_TRUE(running.Listen());

    constexpr int kPeers = 6;
    const auto peers = ConnectPeers(running.Socket(), kPeers);
    const std::string chunk(kChunk, 'x');
    for (int sent = 0; sent < kMessage; sent += kChunk) {
        for (const auto& peer : peers) {
            peer->Send(chunk);
        }
        PumpUntil([] { return false; }, 20);
    }
    PumpUntil([] { return false; }, 100);
    EXPECT_GE(CountDropped(peers), kPeers - 2) << "more unended messages held than the bound allows";
    EXPECT_TRUE(running.TakesHandOver("/c.wkst"));
}

// The socket file belongs to the running program for its whole run: when it goes (removed by
// hand, or closed by the system), it is made anew; another start never takes it over.
TEST(ProgramSingleInstanceTest, TheSocketFileStaysWhileTheProgramRuns)
{
    CListener running({8, 2000, CQVSingleInstance::kMaxMessageBytes, 50});
    ASSERT_TRUE(running.Listen());

    CQVSingleInstance later(running.Socket());
    EXPECT_FALSE(later.Listen([](const TFiles&) {})) << "another start took the running program's socket";
    EXPECT_FALSE(later.IsListening());
    EXPECT_TRUE(running.TakesHandOver("/d.wkst"));

    fs::remove(running.Socket());
    EXPECT_TRUE(PumpUntil([&] { return IsSocketFile(running.Socket()); }, 3000)) << "the socket file was not made anew";
    EXPECT_TRUE(running.TakesHandOver("/e.wkst"));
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
    EXPECT_EQ(UQtStartup::FileArguments({"plan.wkst", "--verbose", "other.wkst"}), (TFiles{"plan.wkst", "other.wkst"}));
    EXPECT_EQ(UQtStartup::FileArguments({"--", "-dash.wkst"}), TFiles{"-dash.wkst"});
    EXPECT_TRUE(UQtStartup::FileArguments({}).empty());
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
