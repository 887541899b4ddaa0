#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

class CLayer;

// A layer shown or hidden; its elements are deselected.
class CWA_HideShowLayer : public CWA_SettingAction<bool>
{
public:
    CWA_HideShowLayer(CWorksheet* worksheet, CLayer* layer, bool value);

protected:
    void Apply(const bool& value) override;

private:
    CLayer* mLayer;
};
