#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

// One program per user: the first program listens on a local socket in the user's runtime
// folder; a program started after it hands its files over (the open-documents event of the
// running one) and ends. A socket left behind by a program that ended without removing it
// is replaced.
//
// The message: each file's absolute path followed by a NUL, then one more NUL; at most
// kMaxMessageBytes. The listener answers one byte once it took them.
class CQVSingleInstance
{
public:
    using TFilesHandler = std::function<void(const std::vector<std::filesystem::path>& files)>;

    static constexpr int kMaxMessageBytes = 1 << 20;

    // The socket of this user's program: "quorvel.socket" in $XDG_RUNTIME_DIR, or in the
    // system's temporary folder with the user id in its name when there is no runtime folder.
    static std::filesystem::path DefaultSocketPath();

    explicit CQVSingleInstance(std::filesystem::path socketPath = DefaultSocketPath());
    ~CQVSingleInstance();
    CQVSingleInstance(const CQVSingleInstance&) = delete;
    CQVSingleInstance& operator=(const CQVSingleInstance&) = delete;

    // Hands the files to the program listening on the socket, waiting at most the time
    // (milliseconds) for its answer. True when it took them; false when nobody listens.
    bool HandOver(const std::vector<std::filesystem::path>& files, int timeoutMs = 3000) const;

    // Starts listening (replacing a stale socket); each hand-over's files go to the handler
    // from the event loop. False when the socket cannot be made.
    bool Listen(TFilesHandler handler);
    bool IsListening() const;

    const std::filesystem::path& GetSocketPath() const { return mSocketPath; }

private:
    void Accept();
    void Read(QLocalSocket* socket);

    std::filesystem::path mSocketPath;
    std::unique_ptr<QLocalServer> mServer;
    TFilesHandler mHandler;
};
