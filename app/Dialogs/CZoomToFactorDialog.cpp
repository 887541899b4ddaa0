#include "app/Dialogs/CZoomToFactorDialog.h"

#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/CInputVerifierNumericLimits.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <cmath>

CZoomToFactorDialog& CZoomToFactorDialog::Instance()
{
    static TNeverDestroyed<CZoomToFactorDialog> dialog;
    return *dialog;
}

int CZoomToFactorDialog::PercentOf(double zoomFactor)
{
    // The small addition keeps a zoom of 0.29 (28.999... in binary) at 29 percent.
    return static_cast<int>(std::floor(100.0 * zoomFactor + 1e-6));
}

void CZoomToFactorDialog::PrepareDialog(int& factor)
{
    CInputVerifierNumericLimits* verifier =
        CInputVerifierNumericLimits::Install(mDialog, kFactorField, kMinimumFactor, kMaximumFactor);
    CErr::CheckNull(verifier, __PRETTY_FUNCTION__, "Construction of CInputVerifierNumericLimits instance failed");
    CErr::CheckNull(mDialog->FindPaneByID(kArrows), __PRETTY_FUNCTION__, "Failed to find kZTZFArrows control");
    VKUPP::SetCtrlMaxValue(mDialog, kArrows, kMaximumFactor);
    VKUPP::SetCtrlValue(mDialog, kArrows, std::clamp(factor, kMinimumFactor, kMaximumFactor), true);
    VKUPP::SetCtrlValue(mDialog, kFactorField, factor, true);
}

bool CZoomToFactorDialog::Execute(LCommander* application, CWorksheet* worksheet, int& factor)
{
    CErr::CheckNull(worksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    const int current = PercentOf(worksheet->GetZoomFactor());
    factor = current;

    const bool accepted = UModalDialog::Run(
        kDialogID, application, mDialog, [&](LWindow&) { PrepareDialog(factor); },
        [&](LWindow&) {
            // A number outside the limits is corrected (with its alert) and taken.
            CInputVerifier::VerifyAll(mDialog);
            factor = VKUPP::GetCtrlValue(mDialog, kFactorField);
            return true;
        },
        [&](LWindow&, MessageT message) {
            if (message == kFactorField) {
                VKUPP::SetCtrlValue(mDialog, kArrows, VKUPP::GetCtrlValue(mDialog, kFactorField), true);
                mDialog->Refresh();
            } else if (message == kArrows) {
                VKUPP::SetCtrlValue(mDialog, kFactorField, VKUPP::GetCtrlValue(mDialog, kArrows), true);
                mDialog->Refresh();
            }
        });
    if (!accepted) {
        factor = current;
    }
    return accepted;
}
