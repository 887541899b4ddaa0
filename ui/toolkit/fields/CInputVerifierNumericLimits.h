#pragma once

#include "ui/toolkit/fields/CInputVerifier.h"

#include <cstdint>

// Keeps the whole-number value of a control (an edit field's number, a slider) within a
// minimum and a maximum, both allowed.
class CInputVerifierNumericLimits : public CInputVerifier
{
public:
    // Makes the verifier of the control with the pane id in the view; the control owns it.
    static CInputVerifierNumericLimits* Install(LView* view, PaneIDT paneID, std::int32_t minimum,
                                                std::int32_t maximum);

    std::int32_t GetMinimum() const { return mMinimum; }
    std::int32_t GetMaximum() const { return mMaximum; }

    // A value outside the limits: the alert (string list 10001, items 15 and 16, with the
    // limits), then the nearest limit becomes the value and an edit field's text is selected.
    bool VerifyInput() override;

private:
    CInputVerifierNumericLimits(LView* view, PaneIDT paneID, std::int32_t minimum, std::int32_t maximum);

    std::int32_t mMinimum;
    std::int32_t mMaximum;
};
