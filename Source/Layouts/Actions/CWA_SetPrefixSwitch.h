#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// Whether element names show their product prefix.
class CWA_SetPrefixSwitch : public CWA_SettingAction<bool>
{
public:
    CWA_SetPrefixSwitch(CWorksheet* worksheet, const bool& value);

protected:
    void Apply(const bool& value) override;
};
