// One program per user: a second start hands its file to the running program over a local
// socket and ends with status 0; a socket left behind by a program that has gone is replaced.
// The listener stays within its bounds whatever connects: hand-overs wait their turn, silent
// and flooding peers are cut off, and the socket file stays while the program runs.
#include "support/ScopedEnv.h"
#include "support/TestHome.h"

#include "app/CQVSingleInstance.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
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

// A program of its own process listening on the socket, as the user of that id when one is
// given (only root can become another user): it takes every hand-over it gets, as one
// that steals the paths another user opens would.
class CForeignListener
{
public:
    explicit CForeignListener(const fs::path& socket, std::optional<uid_t> user = {})
        : mSocket(socket), mAddress(AddressOf(socket))
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        mPid = ::fork();
        if (mPid == 0) {
            ::close(ready[0]);
            Serve(mAddress, user, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        // Its end closes without a byte when it could not listen.
        mListening = mPid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~CForeignListener()
    {
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove(mSocket, ignored);
    }
    CForeignListener(const CForeignListener&) = delete;
    CForeignListener& operator=(const CForeignListener&) = delete;

    bool IsListening() const { return mListening; }

private:
    // In the forked process: system calls only.
    [[noreturn]] static void Serve(const sockaddr_un& address, std::optional<uid_t> user, int ready)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Bound first, as the user that can write into the folder; the listening socket
        // carries the user it listens as.
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            (user && (::setresgid(*user, *user, *user) != 0 || ::setresuid(*user, *user, *user) != 0)) ||
            ::listen(fd, 8) != 0 || ::write(ready, "1", 1) != 1) {
            ::_exit(1);
        }
        ::close(ready);
        for (;;) {
            const int peer = ::accept(fd, nullptr, nullptr);
            if (peer < 0) {
                continue;
            }
            char buffer[256];
            if (::read(peer, buffer, sizeof buffer) > 0) {
                [[maybe_unused]] const ssize_t answered = ::write(peer, "1", 1);
            }
            ::close(peer);
        }
    }

    fs::path mSocket;
    sockaddr_un mAddress;
    pid_t mPid = -1;
    bool mListening = false;
};

// A user id that is not the test's: nobody's.
constexpr uid_t kOtherUser = 65534;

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

// A file handed over while a handler waits in a nested loop (an alert's modal loop, a
// dialog's turns) opens once that has ended: the layout the handler works on stays.
TEST(ProgramSingleInstanceTest, AHandOverWaitsForTheNestedLoopToEnd)
{
    const std::vector<std::pair<const char*, std::function<void()>>> loops = {
        {"a modal loop", [] { EventLoop::Get().RunModal([] { return false; }); }},
        {"a dialog's turns", [] {
             SWindowInfo info;
             info.kind = EWindowKind::Modal;
             info.bounds = SRect32{100, 100, 200, 300};
             StDialogHandler dialog(std::make_unique<LWindow>(info, nullptr), nullptr);
             while (dialog.DoDialog() != msg_Cancel) {
             }
         }}};
    for (const auto& [name, loop] : loops) {
        SCOPED_TRACE(name);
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
        loop();
        EventLoop::Get().PlayScript(nullptr);
        EXPECT_TRUE(handedOver);
        EXPECT_FALSE(handledInside);
        ASSERT_TRUE(PumpUntil([&] { return running.Received().has_value(); }));
        EXPECT_EQ(*running.Received(), TFiles{"/a.wkst"});
    }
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
    CTempFolder runtime;
    CScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    EXPECT_EQ(CQVSingleInstance::DefaultSocketPath(), runtime / "quorvel.socket");
}

