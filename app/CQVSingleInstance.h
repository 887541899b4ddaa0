#pragma once

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One program per user: the first program listens on a local socket in the user's runtime
// folder; a program started after it hands its files over (the open-documents event of the
// running one) and ends. A socket left behind by a program that ended without removing it
// is replaced; the socket of a program that still runs never is.
//
// The paths a start opens go only to a program of the same user: the socket's folder must be
// a folder (no link) of this user that only this user can reach (mode 0700), and the program
// listening must run as this user. Otherwise nothing is handed over and nothing listens: the
// program runs alone.
//
// The message: each file's absolute path followed by a NUL, then one more NUL; at most
// kMaxMessageBytes. The listener answers one byte once it took them, and ends the connection.
//
// Whatever connects is bounded: at most SLimits::connections at once (a new one ends the
// oldest), each must deliver its message within SLimits::deliveryMs, and the bytes of all
// messages read in part or waiting for their turn stay within SLimits::bufferedBytes. So a
// peer that connects and sends nothing, or floods, can neither use up the program's file
// descriptors nor its memory. Hand-overs are handed to the handler one after another from
// the event loop: never while the handler still runs, and never inside a modal loop (an
// alert, a dialog), where opening a layout would pull the ground from under it.
class CQVSingleInstance
{
public:
    using TFilesHandler = std::function<void(const std::vector<std::filesystem::path>& files)>;

    static constexpr int kMaxMessageBytes = 1 << 20;

    struct SLimits
    {
        int connections;
        int deliveryMs;
        std::int64_t bufferedBytes;
        // How often the listener looks whether its socket file is still there.
        int watchMs;
    };
    // A hand-over writes its message at once: two seconds are plenty, and shorter than
    // HandOver waits for the answer.
    static constexpr SLimits kDefaultLimits{8, 2000, 2 * std::int64_t(kMaxMessageBytes), 2000};

    // The socket of this user's program: "quorvel.socket" in $XDG_RUNTIME_DIR or, when there
    // is no runtime folder, in "quorvel-<user id>" in the system's temporary folder (made when
    // the program listens or hands over).
    static std::filesystem::path DefaultSocketPath();

    explicit CQVSingleInstance(std::filesystem::path socketPath = DefaultSocketPath());
    ~CQVSingleInstance();
    CQVSingleInstance(const CQVSingleInstance&) = delete;
    CQVSingleInstance& operator=(const CQVSingleInstance&) = delete;

    // Hands the files to the program listening on the socket, waiting at most the time
    // (milliseconds) for its answer. True when it took them; false when nobody listens, or
    // when the folder or the listener is not this user's.
    bool HandOver(const std::vector<std::filesystem::path>& files, int timeoutMs = 3000) const;

    // Before Listen.
    void SetLimits(const SLimits& limits) { mLimits = limits; }

    // Starts listening (replacing a stale socket); each hand-over's files go to the handler
    // from the event loop. False when the socket cannot be made (its folder is not this
    // user's alone) or another program listens on it. While listening, a socket file that
    // went away (removed by someone, or with the server, which closes when accepting a
    // connection fails) is made anew.
    bool Listen(TFilesHandler handler);
    bool IsListening() const;

    const std::filesystem::path& GetSocketPath() const { return mSocketPath; }

private:
    struct SConnection
    {
        std::uint64_t order = 0;
        QByteArray message;
        bool answered = false;
    };
    struct SHandOver
    {
        std::vector<std::filesystem::path> files;
        std::int64_t bytes = 0;
    };

    bool MakeServer();
    void KeepListening();
    void Accept();
    void Read(QLocalSocket* socket);
    void Drop(QLocalSocket* socket);
    void DropOldest();
    void ScheduleDelivery(int delayMs);
    void Deliver();

    std::filesystem::path mSocketPath;
    SLimits mLimits = kDefaultLimits;
    std::unique_ptr<QLocalServer> mServer;
    std::unique_ptr<QTimer> mWatch;
    std::unique_ptr<QTimer> mDelivery;
    // The socket file this listener made (device and inode), to tell it from another's.
    std::uint64_t mSocketDevice = 0;
    std::uint64_t mSocketInode = 0;
    TFilesHandler mHandler;
    std::unordered_map<QLocalSocket*, SConnection> mConnections;
    std::uint64_t mNextOrder = 0;
    std::deque<SHandOver> mQueue;
    std::int64_t mBufferedBytes = 0;
    bool mDelivering = false;
};
