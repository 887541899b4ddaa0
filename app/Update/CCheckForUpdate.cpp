#include "app/Update/CCheckForUpdate.h"

#include "app/QuorvelCommands.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LSheet.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace
{

// The longest time-out a setting may ask for: a minute.
constexpr int kMaxTimeoutMs = 60000;
// The most of an answer's head (status line and header lines) and of a chunk-size line:
// far above any real server's, far below what hurts.
constexpr qsizetype kMaxHeadBytes = 16 * 1024;
constexpr qsizetype kMaxChunkLineBytes = 1024;

// An HTTP/1.1 answer taken in as its bytes arrive: the status, and the first kMaxAnswer bytes
// of the body (of a body with a length, until the connection's end, or in chunks).
class CAnswerReader
{
public:
    enum class EState
    {
        kHead,
        kBody,
        kDone,
        kFailed
    };

    EState State() const { return mState; }
    int Status() const { return mStatus; }
    const QByteArray& Body() const { return mBody; }

    void Take(const QByteArray& bytes)
    {
        mPending += bytes;
        if (mState == EState::kHead) {
            ReadHead();
        }
        while (mState == EState::kBody && ReadBody()) {
        }
    }

    // The server ended the connection: a body without length or chunks ends there.
    void Ended()
    {
        if (mState == EState::kBody && mLength < 0 && !mChunked) {
            mState = EState::kDone;
        } else if (mState != EState::kDone) {
            mState = EState::kFailed;
        }
    }

private:
    void ReadHead()
    {
        const qsizetype end = mPending.indexOf("\r\n\r\n");
        if (end < 0) {
            if (mPending.size() > kMaxHeadBytes) {
                mState = EState::kFailed;
            }
            return;
        }
        const QList<QByteArray> lines = mPending.left(end).split('\n');
        mPending.remove(0, end + 4);
        // "HTTP/1.1 200 OK"
        const QList<QByteArray> status = lines.front().trimmed().split(' ');
        bool number = false;
        mStatus = status.size() >= 2 && status[0].startsWith("HTTP/1.") ? status[1].toInt(&number) : 0;
        if (!number) {
            mState = EState::kFailed;
            return;
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed().toLower();
            if (colon > 0 && name == "content-length") {
                bool valid = false;
                mLength = value.toLongLong(&valid);
                if (!valid || mLength < 0) {
                    mState = EState::kFailed;
                    return;
                }
            } else if (colon > 0 && name == "transfer-encoding") {
                mChunked = value.contains("chunked");
            }
        }
        mState = mLength == 0 ? EState::kDone : EState::kBody;
    }

    // One step through the body; false when it waits for more bytes (or ended).
    bool ReadBody()
    {
        if (mChunked && mChunkLeft == 0) {
            // A chunk's size line (after the line end of the chunk before).
            if (mAfterChunk) {
                if (mPending.size() < 2) {
                    return false;
                }
                mPending.remove(0, 2);
                mAfterChunk = false;
            }
            const qsizetype end = mPending.indexOf("\r\n");
            if (end < 0) {
                if (mPending.size() > kMaxChunkLineBytes) {
                    mState = EState::kFailed;
                }
                return false;
            }
            bool valid = false;
            mChunkLeft = mPending.left(end).split(';').front().trimmed().toLongLong(&valid, 16);
            mPending.remove(0, end + 2);
            if (!valid || mChunkLeft < 0) {
                mState = EState::kFailed;
                return false;
            }
            if (mChunkLeft == 0) {
                mState = EState::kDone;
                return false;
            }
        }
        qsizetype take = std::min(mPending.size(), static_cast<qsizetype>(kMaxAnswer) - mBody.size());
        if (mChunked) {
            take = std::min<qsizetype>(take, mChunkLeft);
        }
        if (mLength >= 0) {
            take = std::min<qsizetype>(take, mLength - mRead);
        }
        mBody += mPending.left(take);
        mPending.remove(0, take);
        mRead += take;
        if (mChunked) {
            mChunkLeft -= take;
            mAfterChunk = mChunkLeft == 0;
        }
        if (mBody.size() >= static_cast<qsizetype>(kMaxAnswer) || (mLength >= 0 && mRead >= mLength)) {
            mState = EState::kDone;
            return false;
        }
        return take > 0 && !mPending.isEmpty();
    }

    static constexpr std::size_t kMaxAnswer = CCheckForUpdate::kMaxAnswer;

    EState mState = EState::kHead;
    QByteArray mPending;
    QByteArray mBody;
    int mStatus = 0;
    qint64 mLength = -1;
    qint64 mRead = 0;
    bool mChunked = false;
    qint64 mChunkLeft = 0;
    bool mAfterChunk = false;
};

// GET of the address on this thread, with no proxy and no redirect; false when no answer
// with a status and the start of its body came within the time. Whatever comes, the
// connection ends when this returns: nothing goes on reading in the background.
bool Get(const QUrl& url, int timeoutMs, int& outStatus, QByteArray& outBody)
{
    const bool secure = url.scheme().toLower() == QLatin1String("https");
    std::unique_ptr<QTcpSocket> socket;
    if (secure) {
        if (!QSslSocket::supportsSsl()) {
            return false;
        }
        socket = std::make_unique<QSslSocket>();
    } else {
        socket = std::make_unique<QTcpSocket>();
    }
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setReadBufferSize(kMaxHeadBytes);

    const QByteArray request = "GET " + url.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: " +
                               url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() +
                               "\r\nAccept: text/plain, */*\r\nConnection: close\r\n\r\n";
    CAnswerReader answer;
    QEventLoop loop;
    const auto send = [&] { socket->write(request); };
    const auto read = [&] {
        answer.Take(socket->readAll());
        if (answer.State() == CAnswerReader::EState::kDone || answer.State() == CAnswerReader::EState::kFailed) {
            loop.quit();
        }
    };
    if (secure) {
        QObject::connect(static_cast<QSslSocket*>(socket.get()), &QSslSocket::encrypted, &loop, send);
    } else {
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, send);
    }
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, read);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, [&] {
        read();
        answer.Ended();
        loop.quit();
    });
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        // The server's end of the connection comes as disconnected too, after its last bytes.
        if (error != QAbstractSocket::RemoteHostClosedError) {
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);

    const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
    if (secure) {
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(url.host(), port);
    } else {
        socket->connectToHost(url.host(), port);
    }
    {
        // A nested loop like any: what it handles (a hand-over, a window's deletion) waits.
        StNestedLoop nested;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();
    // Ends the connection now, also when the answer was cut short.
    socket->disconnect();
    socket->abort();
    if (answer.State() != CAnswerReader::EState::kDone) {
        return false;
    }
    outStatus = answer.Status();
    outBody = answer.Body();
    return true;
}

