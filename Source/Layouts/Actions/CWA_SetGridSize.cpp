/*
 * Stores a new grid spacing in the worksheet settings, with the spacing at construction as the old
 * value.
 */
#include "Source/Layouts/Actions/CWA_SetGridSize.h"

#include "Source/Layouts/CWorksheet.h"

CWA_SetGridSize::CWA_SetGridSize(CWorksheet* worksheet, const int& value)
    : CWA_SettingAction<int>(worksheet, 13, worksheet->Settings().gridSpacing, value)
{
}

void CWA_SetGridSize::Apply(const int& value)
{
    mWorksheet->Settings().gridSpacing = value;
}
