/*
 * Lets the user try scale factors on an element and keeps the last one on OK. Execute takes a
 * snapshot of the shape before the first change, then loops over dialog messages; the arrows and
 * the field update each other and both lead to ScaleFrom, which starts from that snapshot. The
 * loop ends with Cancel, or with OK once the scaled element lies inside the worksheet.
 */
#include "ui/canvas/Editors/CScaleFactorDialog.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/CShapeSnapshot.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/CInputVerifierDoubleLimits.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <cmath>

namespace
{
// The shape at opening scaled by the factor. (Undoing the last factor and applying the next
// one, as the dialog once did, let rounding creep into the shape with every step.)
void ScaleFrom(const CShapeSnapshot& opened, CDDItem* pane, double factor)
{
    // Called while the pane still has its old size; RedrawResized then deals with the new one.
    pane->Refresh();
    // Going back to the opening shape makes the factor absolute: trying 2 and then 3 gives three
    // times the size, not six.
    opened.Restore(*pane->GetElement());
    pane->GetElement()->Scale(factor);
    UEditorDialogs::RedrawResized(pane);
}
} // namespace

CScaleFactorDialog& CScaleFactorDialog::Instance()
{
    static TNeverDestroyed<CScaleFactorDialog> dialog;
    return *dialog;
}

void CScaleFactorDialog::PrepareDialog(double& factor)
{
    CInputVerifierDoubleLimits* verifier =
        CInputVerifierDoubleLimits::Install(mDialog, kFactorField, kMinimumFactor, kMaximumFactor);
    CErr::CheckNull(verifier, __PRETTY_FUNCTION__, "Construction of CInputVerifierDoubleLimits instance failed");
    CErr::CheckNull(mDialog->FindPaneByID(kArrows), __PRETTY_FUNCTION__, "Failed to find kSF_LittleArrows control");
    // The arrows hold whole tenths, so 100 stands for the largest factor, 10.0, and the opening
    // factor 1.0 is shown as 10.
    VKUPP::SetCtrlMaxValue(mDialog, kArrows, 100);
    VKUPP::SetCtrlValue(mDialog, kArrows, VKUNum::d2i(factor * 10.0), true);
    VKUPP::SetCtrlDoubleValue(mDialog, kFactorField, std::trunc(factor), true);
    mDialog->Show();
}

bool CScaleFactorDialog::Execute(LCommander* application, CDDItem* pane)
{
    const CCompositeItemGeometry* element = UEditorDialogs::RequireElement(pane, __PRETTY_FUNCTION__);
    // Fills mDialog, which PrepareDialog and the loop below use, so it has to come before them.
    StEditorDialog running(kDialogID, application, mDialog);
    StDialogHandler& handler = running.Handler();

    const CShapeSnapshot opened(*element);
    double factor = 1.0;
    PrepareDialog(factor);

    for (;;) {
        // OK after a verifier corrected the factor keeps the dialog open, showing it.
        const MessageT message = CInputVerifier::DoVerifiedDialog(handler);
        if (message == kArrows) {
            // An arrow value of 25 is a factor of 2.5.
            factor = VKUPP::GetCtrlValue(mDialog, kArrows) / 10.0;
            VKUPP::SetCtrlDoubleValue(mDialog, kFactorField, factor, true);
            ScaleFrom(opened, pane, factor);
        } else if (message == kFactorField) {
            const double value = VKUPP::GetCtrlDoubleValue(mDialog, kFactorField);
            // Zero or a negative number, as may stand there half typed, leaves the last preview in
            // place.
            if (value > 0.0) {
                // The preview stays within the limits the verifier holds the field to.
                factor = std::clamp(value, kMinimumFactor, kMaximumFactor);
                // The arrows get the limited factor while the field keeps what was typed: 0.05
                // sets the arrows to 1 and previews 0.1.
                VKUPP::SetCtrlValue(mDialog, kArrows, VKUNum::d2i(factor * 10.0), true);
                ScaleFrom(opened, pane, factor);
            }
        } else if (message == msg_OK) {
            // The field is read once more, so the result does not depend on the last preview
            // having caught up with it.
            factor = std::clamp(VKUPP::GetCtrlDoubleValue(mDialog, kFactorField), kMinimumFactor, kMaximumFactor);
            ScaleFrom(opened, pane, factor);
            if (!UEditorDialogs::AcceptInsideWorksheet(pane, txt_TooLargeForWorksheet)) {
                // The oversized shape stays on view, and the user can enter a smaller factor or
                // cancel.
                continue;
            }
            return true;
        } else if (message == msg_Cancel) {
            // Factor 1.0 on the snapshot gives back the opening shape and redraws it.
            ScaleFrom(opened, pane, 1.0);
            return false;
        }
    }
}