bool IsWebBase(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// The parent of the sheet: the worksheet window, else the toolbar, when registered and shown.
LWindow* ParentWindow()
{
    for (std::int32_t id : {CQVWindows::kWorksheetWindow, CQVWindows::kToolbar}) {
        LWindow* window = CQVWindows::Instance().GetWindow(id);
        if (window != nullptr && window->IsShown()) {
            return window;
        }
    }
    return nullptr;
}

// At most the bytes, ending at a character's end.
std::string CutUtf8(const std::string& text, std::size_t bytes)
{
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}
} // namespace

CCheckForUpdate::SSettings CCheckForUpdate::Settings()
{
    SSettings settings;
    const std::string& domain = Program::Identity().identifier;
    char base[256] = {};
    if (VKUPrefsValue::ReadValue(kBaseURLKey, domain, base, sizeof base)) {
        // The base is the scheme and host (and port); the path is always ours.
        std::string value = MacRoman::ToUtf8(base);
        while (!value.empty() && value.back() == '/') {
            value.pop_back();
        }
        if (IsWebBase(value) && QUrl(QString::fromStdString(value)).path().isEmpty()) {
            settings.baseURL = value;
        }
    }
    int timeout = 0;
    if (VKUPrefsValue::ReadValue(kTimeoutKey, domain, timeout) && timeout > 0 && timeout <= kMaxTimeoutMs) {
        settings.timeoutMs = timeout;
    }
    return settings;
}

