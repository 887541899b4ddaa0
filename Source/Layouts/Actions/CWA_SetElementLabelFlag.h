#pragma once

#include "Source/Layouts/Actions/CWA_SettingAction.h"

#include <cstdint>

// The label flags of a mask toggled: all set when none of them was, else all cleared.
class CWA_SetElementLabelFlag : public CWA_SettingAction<bool>
{
public:
    CWA_SetElementLabelFlag(CWorksheet* worksheet, std::int32_t mask, std::int16_t description);

protected:
    void Apply(const bool& on) override;

private:
    std::int32_t mMask;
};
