#include "app/CQVSingleInstance.h"

#include "platform/framework/StNestedLoop.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr char kTaken = '1';
// What Qt reads ahead of us on one connection.
constexpr qint64 kReadAheadBytes = 64 * 1024;
// How soon a hand-over held back by a modal loop is tried again.
constexpr int kModalRetryMs = 100;

QString SocketName(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

enum class EPeer
{
    kNone,    // nothing there, or nothing that is a socket of ours
    kStale,   // a socket nobody listens on: its program has gone
    kLive,    // a program listens on it
    kUnknown, // no way to tell now (no descriptor left)
};

// Who is at the socket path, by connecting to it without waiting.
EPeer Probe(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof address.sun_path) {
        return EPeer::kNone;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return EPeer::kUnknown;
    }
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(fd);
    // A full backlog (EAGAIN) is a listener all the same.
    if (result == 0 || error == EAGAIN || error == EINPROGRESS) {
        return EPeer::kLive;
    }
    return error == ECONNREFUSED ? EPeer::kStale : EPeer::kNone;
}

// Whether the socket's folder is this user's alone, made when missing: in a folder others
// can write to, another user could listen first and take the paths this user opens.
bool IsPrivateFolder(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat status = {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 0777) == 0700;
}

// Whether the program at the other end of the connection runs as this user.
bool IsPeerOfThisUser(qintptr descriptor)
{
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    return descriptor >= 0 && ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == ::geteuid();
}
} // namespace

std::filesystem::path CQVSingleInstance::DefaultSocketPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && std::filesystem::path(runtime).is_absolute()) {
        return std::filesystem::path(runtime) / "quorvel.socket";
    }
    return std::filesystem::path(QDir::tempPath().toStdString()) / ("quorvel-" + std::to_string(::geteuid())) /
           "quorvel.socket";
}

CQVSingleInstance::CQVSingleInstance(std::filesystem::path socketPath) : mSocketPath(std::move(socketPath))
{
}

CQVSingleInstance::~CQVSingleInstance()
{
    // The connections are the server's children; none may call back while they go.
    for (auto& entry : mConnections) {
        QObject::disconnect(entry.first, nullptr, nullptr, nullptr);
    }
    mConnections.clear();
    if (mServer) {
        mServer->close();
    }
}

bool CQVSingleInstance::HandOver(const std::vector<std::filesystem::path>& files, int timeoutMs) const
{
    QByteArray message;
    for (const auto& file : files) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(file, error);
        const std::string path = (error ? file : absolute).string();
        if (!path.empty()) {
            message.append(path.data(), qsizetype(path.size()));
            message.append('\0');
        }
    }
    message.append('\0');
    if (message.size() > kMaxMessageBytes || !IsPrivateFolder(mSocketPath.parent_path())) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(SocketName(mSocketPath));
    if (!socket.waitForConnected(timeoutMs) || !IsPeerOfThisUser(socket.socketDescriptor())) {
        return false;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    // Only the answer tells that the files arrived: a socket of a program that hangs
    // accepts connections all the same.
    if (!socket.waitForReadyRead(timeoutMs)) {
        return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kTaken;
}

bool CQVSingleInstance::Listen(TFilesHandler handler)
{
    mHandler = std::move(handler);
    mDelivery = std::make_unique<QTimer>();
    mDelivery->setSingleShot(true);
    QObject::connect(mDelivery.get(), &QTimer::timeout, mDelivery.get(), [this] { Deliver(); });
    mWatch = std::make_unique<QTimer>();
    QObject::connect(mWatch.get(), &QTimer::timeout, mWatch.get(), [this] { KeepListening(); });
    mServer = std::make_unique<QLocalServer>();
    // Only this user may connect.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    // Taken at once (Accept): Qt keeps no more than this waiting.
    mServer->setMaxPendingConnections(mLimits.connections);
    QObject::connect(mServer.get(), &QLocalServer::newConnection, mServer.get(), [this] { Accept(); });
    if (!MakeServer()) {
        mServer.reset();
        mWatch.reset();
        return false;
    }
    mWatch->start(mLimits.watchMs);
    return true;
}

bool CQVSingleInstance::MakeServer()
{
    if (!IsPrivateFolder(mSocketPath.parent_path())) {
        return false;
    }
    switch (Probe(mSocketPath)) {
    case EPeer::kLive:
        // Its program runs (and did not answer in time): its socket stays.
        return false;
    case EPeer::kStale:
        QLocalServer::removeServer(SocketName(mSocketPath));
        break;
    case EPeer::kNone:
    case EPeer::kUnknown:
        break;
    }
    if (!mServer->listen(SocketName(mSocketPath))) {
        // What is left there belongs to a program that has gone: nobody answered.
        QLocalServer::removeServer(SocketName(mSocketPath));
        if (!mServer->listen(SocketName(mSocketPath))) {
            return false;
        }
    }
    struct stat made = {};
    if (::lstat(mSocketPath.c_str(), &made) == 0) {
        mSocketDevice = made.st_dev;
        mSocketInode = made.st_ino;
    }
    return true;
}

void CQVSingleInstance::KeepListening()
{
    struct stat now = {};
    const bool ours = ::lstat(mSocketPath.c_str(), &now) == 0 && std::uint64_t(now.st_dev) == mSocketDevice &&
                      std::uint64_t(now.st_ino) == mSocketInode;
    if (ours && mServer->isListening()) {
        return;
    }
    // The server closes (and removes its file) when accepting fails, and the file may be
    // removed by others: listen anew, unless another program listens there now.
    const EPeer peer = Probe(mSocketPath);
    if (peer == EPeer::kLive) {
        // The path is another program's now: it takes the hand-overs.
        mWatch->stop();
        return;
    }
    if (peer == EPeer::kUnknown) {
        return;
    }
    mServer->close();
    MakeServer();
}

bool CQVSingleInstance::IsListening() const
{
    return mServer != nullptr && mServer->isListening();
}

void CQVSingleInstance::Accept()
{
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
        if (int(mConnections.size()) >= mLimits.connections) {
            DropOldest();
        }
        SConnection& connection = mConnections[socket];
        connection.order = mNextOrder++;
        socket->setReadBufferSize(kReadAheadBytes);
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] { Drop(socket); });
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(socket); });
        // Silent or slow peers hold a descriptor and memory: they get a few seconds.
        QTimer::singleShot(mLimits.deliveryMs, socket, [this, socket] { Drop(socket); });
        if (socket->bytesAvailable() > 0) {
            Read(socket);
        }
    }
}

