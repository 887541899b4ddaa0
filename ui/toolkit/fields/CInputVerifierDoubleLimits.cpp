#include "ui/toolkit/fields/CInputVerifierDoubleLimits.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "ui/toolkit/fields/CDoubleEditText.h"

CInputVerifierDoubleLimits::CInputVerifierDoubleLimits(LView* view, PaneIDT paneID, double minimum, double maximum)
    : CInputVerifier(view, paneID), mField(dynamic_cast<CDoubleEditText*>(&GetControl())), mMinimum(minimum),
      mMaximum(maximum)
{
    CErr::CheckNull(mField, __PRETTY_FUNCTION__, "The object is not an CDoubleEditText instance");
}

CInputVerifierDoubleLimits* CInputVerifierDoubleLimits::Install(LView* view, PaneIDT paneID, double minimum,
                                                                double maximum)
{
    return HandToControl(
        std::unique_ptr<CInputVerifierDoubleLimits>(new CInputVerifierDoubleLimits(view, paneID, minimum, maximum)));
}

bool CInputVerifierDoubleLimits::VerifyInput()
{
    double value = GetField().GetDoubleValue();
    if (value >= mMinimum && value <= mMaximum) {
        return false;
    }
    VKUAlerts::ShowAlertStr(kAlertTitle, kAlertNumberRange, mMinimum, mMaximum);
    // The limit itself: cutting it to a whole number would give a value that is outside
    // again for a minimum such as 0.5, and needlessly far inside for a maximum such as 7.8.
    GetField().SetDoubleValue(value > mMaximum ? mMaximum : mMinimum);
    GetField().SelectAll();
    return true;
}
