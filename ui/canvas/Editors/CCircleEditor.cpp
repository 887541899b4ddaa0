/*
 * Runs the modal dialog for a circle's radius and name. Execute fetches the oval from the pane and
 * keeps its opening state, then hands three callbacks to UModalDialog::Run: one fills the fields,
 * one handles acceptance, one applies radius changes while the dialog is open. The element itself
 * therefore carries the edited radius, whereas the name stays in its field until acceptance.
 */
#include "ui/canvas/Editors/CCircleEditor.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/Actions/CIA_OvalItemModified.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/CShapeSnapshot.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

CCircleEditor& CCircleEditor::Instance()
{
    static TNeverDestroyed<CCircleEditor> editor;
    return *editor;
}

void CCircleEditor::PrepareDialog(CCompositeItemGeometry* element, COvalBIG* oval)
{
    UEditorDialogs::SetLength(mDialog, kRadiusField, oval->GetRadX(), true);
    VKUPP::SetLEditTextValue(mDialog, kNameField, element->GetName());
    UEditorDialogs::SetUnitLabel(mDialog, kRadiusUnit);
}

void CCircleEditor::Execute(LCommander* application, CDDItem* pane)
{
    auto* oval = UEditorDialogs::EditedComponent<COvalBIG>(
        pane, "Sorry, the given item doesn't contain a circle component", __PRETTY_FUNCTION__);
    if (oval == nullptr) {
        return;
    }
    CCompositeItemGeometry* element = pane->GetElement();
    // Taken before the dialog opens, since typing changes the element directly and cancelling
    // needs the old shape.
    const CShapeSnapshot opened(*element);
    const double initial = oval->GetRadX();
    const std::string initialName = element->GetName();

    const bool accepted = UModalDialog::Run(
        kDialogID, application, mDialog, [&](LWindow&) { PrepareDialog(element, oval); },
        [&](LWindow&) {
            if (!UEditorDialogs::AcceptInsideWorksheet(pane, txt_TooLargeForWorksheet)) {
                return false;
            }
            // The new radius comes from the oval, not the field. If 25 was applied and 0.5 typed
            // afterwards, the latter is below the minimum and was ignored, so 25 is posted.
            LCommander::PostToChain(
                std::make_unique<CIA_OvalItemModified>(pane, initial, initialName, oval->GetRadX(),
                                                       VKUPP::GetLEditTextValue(mDialog, kNameField)),
                application);
            return true;
        },
        [&](LWindow&, MessageT message) {
            if (message != kRadiusField) {
                return;
            }
            const double value = UEditorDialogs::GetLength(mDialog, kRadiusField);
            if (value >= kMinimumRadius) {
                oval->SetRadX(value);
                UEditorDialogs::RedrawResized(pane);
                UEditorDialogs::RefreshCanvas();
            }
        });
    // Only the shape needs restoring, as the name was never written to the element here.
    if (!accepted) {
        UEditorDialogs::RestoreShape(pane, opened);
    }
}
