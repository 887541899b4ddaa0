/*
 * Puts an element into a stored placement, the one after the snap on redo and the one before it on
 * undo.
 */
#include "Source/Layouts/Actions/CIA_SnapItem.h"

#include "Source/Layouts/LayoutIds.h"

#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

CIA_SnapItem::CIA_SnapItem(CDDItem* item, const SPlacement& before, const SPlacement& after)
    : CItemAction(item, 7), mBefore(before), mAfter(after)
{
}

void CIA_SnapItem::RedoSelf()
{
    Place(mAfter);
}

void CIA_SnapItem::UndoSelf()
{
    Place(mBefore);
}

void CIA_SnapItem::Place(const SPlacement& placement)
{
    mItem->SetColor(placement.colour);
    mItem->RotateTo(placement.angle, true, 1);
    // A refused move only tells the user: colour and angle are already set by then, and grade and
    // height still follow.
    if (mItem->MoveTo(placement.position.x, placement.position.y, true, 2)) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, false);
    } else {
        VKUAlerts::ShowAlertStr(kCantSnapElementTitle, kElementWouldLeaveWorksheetText);
    }
    // Height and grade whether the move was made or not.
    CCompositeItemGeometry* element = mItem->GetElement();
    element->SetGrade(placement.grade);
    mItem->SetZPosition(placement.position.z);
    // Joints are defined once grade and height are set, so that they are made with the new values
    // in place.
    element->DefineAllJoints();
    mItem->ResizeFrameToGeometry();
}
