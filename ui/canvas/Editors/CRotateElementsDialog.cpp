/*
 * Asks for a rotation angle and hands back a mode and an angle; the elements themselves are not
 * touched here. The angle is shown twice, as whole degrees with a tenths popup and as one decimal
 * field, and mAngle carries a change from one form to the other. OK reads the decimal field, so
 * the other form counts only because ReadDegreesAndTenths writes its result there.
 */
#include "ui/canvas/Editors/CRotateElementsDialog.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <cmath>
#include <string>

CRotateElementsDialog& CRotateElementsDialog::Instance()
{
    static TNeverDestroyed<CRotateElementsDialog> dialog;
    return *dialog;
}

void CRotateElementsDialog::PrepareDialog(CWorksheet* worksheet)
{
    // The single instance keeps its members between runs, so the selection and angle of the last
    // run are dropped first.
    mSelection.clear();
    UElementSelection::GetSelectedElements(worksheet->GetElements(), mSelection);
    mAngle = 0.0;
    if (mSelection.empty()) {
        VKUAlerts::ShowInternalError("Sorry, the rotation operation could not be performed -- selection is empty.");
    } else if (mSelection.size() > 1) {
        // A selection turns as a whole, by the angle only.
        VKUPP::DisablePane(mDialog, kTurnTo);
        VKUPP::SetCtrlValue(mDialog, kTurnBy, 1, true);
    } else {
        mAngle = mSelection.front()->GetElement()->GetAngle();
    }
    ShowDegreesAndTenths();
    VKUPP::SetCtrlDoubleValue(mDialog, kAngle, mAngle, true);
}

void CRotateElementsDialog::ShowDegreesAndTenths()
{
    // Truncation goes towards zero, so -12.3 splits into -12 and 3 tenths; rounding down would
    // give -13.
    const int degrees = VKUNum::d2i(std::trunc(mAngle));
    // A turn between -1 and 0 degrees shows "-0", so that the sign survives a change of the
    // tenths (a plain "0" made it a turn the other way).
    const std::string text = mAngle < 0.0 && degrees == 0 ? "-0" : std::to_string(degrees);
    VKUPP::SetLEditTextValue(mDialog, kDegrees, text);
    // 12.3 becomes 123, leaving 3 and so popup item 4, as items count from 1. The cap of 9 keeps
    // 12.97 (remainder 9.7) from asking for an eleventh item.
    const int tenths = std::min(VKUNum::d2i(std::fabs(std::fmod(mAngle * 10.0, 10.0))), 9);
    VKUPP::SetPopupItem(mDialog, kTenths, tenths + 1, true);
}

void CRotateElementsDialog::ReadDegreesAndTenths()
{
    const std::string text = VKUPP::GetLEditTextValue(mDialog, kDegrees);
    // Text without a leading number counts as 0, and a typed fraction is dropped because the popup
    // supplies the tenths.
    const double degrees = std::trunc(VKUNum::ReadLeadingNumber(text).value_or(0.0));
    const double tenths = (VKUPP::GetPopupItem(mDialog, kTenths) - 1) / 10.0;
    // "-0" reads as a zero that is not below 0, so the minus sign is looked for in the text. With
    // 5 tenths it gives 0 - 0.5 = -0.5.
    const bool negative = degrees < 0.0 || text.find('-') != std::string::npos;
    mAngle = negative ? degrees - tenths : degrees + tenths;
    VKUPP::SetCtrlDoubleValue(mDialog, kAngle, mAngle, true);
}

void CRotateElementsDialog::Execute(LCommander* application, CWorksheet* worksheet, std::int16_t& outMode,
                                    double& outAngle)
{
    // Set before any return, so a null worksheet and Cancel both answer kCancelled with angle 0.
    outMode = kCancelled;
    outAngle = 0.0;
    if (worksheet == nullptr) {
        return;
    }
    UModalDialog::Run(
        kDialogID, application, mDialog, [&](LWindow&) { PrepareDialog(worksheet); },
        [&](LWindow&) {
            outMode = VKUPP::GetCtrlValue(mDialog, kTurnBy) != 0 ? kTurnByAngle : kTurnToAngle;
            outAngle = VKUPP::GetCtrlDoubleValue(mDialog, kAngle);
            mAngle = outAngle;
            return true;
        },
        [&](LWindow&, MessageT message) {
            if (message == kAngle) {
                mAngle = VKUPP::GetCtrlDoubleValue(mDialog, kAngle);
                ShowDegreesAndTenths();
            } else if (message == kDegrees || message == kTenths) {
                ReadDegreesAndTenths();
            }
        });
}
