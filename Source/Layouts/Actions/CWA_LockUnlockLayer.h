#pragma once

#include "Source/Layouts/Actions/CWA_LayerFlagAction.h"

// A layer locked or unlocked.
class CWA_LockUnlockLayer : public CWA_LayerFlagAction
{
public:
    CWA_LockUnlockLayer(CWorksheet* worksheet, CLayer* layer, bool value);
};
