#pragma once

#include "platform/framework/IPeriodicalScheduler.h"

// A scheduler that hands out time only when asked: for tests and programs without an
// event loop. Installs itself for its lifetime.
class CManualPeriodicalPump : public IPeriodicalScheduler
{
public:
    CManualPeriodicalPump();
    ~CManualPeriodicalPump() override;
    CManualPeriodicalPump(const CManualPeriodicalPump&) = delete;
    CManualPeriodicalPump& operator=(const CManualPeriodicalPump&) = delete;

    // One turn of an idle event loop: a null event stamped with TickCount() goes to the
    // repeaters, then to the idlers.
    void Pump();

    // Whether any periodical is idling or repeating, as the periodicals last reported.
    bool HasWork() const { return mHasWork; }

    void PeriodicalsChanged(bool anyRunning) override { mHasWork = anyRunning; }

private:
    bool mHasWork = false;
};
