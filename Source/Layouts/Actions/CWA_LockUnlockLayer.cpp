#include "Source/Layouts/Actions/CWA_LockUnlockLayer.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

CWA_LockUnlockLayer::CWA_LockUnlockLayer(CWorksheet* worksheet, CLayer* layer, bool value)
    : CWA_SettingAction<bool>(worksheet, value ? 49 : 50, layer->GetLocked(), value), mLayer(layer)
{
}

void CWA_LockUnlockLayer::Apply(const bool& value)
{
    mLayer->SetLocked(value);
    UElementSelection::UnselectAllInLayer(mWorksheet->GetElements(), mLayer, false);
    ActionWindows::Get().RebuildLayerPalette(mWorksheet->GetLayerList());
}
