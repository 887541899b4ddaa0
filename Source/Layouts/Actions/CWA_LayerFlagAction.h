#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

class CLayer;

// A flag of one layer (locked, visible) set; the layer's elements are deselected and the
// layer palette rebuilt.
class CWA_LayerFlagAction : public CWA_SettingAction<bool>
{
protected:
    using Setter = void (CLayer::*)(bool);

    CWA_LayerFlagAction(CWorksheet* worksheet, std::int16_t description, CLayer* layer, bool oldValue, bool newValue,
                        Setter setter);
    void Apply(const bool& value) override;

private:
    CLayer* mLayer;
    Setter mSetter;
};
