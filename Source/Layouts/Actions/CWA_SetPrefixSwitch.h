#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// Whether element names show their product prefix.
class CWA_SetPrefixSwitch : public CWA_SettingAction<bool>
{
public:
    CWA_SetPrefixSwitch(CWorksheet* worksheet, const bool& value);
    // For callers that still hand over the program's palette window: the installed windows
    // service reloads the palette itself, so the window is not needed.
    template <class Window>
    CWA_SetPrefixSwitch(CWorksheet* worksheet, const bool& value, Window*) : CWA_SetPrefixSwitch(worksheet, value)
    {
    }

protected:
    void Apply(const bool& value) override;
};
