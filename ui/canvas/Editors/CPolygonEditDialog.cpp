/*
 * Edits the polygon or line held as an element's first component. Execute opens the dialog, lets
 * PrepareDialog record the starting shape, then handles one message at a time until OK or Cancel.
 * Mirror, SetKind and the scale dialog work directly on the live element. Two records of the start
 * are therefore kept: the separate initial values feed the undoable action, and the snapshot
 * serves Cancel.
 */
#include "ui/canvas/Editors/CPolygonEditDialog.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Actions/CIA_PolyItemModified.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/CScaleFactorDialog.h"
#include "ui/canvas/Editors/CShapeSnapshot.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/controls/CIcnsBevelButton.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

// Constructor and destructor are defined here because the header only forward-declares
// CShapeSnapshot, and a unique_ptr needs the complete type to delete it.
CPolygonEditDialog::CPolygonEditDialog() = default;
CPolygonEditDialog::~CPolygonEditDialog() = default;

CPolygonEditDialog& CPolygonEditDialog::Instance()
{
    static TNeverDestroyed<CPolygonEditDialog> dialog;
    return *dialog;
}

bool CPolygonEditDialog::PrepareDialog(CDDItem* pane)
{
    mElement = UEditorDialogs::RequireElement(pane, __PRETTY_FUNCTION__);
    // The cast gives null for a component of another kind too, so an element whose first component
    // is no polygon ends here, before the window is shown.
    mPolygon = dynamic_cast<CPolyBIG*>(mElement->GetBIGAtIndex(0));
    if (mPolygon == nullptr) {
        VKUAlerts::ShowInternalError("The element doesn't contain a polygon component");
        return false;
    }
    mInitialPoints = mPolygon->GetPoints();
    mInitialSubType = mPolygon->GetPolySubType();
    mInitialClosed = mPolygon->GetPolyCloseFlag();
    mOpened = std::make_unique<CShapeSnapshot>(*mElement);
    // The kind at opening. SetKind leaves this flag alone, so on OK it still tells what the
    // element was when the dialog opened.
    mIsLine = UElementInspector::IsLineElement(mElement);

    mDialog->SetDescriptor(VKUStr::GetCStrFromIndString(mIsLine ? txt_LineEditorTitle : txt_PolygonEditorTitle));
    // One button is enabled, the one that leads to the other kind.
    VKUPP::EnablePaneIf(mDialog, kMakePolygon, mIsLine);
    VKUPP::EnablePaneIf(mDialog, kMakeLine, !mIsLine);
    const struct
    {
        PaneIDT id;
        const char* icon;
        const char* missing;
    } buttons[] = {
        {kPEMirrorUD, "MirrorVert.icns", "Failed to get CIcnsBevelButton reference for button ID kPEMirrorUD"},
        {kPEMirrorLR, "MirrorHoriz.icns", "Failed to get CIcnsBevelButton reference for button ID kPEMirrorLR"},
        {kPEScale, "Scale.icns", "Failed to get CIcnsBevelButton reference for button ID kPEScale"},
    };
    for (const auto& button : buttons) {
        // The cast also fails when the pane with this ID is some other control, so the check
        // covers a wrong pane type as well.
        auto* bevel = dynamic_cast<CIcnsBevelButton*>(mDialog->FindPaneByID(button.id));
        CErr::CheckNull(bevel, __PRETTY_FUNCTION__, button.missing);
        bevel->SetIconFile(button.icon);
    }
    VKUPP::SetLEditTextValue(mDialog, kNameField, mElement->GetName());
    mDialog->Show();
    return true;
}

void CPolygonEditDialog::Mirror(CDDItem* pane, bool xAxis)
{
    // Refreshed while the polygon still has its old points; RedrawResized follows once the new
    // ones are set.
    pane->Refresh();
    std::vector<CPoint> points = mPolygon->GetPoints();
    // Negating a coordinate flips the shape about zero: with xAxis true, (40, 10) becomes (-40,
    // 10). The element's components are then aligned again, since the points may now lie on the
    // negative side.
    for (CPoint& point : points) {
        (xAxis ? point.x : point.y) = -(xAxis ? point.x : point.y);
    }
    mPolygon->SetPoints(points);
    mElement->AlignComponentsLeftTop(nullptr);
    UEditorDialogs::RedrawResized(pane);
}

void CPolygonEditDialog::SetKind(CDDItem* pane, bool polygon)
{
    // Close flag and subtype change together so that they agree. The points stay the same, so a
    // plain refresh is enough, without realigning.
    mPolygon->SetPolyCloseFlag(polygon);
    mPolygon->SetPolySubType(polygon ? kPolySubTypePolygon : kPolySubTypeLine);
    pane->Refresh();
}

void CPolygonEditDialog::Execute(LCommander* application, CDDItem* pane)
{
    UEditorDialogs::RequireWorksheet(__PRETTY_FUNCTION__);
    // Must come before PrepareDialog, which already reaches the window through mDialog.
    StEditorDialog running(kDialogID, application, mDialog);
    StDialogHandler& handler = running.Handler();
    if (!PrepareDialog(pane)) {
        return;
    }

    // OK and Cancel leave the loop; after any other message the dialog goes on.
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == kPEMirrorUD || message == kPEMirrorLR) {
            Mirror(pane, message == kPEMirrorUD);
        } else if (message == kPEScale) {
            CScaleFactorDialog::Instance().Execute(application, pane);
        } else if (message == kMakePolygon || message == kMakeLine) {
            SetKind(pane, message == kMakePolygon);
        } else if (message == msg_OK) {
            // The new name stays in its field until now, so the element still supplies the old
            // one. The points, close flag and subtype after editing come from the live polygon,
            // which puts all mirroring, scaling and kind changes into a single action.
            CIA_PolyItemModified::SShape before{mInitialPoints, mElement->GetName(), mInitialClosed, mInitialSubType};
            CIA_PolyItemModified::SShape after{mPolygon->GetPoints(), VKUPP::GetLEditTextValue(mDialog, kNameField),
                                               mPolygon->GetPolyCloseFlag(), mPolygon->GetPolySubType()};
            LCommander::PostToChain(std::make_unique<CIA_PolyItemModified>(pane, before, after, !mIsLine), application);
            return;
        } else if (message == msg_Cancel) {
            UEditorDialogs::RestoreShape(pane, *mOpened);
            return;
        }
    }
}
