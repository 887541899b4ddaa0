/*
 * Shows or hides the prefix in element names by one bit of displayFlags, then refreshes the name
 * buffers and the railset palette.
 */
#include "Source/Layouts/Actions/CWA_SetPrefixSwitch.h"

#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CWorksheet.h"

CWA_SetPrefixSwitch::CWA_SetPrefixSwitch(CWorksheet* worksheet, const bool& value)
    : CWA_SettingAction<bool>(worksheet, 35, worksheet->HasElementLabelFlag(CWorksheet::kShowPrefix), value)
{
}

void CWA_SetPrefixSwitch::Apply(const bool& value)
{
    int& flags = mWorksheet->Settings().displayFlags;
    // Only the kShowPrefix bit changes, so the other label flags keep their state.
    flags = value ? (flags | CWorksheet::kShowPrefix) : (flags & ~CWorksheet::kShowPrefix);
    UActionSteps::UpdateNameBuffers(mWorksheet);
    ActionWindows::Get().ReloadRailsetPalette();
}