void CQVSingleInstance::Drop(QLocalSocket* socket)
{
    const auto found = mConnections.find(socket);
    if (found == mConnections.end()) {
        return;
    }
    mBufferedBytes -= found->second.message.size();
    mConnections.erase(found);
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
}

void CQVSingleInstance::DropOldest()
{
    const auto oldest = std::min_element(mConnections.begin(), mConnections.end(),
                                         [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    if (oldest != mConnections.end()) {
        Drop(oldest->first);
    }
}

void CQVSingleInstance::Read(QLocalSocket* socket)
{
    const auto found = mConnections.find(socket);
    if (found == mConnections.end()) {
        return;
    }
    SConnection& connection = found->second;
    const QByteArray data = socket->readAll();
    if (connection.answered) {
        // One message a connection.
        return;
    }
    if (connection.message.size() + data.size() > kMaxMessageBytes ||
        mBufferedBytes + data.size() > mLimits.bufferedBytes) {
        Drop(socket);
        return;
    }
    connection.message.append(data);
    mBufferedBytes += data.size();
    // The end: an empty path (a NUL at the start or right after another).
    const QByteArray& buffer = connection.message;
    const qsizetype end = buffer.startsWith('\0') ? 0 : buffer.indexOf(QByteArray("\0\0", 2));
    if (end < 0) {
        return;
    }
    SHandOver handOver;
    for (const QByteArray& path : buffer.left(end).split('\0')) {
        if (!path.isEmpty()) {
            handOver.files.emplace_back(path.toStdString());
            handOver.bytes += path.size();
        }
    }
    // The hand-over waits its turn within the same bound as the message it came in.
    mBufferedBytes += handOver.bytes - buffer.size();
    connection.message = QByteArray();
    connection.answered = true;
    mQueue.push_back(std::move(handOver));
    socket->write(&kTaken, 1);
    socket->flush();
    ScheduleDelivery(0);
    // May drop the connection at once.
    socket->disconnectFromServer();
}

void CQVSingleInstance::ScheduleDelivery(int delayMs)
{
    if (!mDelivery->isActive()) {
        mDelivery->start(delayMs);
    }
}

void CQVSingleInstance::Deliver()
{
    if (mDelivering || mQueue.empty()) {
        // The running hand-over schedules the next when it is done.
        return;
    }
    // Not while a handler waits in a nested loop (a dialog, a drag): the layout it works on
    // would be replaced under it.
    if (StNestedLoop::IsRunning()) {
        ScheduleDelivery(kModalRetryMs);
        return;
    }
    SHandOver next = std::move(mQueue.front());
    mQueue.pop_front();
    mBufferedBytes -= next.bytes;
    mDelivering = true;
    if (mHandler) {
        mHandler(next.files);
    }
    mDelivering = false;
    if (!mQueue.empty()) {
        ScheduleDelivery(0);
    }
}