// Without a runtime folder the socket lies in a folder of the user's own in the temporary
// folder, made by the program for this user alone.
TEST(ProgramSingleInstanceTest, WithoutARuntimeFolderTheSocketLiesInAFolderOfTheUsersOwn)
{
    CTempFolder temp;
    CScopedEnv noRuntimeFolder("XDG_RUNTIME_DIR", nullptr);
    CScopedEnv tempFolder("TMPDIR", temp.Path().c_str());
    const fs::path folder = fs::canonical(temp.Path()) / ("quorvel-" + std::to_string(::geteuid()));
    ASSERT_EQ(CQVSingleInstance::DefaultSocketPath(), folder / "quorvel.socket");

    CQVSingleInstance running;
    std::optional<TFiles> received;
    ASSERT_TRUE(running.Listen([&](const TFiles& files) { received = files; }));
    struct stat made = {};
    ASSERT_EQ(::lstat(folder.c_str(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    EXPECT_EQ(made.st_uid, ::geteuid());
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    EXPECT_TRUE(HandOverFromAnotherThread(running.GetSocketPath(), {"/a.wkst"}));
    ASSERT_TRUE(PumpUntil([&] { return received.has_value(); }));
    EXPECT_EQ(*received, TFiles{"/a.wkst"});
}

// A folder where the socket would lie that others can reach, or that is not this user's own
// folder, is never used: a listener there gets nothing, and the program runs alone, without
// a socket.
struct SUnsafeFolder
{
    const char* name;
    bool needsRoot;
    void (*make)(const fs::path& folder, const fs::path& temp);
};

void PrintTo(const SUnsafeFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

class ProgramSingleInstanceFolderTest : public testing::TestWithParam<SUnsafeFolder>
{
};

TEST_P(ProgramSingleInstanceFolderTest, ASocketFolderOthersCanReachIsNeverUsed)
{
    if (GetParam().needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a folder of another user";
    }
    CTempFolder temp;
    CScopedEnv noRuntimeFolder("XDG_RUNTIME_DIR", nullptr);
    CScopedEnv tempFolder("TMPDIR", temp.Path().c_str());
    const fs::path socket = CQVSingleInstance::DefaultSocketPath();
    GetParam().make(socket.parent_path(), temp.Path());
    {
        CForeignListener listener(socket);
        ASSERT_TRUE(listener.IsListening());
        EXPECT_FALSE(CQVSingleInstance().HandOver({"/private.wkst"}, 2000)) << "handed over into that folder";
    }
    CQVSingleInstance alone;
    EXPECT_FALSE(alone.Listen([](const TFiles&) {}));
    EXPECT_FALSE(alone.IsListening());
    EXPECT_FALSE(IsSocketFile(socket)) << "a socket made in that folder";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramSingleInstanceFolderTest,
    testing::Values(SUnsafeFolder{"OpenToEveryUser", false,
                                  [](const fs::path& folder, const fs::path&) {
                                      fs::create_directory(folder);
                                      fs::permissions(folder, fs::perms::all, fs::perm_options::replace);
                                  }},
                    SUnsafeFolder{"ALinkToAFolderOfTheUser", false,
                                  [](const fs::path& folder, const fs::path& temp) {
                                      fs::create_directory(temp / "elsewhere");
                                      fs::permissions(temp / "elsewhere", fs::perms::owner_all,
                                                      fs::perm_options::replace);
                                      fs::create_directory_symlink(temp / "elsewhere", folder);
                                  }},
                    SUnsafeFolder{"AnotherUsers", true,
                                  [](const fs::path& folder, const fs::path&) {
                                      fs::create_directory(folder);
                                      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
                                      ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
                                  }}),
    [](const testing::TestParamInfo<SUnsafeFolder>& info) { return std::string(info.param.name); });

// Only a program of the same user takes the hand-over: a listener of another user on the
// socket in the runtime folder gets nothing, and the program runs alone.
TEST(ProgramSingleInstanceTest, OnlyAListenerOfTheSameUserTakesTheHandOver)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a listener of another user";
    }
    CTempFolder runtime;
    CScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const fs::path socket = CQVSingleInstance::DefaultSocketPath();
    for (const std::optional<uid_t> user : {std::optional<uid_t>(), std::optional<uid_t>(kOtherUser)}) {
        SCOPED_TRACE(user ? "another user's listener" : "this user's listener");
        CForeignListener listener(socket, user);
        ASSERT_TRUE(listener.IsListening());
        EXPECT_EQ(CQVSingleInstance().HandOver({"/private.wkst"}, 2000), !user);
        CQVSingleInstance alone;
        EXPECT_FALSE(alone.Listen([](const TFiles&) {})) << "the listener's socket stays its own";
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
