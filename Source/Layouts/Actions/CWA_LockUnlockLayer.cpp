/*
 * Hands CLayer::SetLocked to the layer flag action, with text 49 for locking and 50 for unlocking.
 */
#include "Source/Layouts/Actions/CWA_LockUnlockLayer.h"

#include "Source/Layers/CLayer.h"

CWA_LockUnlockLayer::CWA_LockUnlockLayer(CWorksheet* worksheet, CLayer* layer, bool value)
    : CWA_LayerFlagAction(worksheet, value ? 49 : 50, layer, layer->GetLocked(), value, &CLayer::SetLocked)
{
}
