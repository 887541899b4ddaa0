/*
 * Declares the undoable change of colour scheme, which overrides only Apply.
 */
#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// The worksheet's colour scheme.
class CWA_SetWSColors : public CWA_SettingAction<int>
{
public:
    CWA_SetWSColors(CWorksheet* worksheet, const int& value);

protected:
    void Apply(const int& value) override;
};
