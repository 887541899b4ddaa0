/*
 * Flips the display flags of a mask and then updates the name buffers, with the new value being
 * the opposite of the state at construction.
 */
#include "Source/Layouts/Actions/CWA_SetElementLabelFlag.h"

#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CWorksheet.h"

CWA_SetElementLabelFlag::CWA_SetElementLabelFlag(CWorksheet* worksheet, std::int32_t mask, std::int16_t description)
    : CWA_SettingAction<bool>(worksheet, description, worksheet->HasElementLabelFlag(mask),
                              !worksheet->HasElementLabelFlag(mask)),
      mMask(mask)
{
}

void CWA_SetElementLabelFlag::Apply(const bool& on)
{
    int& flags = mWorksheet->Settings().displayFlags;
    // Bits outside the mask are kept: with flags 5 and mask 4, off gives 1 and on gives 5.
    flags = on ? (flags | mMask) : (flags & ~mMask);
    UActionSteps::UpdateNameBuffers(mWorksheet);
}
