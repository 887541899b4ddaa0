#pragma once

#include "platform/framework/IPeriodicalScheduler.h"

#include <memory>

class QTimer;

// Gives the periodicals their time from a QTimer while any is running (the timer stops
// when none is, so an idle program sleeps). Installs itself for its lifetime.
class CQtPeriodicalScheduler : public IPeriodicalScheduler
{
public:
    explicit CQtPeriodicalScheduler(int intervalMilliseconds = 16);
    ~CQtPeriodicalScheduler() override;
    CQtPeriodicalScheduler(const CQtPeriodicalScheduler&) = delete;
    CQtPeriodicalScheduler& operator=(const CQtPeriodicalScheduler&) = delete;

    void PeriodicalsChanged(bool anyRunning) override;
    bool IsTimerActive() const;

private:
    std::unique_ptr<QTimer> mTimer;
};
