#pragma once

#include "platform/system/services/IUrlOpener.h"

#include <deque>
#include <memory>
#include <vector>

class QProcess;
class QString;
class QTimer;
class QUrl;

// Opens addresses with the desktop's launcher (xdg-open): web addresses in the browser, mail
// addresses in the mail program. Other schemes (files, programs' own schemes) are refused,
// since an address may come from a file or a message; the program's own documents are opened
// by OpenDocument.
//
// The launcher runs beside the program, never waited for (it may stay as long as the program
// it started), and is watched: when it ends with a failing status, what the caller gave is
// told once no modal loop runs. Without a launcher on the path, Qt's own search of the
// desktop opens it, unwatched.
class CQtUrlOpener : public IUrlOpener
{
public:
    CQtUrlOpener();
    // Ends launchers still running (not the programs they started), without waiting for them.
    ~CQtUrlOpener() override;
    CQtUrlOpener(const CQtUrlOpener&) = delete;
    CQtUrlOpener& operator=(const CQtUrlOpener&) = delete;

    bool OpenUrl(const std::string& url, TNotOpened notOpened) override;
    bool OpenDocument(const std::filesystem::path& file, TNotOpened notOpened) override;

    // Whether a launcher still runs or a failure is still to be told.
    bool IsBusy() const;

private:
    struct SLaunch
    {
        std::unique_ptr<QProcess> launcher;
        TNotOpened notOpened;
    };

    bool Launch(const QUrl& target, const QString& argument, TNotOpened notOpened);
    void Ended(QProcess* launcher, bool opened);
    void Forget(QProcess* launcher);
    void TellNext();

    std::vector<SLaunch> mLaunches;
    std::deque<TNotOpened> mToTell;
    // Tells the failures, and is the receiver of the launchers' signals: none arrives once
    // the opener goes.
    std::unique_ptr<QTimer> mTeller;
};
