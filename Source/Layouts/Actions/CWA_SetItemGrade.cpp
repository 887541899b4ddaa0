/*
 * Applies one of two stored height maps, then rescales the height profile and redraws the canvas.
 */
#include "Source/Layouts/Actions/CWA_SetItemGrade.h"

#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/Utilities/UItemHeightMap.h"

CWA_SetItemGrade::CWA_SetItemGrade(CWorksheet* worksheet, const tHeightMap& before, const tHeightMap& after)
    : CWAction(worksheet, 43), mBefore(before), mAfter(after)
{
}

void CWA_SetItemGrade::RedoSelf()
{
    Apply(mAfter);
}

void CWA_SetItemGrade::UndoSelf()
{
    Apply(mBefore);
}

// The map is not const, so ApplyHeightMap gets the action's own copy and the caller's map stays
// out of reach.
void CWA_SetItemGrade::Apply(tHeightMap& map)
{
    UItemHeightMap::ApplyHeightMap(map);
    ActionWindows::Get().RescaleHeightProfile();
    ActionWindows::Get().RefreshCanvas();
}
