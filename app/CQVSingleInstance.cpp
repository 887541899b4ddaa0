#include "app/CQVSingleInstance.h"

#include <QByteArray>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
constexpr char kTaken = '1';
constexpr const char* kBufferProperty = "qvMessage";

QString SocketName(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}
} // namespace

std::filesystem::path CQVSingleInstance::DefaultSocketPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && std::filesystem::path(runtime).is_absolute()) {
        return std::filesystem::path(runtime) / "quorvel.socket";
    }
    return std::filesystem::path(QDir::tempPath().toStdString()) / ("quorvel-" + std::to_string(getuid()) + ".socket");
}

CQVSingleInstance::CQVSingleInstance(std::filesystem::path socketPath) : mSocketPath(std::move(socketPath))
{
}

CQVSingleInstance::~CQVSingleInstance()
{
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
    if (message.size() > kMaxMessageBytes) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(SocketName(mSocketPath));
    if (!socket.waitForConnected(timeoutMs)) {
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
    mServer = std::make_unique<QLocalServer>();
    // Only this user may connect.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(SocketName(mSocketPath))) {
        // What is left there belongs to a program that has gone: nobody answered HandOver.
        QLocalServer::removeServer(SocketName(mSocketPath));
        if (!mServer->listen(SocketName(mSocketPath))) {
            mServer.reset();
            return false;
        }
    }
    QObject::connect(mServer.get(), &QLocalServer::newConnection, mServer.get(), [this] { Accept(); });
    return true;
}

bool CQVSingleInstance::IsListening() const
{
    return mServer != nullptr && mServer->isListening();
}

void CQVSingleInstance::Accept()
{
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(socket); });
        if (socket->bytesAvailable() > 0) {
            Read(socket);
        }
    }
}

void CQVSingleInstance::Read(QLocalSocket* socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    buffer.append(socket->readAll());
    if (buffer.size() > kMaxMessageBytes) {
        socket->abort();
        return;
    }
    // The end: an empty path (a NUL at the start or right after another).
    const qsizetype end = buffer.startsWith('\0') ? 0 : buffer.indexOf(QByteArray("\0\0", 2));
    if (end < 0) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    socket->setProperty(kBufferProperty, QVariant());
    std::vector<std::filesystem::path> files;
    for (const QByteArray& path : buffer.left(end).split('\0')) {
        if (!path.isEmpty()) {
            files.emplace_back(path.toStdString());
        }
    }
    socket->write(&kTaken, 1);
    socket->flush();
    if (mHandler) {
        mHandler(files);
    }
}
