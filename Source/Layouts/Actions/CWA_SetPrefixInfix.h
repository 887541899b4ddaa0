#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// The character between an element's product prefix and its name.
class CWA_SetPrefixInfix : public CWA_SettingAction<char>
{
public:
    CWA_SetPrefixInfix(CWorksheet* worksheet, const char& value);
    // For callers that still hand over the program's palette window: the installed windows
    // service reloads the palette itself, so the window is not needed.
    template <class Window>
    CWA_SetPrefixInfix(CWorksheet* worksheet, const char& value, Window*) : CWA_SetPrefixInfix(worksheet, value)
    {
    }

protected:
    void Apply(const char& value) override;
};
