/*
 * Writes the colour of element names into the worksheet settings, with the colour at construction
 * as the old value.
 */
#include "Source/Layouts/Actions/CWA_SetENColor.h"

#include "Source/Layouts/CWorksheet.h"

CWA_SetENColor::CWA_SetENColor(CWorksheet* worksheet, const RGBColor& value)
    : CWA_SettingAction<RGBColor>(worksheet, 14, worksheet->Settings().nameColor, value)
{
}

void CWA_SetENColor::Apply(const RGBColor& value)
{
    mWorksheet->Settings().nameColor = value;
}