int CCheckForUpdate::FetchVersionFile(const std::string& address, std::string& outText, int timeoutMs)
{
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        return kBadAddress;
    }
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!IsWebBase(address)) {
        return kNoAnswer;
    }
    int status = 0;
    QByteArray body;
    if (!Get(url, timeoutMs, status, body) || status != 200) {
        return kNoAnswer;
    }
    // An empty answer of the server is an answer: the sheet says the server sent nothing.

    // A byte-order mark is taken off; bytes that are no UTF-8 leave the text as it was.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        return 0;
    }
    outText = CutUtf8(text.toStdString(), kMaxAnswer);
    return 0;
}

int CCheckForUpdate::ParseVersion(const std::string& body, std::string& outVersion)
{
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = body.size();
        }
        const std::string line = body.substr(start, end - start);
        if (!line.empty() && line.find(':') == std::string::npos) {
            outVersion = CutUtf8(line, kMaxVersion);
            return 0;
        }
        start = end + 1;
    }
    return kNoAnswer;
}

std::string CCheckForUpdate::ResultText(int result, const std::string& answer, const std::string& localVersion,
                                        bool& outOtherVersion)
{
    outOtherVersion = false;
    if (result != 0) {
        return VKUStr::FormatIndString(txt_UpdateFailed, result);
    }
    if (answer.empty()) {
        return VKUStr::GetCStrFromIndString(txt_UpdateEmptyAnswer);
    }
    std::string version;
    if (ParseVersion(answer, version) != 0) {
        return VKUStr::GetCStrFromIndString(txt_UpdateNoVersion);
    }
    if (version == localVersion) {
        return VKUStr::GetCStrFromIndString(txt_UpdateSameVersion);
    }
    outOtherVersion = true;
    // The server's text is only ever an argument, never a format.
    return VKUStr::FormatIndString(txt_UpdateOtherVersion, MacRoman::FromUtf8(version).c_str(),
                                   MacRoman::FromUtf8(localVersion).c_str());
}

void CCheckForUpdate::Execute(LCommander* application)
{
    const std::string localVersion = Program::Identity().version;
    if (localVersion.empty()) {
        return;
    }
    LWindow* parent = ParentWindow();
    if (parent == nullptr) {
        return;
    }
    // Made over its parent, then run by the handler.
    StDialogHandler handler(LWindow::MakeWindow(kSheetLayout, parent), application);
    LWindow* window = handler.GetDialog();
    CErr::CheckNull(window, __PRETTY_FUNCTION__, "Failed to fetch window reference from dialog");
    auto* sheet = dynamic_cast<LSheet*>(window);
    CErr::CheckNull(sheet, __PRETTY_FUNCTION__, "Cast to LSheet object failed");
    mSheet = window;

    VKUPP::DisablePane(window, kOKButton);
    VKUPP::SetPaneDescFromStrList(window, kStateText, txt_UpdateAsking);
    auto* progress = dynamic_cast<LProgressBar*>(window->FindPaneByID(kProgressBar));
    CErr::CheckNull(progress, __PRETTY_FUNCTION__, "Failed to fetch reference to kUpdChkProgBar");
    progress->SetIndeterminate(true);
    sheet->ShowOverParent();
    window->UpdatePort();

    const SSettings settings = Settings();
    std::string answer;
    const int result = FetchVersionFile(settings.baseURL + kVersionPath, answer, settings.timeoutMs);

    VKUPP::EnablePane(window, kOKButton);
    VKUPP::HidePane(window, kProgressBar);
    bool otherVersion = false;
    VKUPP::SetLStaticTextValue(window, kStateText, ResultText(result, answer, localVersion, otherVersion));
    if (otherVersion) {
        VKUPP::SetPaneDescFromStrList(window, kNewsText, txt_UpdateWhereToGetIt);
        VKUPP::ShowPane(window, kNewsText);
        VKUPP::ShowPane(window, kNewsIcon);
    }

    while (handler.DoDialog() == msg_Nothing) {
    }
    mSheet = nullptr;
}
