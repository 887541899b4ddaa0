/*
 * Declares the undoable change of grid spacing, which overrides only Apply.
 */
#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

// The grid spacing (millimetres).
class CWA_SetGridSize : public CWA_SettingAction<int>
{
public:
    CWA_SetGridSize(CWorksheet* worksheet, const int& value);

protected:
    void Apply(const int& value) override;
};
