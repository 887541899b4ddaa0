/*
 * Hands CLayer::SetVisible to the layer flag action, with text 52 for showing and 51 for hiding.
 */
#include "Source/Layouts/Actions/CWA_HideShowLayer.h"

#include "Source/Layers/CLayer.h"

CWA_HideShowLayer::CWA_HideShowLayer(CWorksheet* worksheet, CLayer* layer, bool value)
    : CWA_LayerFlagAction(worksheet, value ? 52 : 51, layer, layer->GetIsVisible(), value, &CLayer::SetVisible)
{
}
