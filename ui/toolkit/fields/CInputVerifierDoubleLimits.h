#pragma once

#include "ui/toolkit/fields/CInputVerifier.h"

class CDoubleEditText;

// Keeps the number of a CDoubleEditText within a minimum and a maximum, both allowed.
class CInputVerifierDoubleLimits : public CInputVerifier
{
public:
    // Makes the verifier of the field with the pane id in the view; the field owns it. A pane
    // that is not a CDoubleEditText ends the program.
    static CInputVerifierDoubleLimits* Install(LView* view, PaneIDT paneID, double minimum, double maximum);

    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }

    // A number outside the limits: the alert (string list 10001, items 15 and 17, with the
    // limits), then the nearest limit itself becomes the number and the text is selected.
    bool VerifyInput() override;

private:
    CInputVerifierDoubleLimits(LView* view, PaneIDT paneID, double minimum, double maximum);

    CDoubleEditText& GetField() const { return *mField; }

    CDoubleEditText* mField;
    double mMinimum;
    double mMaximum;
};
