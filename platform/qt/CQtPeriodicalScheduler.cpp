/*
 * Drives LPeriodical from a QTimer: the constructor installs this object as the scheduler but
 * leaves the timer stopped, and PeriodicalsChanged then starts or stops it.
 */
#include "platform/qt/CQtPeriodicalScheduler.h"

#include "platform/framework/LPeriodical.h"
#include "platform/framework/UEntryGuard.h"

#include <QTimer>

CQtPeriodicalScheduler::CQtPeriodicalScheduler(int intervalMilliseconds) : mTimer(std::make_unique<QTimer>())
{
    mTimer->setInterval(intervalMilliseconds);
    QObject::connect(mTimer.get(), &QTimer::timeout, [] { UEntryGuard::Run([] { LPeriodical::DevoteTime(); }); });
    LPeriodical::InstallScheduler(this);
}

CQtPeriodicalScheduler::~CQtPeriodicalScheduler()
{
    LPeriodical::InstallScheduler(nullptr);
}

void CQtPeriodicalScheduler::PeriodicalsChanged(bool anyRunning)
{
    if (anyRunning) {
        // Starting a timer that is already active begins its interval anew.
        mTimer->start();
    } else {
        mTimer->stop();
    }
}

bool CQtPeriodicalScheduler::IsTimerActive() const
{
    return mTimer->isActive();
}
