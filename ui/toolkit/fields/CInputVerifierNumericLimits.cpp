/*
 * Checks a control's whole number against two limits and, when it lies outside, shows the alert
 * before putting the nearest limit in its place. The checks run through the base class, which
 * calls VerifyInput.
 */
#include "ui/toolkit/fields/CInputVerifierNumericLimits.h"

#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LEditText.h"

CInputVerifierNumericLimits::CInputVerifierNumericLimits(LView* view, PaneIDT paneID, std::int32_t minimum,
                                                         std::int32_t maximum)
    : CInputVerifier(view, paneID), mMinimum(minimum), mMaximum(maximum)
{
}

CInputVerifierNumericLimits* CInputVerifierNumericLimits::Install(LView* view, PaneIDT paneID, std::int32_t minimum,
                                                                  std::int32_t maximum)
{
    return HandToControl(
        std::unique_ptr<CInputVerifierNumericLimits>(new CInputVerifierNumericLimits(view, paneID, minimum, maximum)));
}

bool CInputVerifierNumericLimits::VerifyInput()
{
    // Read through LControl, so the same check serves controls that hold no text.
    std::int32_t value = GetControl().GetValue();
    if (value >= mMinimum && value <= mMaximum) {
        return false;
    }
    VKUAlerts::ShowAlertStr(kAlertTitle, kAlertWholeNumberRange, int(mMinimum), int(mMaximum));
    // The value is known to be outside, so not above the maximum means below the minimum: with 1
    // to 10, 25 becomes 10 and 0 becomes 1.
    GetControl().SetValue(value > mMaximum ? mMaximum : mMinimum);
    // Null for a control such as a slider, which has no text to select.
    if (auto* field = dynamic_cast<LEditText*>(&GetControl())) {
        field->SelectAll();
    }
    return true;
}
