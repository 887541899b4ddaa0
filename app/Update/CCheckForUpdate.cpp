#include "app/Update/CCheckForUpdate.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LSheet.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/toolkit/CQVWindows.h"
#include "ui/toolkit/VKUPP.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace
{
constexpr int kMessages = 300;
constexpr int kAsking = 305;
constexpr int kSameVersion = 306;
constexpr int kOtherVersion = 307;
constexpr int kFailed = 308;
constexpr int kEmptyAnswer = 309;
constexpr int kNoVersion = 310;
constexpr int kWhereToGetIt = 311;

// The longest time-out a setting may ask for: a minute.
constexpr int kMaxTimeoutMs = 60000;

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
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    // The first 256 bytes are all we read: the rest of a long answer is not waited for.
    QByteArray body;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(static_cast<qint64>(kMaxAnswer) - body.size());
        if (body.size() >= static_cast<qsizetype>(kMaxAnswer)) {
            loop.quit();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();
    if (body.size() < static_cast<qsizetype>(kMaxAnswer)) {
        body += reply->read(static_cast<qint64>(kMaxAnswer) - body.size());
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool failed = timedOut || (reply->isFinished() && reply->error() != QNetworkReply::NoError);
    reply->abort();
    if (failed || !status.isValid() || status.toInt() != 200) {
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
        return VKUStr::FormatIndString(kMessages, kFailed, result);
    }
    if (answer.empty()) {
        return VKUStr::GetCStrFromIndString(kMessages, kEmptyAnswer);
    }
    std::string version;
    if (ParseVersion(answer, version) != 0) {
        return VKUStr::GetCStrFromIndString(kMessages, kNoVersion);
    }
    if (version == localVersion) {
        return VKUStr::GetCStrFromIndString(kMessages, kSameVersion);
    }
    outOtherVersion = true;
    // The server's text is only ever an argument, never a format.
    return VKUStr::FormatIndString(kMessages, kOtherVersion, MacRoman::FromUtf8(version).c_str(),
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
    VKUPP::SetPaneDescFromStrList(window, kStateText, kMessages, kAsking);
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
        VKUPP::SetPaneDescFromStrList(window, kNewsText, kMessages, kWhereToGetIt);
        VKUPP::ShowPane(window, kNewsText);
        VKUPP::ShowPane(window, kNewsIcon);
    }

    while (handler.DoDialog() == msg_Nothing) {
    }
    mSheet = nullptr;
}
