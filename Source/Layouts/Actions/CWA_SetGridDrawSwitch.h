/*
 * Declares the undoable grid switch, which overrides only Apply.
 */
#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// Whether the grid is shown.
class CWA_SetGridDrawSwitch : public CWA_SettingAction<bool>
{
public:
    CWA_SetGridDrawSwitch(CWorksheet* worksheet, const bool& value);

protected:
    void Apply(const bool& value) override;
};
