/*
 * Builds the element's entries in the contextual menu and later runs the polygon-point commands
 * chosen from it. PopulateMenu stores the point and the joint found at the click in
 * CQVCMAttachment, because the command runs after the menu is built and must still know what was
 * clicked. The menu actions read the stored point back and post an undoable-style action object to
 * the commander chain instead of editing the polygon themselves.
 */
#include "ui/canvas/Menus/CDDItemCMManager.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Actions/CIA_PolyPointDel.h"
#include "Source/Layouts/Actions/CIA_PolyPointInsert.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LMenu.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Menus/ContextCommands.h"

namespace
{

CPolyBIG* PolygonOf(CDDItem* element)
{
    // Only the first basic geometry is looked at. An element whose first one is no polygon fails
    // the check, so call this only for elements with polygon points.
    auto* polygon = dynamic_cast<CPolyBIG*>(element->GetElement()->GetBIGAtIndex(0));
    CErr::CheckNull(polygon, __PRETTY_FUNCTION__, "Not a polygon");
    return polygon;
}

} // namespace

CDDItemCMManager::CDDItemCMManager(CDDItem* element) : mElement(element)
{
}

void CDDItemCMManager::PopulateMenu(CQVCMAttachment& attachment, LMenu& menu, const SPoint32& clickPoint)
{
    // One check covers both a missing element and an element without geometry, before either is
    // used below.
    CErr::CheckNull(mElement != nullptr ? mElement->GetElement() : nullptr, __PRETTY_FUNCTION__,
                    "Failed to fetch CCompositeItemGeometry from CDDItem instance");
    const CCompositeItemGeometry* element = mElement->GetElement();
    if (UElementInspector::IsEditableElement(element)) {
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMEditElement, txt_MenuEdit);
    }
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMMoveDialog, txt_MenuMove);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMRotateDialog, txt_MenuRotate);

    const int point = mElement->MouseIsCloseToPolyPoint(clickPoint);
    // A negative index means that no polygon point is near the click, and the point entries are
    // left out.
    if (point >= 0) {
        CQVCMAttachment::SetActivePolyPoint(point);
        CQVCMAttachment::AppendSeparator(menu);
        const int count = PolygonOf(mElement)->GetNumberOfPoints();
        bool canDelete = false;
        bool canInsert = false;
        if (UElementInspector::IsFlexElement(element)) {
            // A flex track keeps its ends and between 3 and its maximum of control points.
            canDelete = count > 3 && point != 0 && point != count - 1;
            // Inserting is offered only at the middle one of exactly three points.
            canInsert = count == 3 && point == 1;
        } else {
            // Other polygons keep at least two points: one of three can be deleted, one of two
            // cannot. Any of their points, the ends included, can take a new neighbour.
            canDelete = count > 2;
            canInsert = true;
        }
        if (canDelete) {
            CQVCMAttachment::AppendTextCommand(menu, cmd_CMDeletePolyPoint, txt_MenuDeletePoint);
        }
        if (canInsert) {
            CQVCMAttachment::AppendTextCommand(menu, cmd_CMInsertPolyPointBefore, txt_MenuInsertBefore);
            CQVCMAttachment::AppendTextCommand(menu, cmd_CMInsertPolyPointAfter, txt_MenuInsertAfter);
        }
    }

    CQVCMAttachment::AppendSeparator(menu);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMOrderToBack, txt_MenuOrderToBack);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMOrderToFront, txt_MenuOrderToFront);
    CQVCMAttachment::AppendSeparator(menu);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMElementInfo, txt_ElementInfo);
    if (!UElementInspector::IsGenericElement(element)) {
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMShowInPalette, txt_MenuShowInPalette);
    }

    CJoint* joint = FindJointAtPoint(mElement, clickPoint);
    // Stored even when null, so that a joint found for an earlier menu does not stay behind for
    // the join commands.
    CQVCMAttachment::SetLastFoundJoint(joint);
    if (joint != nullptr) {
        CQVCMAttachment::AppendSeparator(menu);
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMJoinWithFlexTrack, txt_MenuJoinFlex);
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMJoinWithTracks, txt_MenuJoinTracks);
        CQVCMAttachment::AppendSeparator(menu);
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMConnectByMoving, txt_MenuConnectByMoving);
    }
    (void)attachment;
}

CJoint* CDDItemCMManager::FindJointAtPoint(CDDItem* element, const SPoint32& portPoint)
{
    // Without an element or an open worksheet there is no joint, and PopulateMenu then leaves out
    // the joining entries.
    if (element == nullptr || EData.edWorksheet == nullptr) {
        return nullptr;
    }
    // The element's own pick of a joint at a click: the same reach as a click in the joint
    // selection.
    std::int32_t index = -1;
    // The call requires the index argument, but its value is not used; only the joint is returned.
    return element->FindJointAtPoint(portPoint, index, true);
}

void CDDItemCMManager::MenuActionAddPolyPoint(int variant)
{
    const std::int32_t point = CQVCMAttachment::GetActivePolyPoint();
    // A negative value means that no point has been stored, so there is nothing to insert next to.
    if (point < 0) {
        VKUAlerts::ShowInternalError("Unable to find polygon point for performing contextual menu action");
        return;
    }
    // Called only for its check: an element without a polygon stops here, before an action is made
    // for it.
    PolygonOf(mElement);
    LCommander::PostToChain(std::make_unique<CIA_PolyPointInsert>(mElement, point, variant));
}

void CDDItemCMManager::MenuActionDeletePolyPoint()
{
    const std::int32_t point = CQVCMAttachment::GetActivePolyPoint();
    if (point < 0) {
        VKUAlerts::ShowInternalError("Unable to find polygon point for performing contextual menu action");
        return;
    }
    // At least two points must remain, so with 3 points the action is posted and with 2 nothing
    // happens. The limits for flex tracks are applied in PopulateMenu, when the entry is offered.
    if (PolygonOf(mElement)->GetNumberOfPoints() < 3) {
        return;
    }
    LCommander::PostToChain(std::make_unique<CIA_PolyPointDel>(mElement, point));
}
