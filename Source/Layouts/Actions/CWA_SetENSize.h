#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// The size index (0-4) of element names.
class CWA_SetENSize : public CWA_SettingAction<int>
{
public:
    CWA_SetENSize(CWorksheet* worksheet, const int& value);

protected:
    void Apply(const int& value) override;
};
