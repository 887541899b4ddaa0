#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// The track style of the worksheet and of the display.
class CWA_SetTrackStyle : public CWA_SettingAction<int>
{
public:
    CWA_SetTrackStyle(CWorksheet* worksheet, const int& value);
    // For callers that still hand over the program's palette window: the installed windows
    // service reloads the palette itself, so the window is not needed.
    template <class Window>
    CWA_SetTrackStyle(CWorksheet* worksheet, const int& value, Window*) : CWA_SetTrackStyle(worksheet, value)
    {
    }

protected:
    void Apply(const int& value) override;
};
