#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// The character between an element's product prefix and its name.
class CWA_SetPrefixInfix : public CWA_SettingAction<char>
{
public:
    CWA_SetPrefixInfix(CWorksheet* worksheet, const char& value);

protected:
    void Apply(const char& value) override;
};
