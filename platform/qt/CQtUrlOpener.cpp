#include "platform/qt/CQtUrlOpener.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/framework/UEntryGuard.h"

#include <QDesktopServices>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace
{
// How soon a failure held back by a modal loop (a dialog, an alert, a drag) is tried again.
constexpr int kModalRetryMs = 100;
// What a launcher killed at the end may take to be reaped; SIGKILL leaves it no choice.
constexpr int kEndMs = 1000;
} // namespace

CQtUrlOpener::CQtUrlOpener() : mTeller(std::make_unique<QTimer>())
{
    mTeller->setSingleShot(true);
    QObject::connect(mTeller.get(), &QTimer::timeout, mTeller.get(), [this] { TellNext(); });
}

CQtUrlOpener::~CQtUrlOpener()
{
    for (SLaunch& launch : mLaunches) {
        QObject::disconnect(launch.launcher.get(), nullptr, nullptr, nullptr);
        // A launcher that waits for its viewer would hold the quit: it ends here, alone (the
        // viewer it started is another process and stays).
        if (launch.launcher->state() != QProcess::NotRunning) {
            launch.launcher->kill();
            launch.launcher->waitForFinished(kEndMs);
        }
    }
}

bool CQtUrlOpener::OpenUrl(const std::string& url, TNotOpened notOpened)
{
    QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid()) {
        return false;
    }
    QString scheme = address.scheme().toLower();
    bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
    if (!web && scheme != QLatin1String("mailto")) {
        return false;
    }
    return Launch(address, address.toString(QUrl::FullyEncoded), std::move(notOpened));
}

bool CQtUrlOpener::OpenDocument(const std::filesystem::path& file, TNotOpened notOpened)
{
    if (file.empty()) {
        return false;
    }
    // Absolute, so that the launcher never takes the name for one of its options.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const QString path = QString::fromStdString((error ? file : absolute).string());
    return Launch(QUrl::fromLocalFile(path), path, std::move(notOpened));
}

bool CQtUrlOpener::IsBusy() const
{
    return !mLaunches.empty() || !mToTell.empty();
}

bool CQtUrlOpener::Launch(const QUrl& target, const QString& argument, TNotOpened notOpened)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        return QDesktopServices::openUrl(target);
    }
    auto launcher = std::make_unique<QProcess>();
    QProcess* started = launcher.get();
    // An argument list, no shell; the launcher's messages go where the program's go, and it
    // reads nothing of ours.
    started->setProgram(program);
    started->setArguments({argument});
    started->setStandardInputFile(QProcess::nullDevice());
    started->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(started, &QProcess::finished, mTeller.get(),
                     [this, started](int status, QProcess::ExitStatus exit) {
                         Ended(started, exit == QProcess::NormalExit && status == 0);
                     });
    // A launcher that cannot be run (a broken interpreter line) never finishes.
    QObject::connect(started, &QProcess::errorOccurred, mTeller.get(), [this, started](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            Ended(started, false);
        }
    });
    mLaunches.push_back({std::move(launcher), std::move(notOpened)});
    started->start();
    return true;
}

void CQtUrlOpener::Ended(QProcess* launcher, bool opened)
{
    const auto found = std::find_if(mLaunches.begin(), mLaunches.end(),
                                    [launcher](const SLaunch& launch) { return launch.launcher.get() == launcher; });
    if (found == mLaunches.end()) {
        return;
    }
    QObject::disconnect(launcher, nullptr, mTeller.get(), nullptr);
    if (!opened && found->notOpened) {
        mToTell.push_back(std::move(found->notOpened));
        if (!mTeller->isActive()) {
            mTeller->start(0);
        }
    }
    // Gone once its signal is over: the launcher must not go while it emits.
    QMetaObject::invokeMethod(
        mTeller.get(), [this, launcher] { Forget(launcher); }, Qt::QueuedConnection);
}

void CQtUrlOpener::Forget(QProcess* launcher)
{
    mLaunches.erase(std::remove_if(mLaunches.begin(), mLaunches.end(),
                                   [launcher](const SLaunch& launch) { return launch.launcher.get() == launcher; }),
                    mLaunches.end());
}

void CQtUrlOpener::TellNext()
{
    if (mToTell.empty()) {
        return;
    }
    if (EventLoop::Get().IsQuitting()) {
        mToTell.clear();
        return;
    }
    // A failure that comes inside a dialog, an alert or a drag waits until it is over, as the
    // person's own commands do.
    if (StNestedLoop::IsRunning()) {
        mTeller->start(kModalRetryMs);
        return;
    }
    const TNotOpened next = std::move(mToTell.front());
    mToTell.pop_front();
    // The alert runs a modal loop, in which more failures may arrive: they wait for it.
    UEntryGuard::Run(next);
    if (!mToTell.empty() && !mTeller->isActive()) {
        mTeller->start(0);
    }
}
