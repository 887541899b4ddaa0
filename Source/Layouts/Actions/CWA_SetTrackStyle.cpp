/*
 * Sets the track style in the worksheet and in the display together, so the two agree, and reloads
 * the palette once both have it.
 */
#include "Source/Layouts/Actions/CWA_SetTrackStyle.h"

#include "Source/Layouts/CWorksheet.h"

CWA_SetTrackStyle::CWA_SetTrackStyle(CWorksheet* worksheet, const int& value)
    : CWA_SettingAction<int>(worksheet, 17, worksheet->Settings().trackStyle, value)
{
}

void CWA_SetTrackStyle::Apply(const int& value)
{
    mWorksheet->Settings().trackStyle = value;
    ActionWindows::Get().SetDisplayTrackStyle(value);
    // The palette's pieces are drawn in the new style.
    ActionWindows::Get().ReloadRailsetPalette();
}
