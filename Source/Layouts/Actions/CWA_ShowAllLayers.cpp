/*
 * Shows all layers of a worksheet as an undoable step. Each layer's visibility is read at
 * construction, so the action must be created before the first Redo changes it; Undo writes that
 * record back, clears the selection and redraws.
 */
#include "Source/Layouts/Actions/CWA_ShowAllLayers.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

CWA_ShowAllLayers::CWA_ShowAllLayers(CWorksheet* worksheet) : CWA_ShowAllLayers(worksheet, 54)
{
}

CWA_ShowAllLayers::CWA_ShowAllLayers(CWorksheet* worksheet, std::int16_t description) : CWAction(worksheet, description)
{
    UActionSteps::LayerList(worksheet, __PRETTY_FUNCTION__)->GetCurrentVisibilityAsMap(mVisibility);
}

void CWA_ShowAllLayers::RedoSelf()
{
    UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__)->ShowAllLayers();
    Redraw();
}

void CWA_ShowAllLayers::UndoSelf()
{
    // RestoreLayerVisibility gets a copy, so the recorded map stays as it was for a later Undo.
    std::map<CLayer*, bool> visibility = mVisibility;
    UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__)->RestoreLayerVisibility(visibility);
    UElementSelection::UnselectAll(mWorksheet->GetElements(), false);
    Redraw();
}

void CWA_ShowAllLayers::Redraw()
{
    ActionWindows::Get().RefreshCanvas();
    ActionWindows::Get().RebuildLayerPalette(mWorksheet->GetLayerList());
}
