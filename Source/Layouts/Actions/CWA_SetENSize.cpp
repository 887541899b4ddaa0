/*
 * Changes the text size of element names through SetTextZoomIndex, with the index at construction
 * as the old value.
 */
#include "Source/Layouts/Actions/CWA_SetENSize.h"

#include "Source/Layouts/CWorksheet.h"

CWA_SetENSize::CWA_SetENSize(CWorksheet* worksheet, const int& value)
    : CWA_SettingAction<int>(worksheet, 15, worksheet->Settings().textZoomIndex, value)
{
}

void CWA_SetENSize::Apply(const int& value)
{
    mWorksheet->SetTextZoomIndex(value);
}
