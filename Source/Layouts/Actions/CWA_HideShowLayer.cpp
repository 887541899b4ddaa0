#include "Source/Layouts/Actions/CWA_HideShowLayer.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

CWA_HideShowLayer::CWA_HideShowLayer(CWorksheet* worksheet, CLayer* layer, bool value)
    : CWA_SettingAction<bool>(worksheet, value ? 52 : 51, layer->GetIsVisible(), value), mLayer(layer)
{
}

void CWA_HideShowLayer::Apply(const bool& value)
{
    mLayer->SetVisible(value);
    UElementSelection::UnselectAllInLayer(mWorksheet->GetElements(), mLayer, false);
    ActionWindows::Get().RebuildLayerPalette(mWorksheet->GetLayerList());
}
