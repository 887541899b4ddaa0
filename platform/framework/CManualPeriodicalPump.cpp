#include "platform/framework/CManualPeriodicalPump.h"

#include "platform/framework/LPeriodical.h"
#include "platform/framework/UTickCount.h"

CManualPeriodicalPump::CManualPeriodicalPump()
{
    LPeriodical::InstallScheduler(this);
}

CManualPeriodicalPump::~CManualPeriodicalPump()
{
    LPeriodical::InstallScheduler(nullptr);
}

void CManualPeriodicalPump::Pump()
{
    EventRecord event;
    event.what = nullEvent;
    event.when = TickCount();
    LPeriodical::DevoteTimeToRepeaters(event);
    LPeriodical::DevoteTimeToIdlers(event);
}
