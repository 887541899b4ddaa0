#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

class CLayer;

// A layer locked or unlocked; its elements are deselected.
class CWA_LockUnlockLayer : public CWA_SettingAction<bool>
{
public:
    CWA_LockUnlockLayer(CWorksheet* worksheet, CLayer* layer, bool value);

protected:
    void Apply(const bool& value) override;

private:
    CLayer* mLayer;
};
