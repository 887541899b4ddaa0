#include "platform/framework/CManualPeriodicalPump.h"

#include "platform/framework/LPeriodical.h"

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
    LPeriodical::DevoteTime();
}
