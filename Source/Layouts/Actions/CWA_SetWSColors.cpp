/*
 * Stores a new colour scheme in the worksheet settings, with the scheme at construction as the old
 * value.
 */
#include "Source/Layouts/Actions/CWA_SetWSColors.h"

#include "Source/Layouts/CWorksheet.h"

CWA_SetWSColors::CWA_SetWSColors(CWorksheet* worksheet, const int& value)
    : CWA_SettingAction<int>(worksheet, 16, worksheet->Settings().colorScheme, value)
{
}

void CWA_SetWSColors::Apply(const int& value)
{
    mWorksheet->Settings().colorScheme = value;
}
