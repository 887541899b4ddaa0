/*
 * Hides every layer, shows the active one again and clears the selection. Only redo is defined
 * here; undo is inherited from CWA_ShowAllLayers.
 */
#include "Source/Layouts/Actions/CWA_HideAllButActiveLayer.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

CWA_HideAllButActiveLayer::CWA_HideAllButActiveLayer(CWorksheet* worksheet) : CWA_ShowAllLayers(worksheet, 55)
{
}

void CWA_HideAllButActiveLayer::RedoSelf()
{
    CLayerList* layers = UActionSteps::LayerList(mWorksheet, __PRETTY_FUNCTION__);
    for (const auto& layer : layers->GetLayers()) {
        layer->SetVisible(false);
    }
    // With no active layer, every layer stays hidden.
    if (CLayer* active = layers->GetActiveLayer()) {
        active->SetVisible(true);
    }
    UElementSelection::UnselectAll(mWorksheet->GetElements(), false);
    Redraw();
}
