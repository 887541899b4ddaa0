/*
 * Declares the undoable change of the element name colour, which overrides only Apply.
 */
#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"
#include "platform/system/MacTypes.h"

// The colour of element names.
class CWA_SetENColor : public CWA_SettingAction<RGBColor>
{
public:
    CWA_SetENColor(CWorksheet* worksheet, const RGBColor& value);

protected:
    void Apply(const RGBColor& value) override;
};
