/*
 * Turns the grid on or off through the showGrid setting, with its state at construction as the old
 * value.
 */
#include "Source/Layouts/Actions/CWA_SetGridDrawSwitch.h"

#include "Source/Layouts/CWorksheet.h"

CWA_SetGridDrawSwitch::CWA_SetGridDrawSwitch(CWorksheet* worksheet, const bool& value)
    : CWA_SettingAction<bool>(worksheet, 39, worksheet->Settings().showGrid, value)
{
}

void CWA_SetGridDrawSwitch::Apply(const bool& value)
{
    mWorksheet->Settings().showGrid = value;
}
