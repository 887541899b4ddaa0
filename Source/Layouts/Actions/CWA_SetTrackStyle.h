#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// The track style of the worksheet and of the display.
class CWA_SetTrackStyle : public CWA_SettingAction<int>
{
public:
    CWA_SetTrackStyle(CWorksheet* worksheet, const int& value);

protected:
    void Apply(const int& value) override;
};
