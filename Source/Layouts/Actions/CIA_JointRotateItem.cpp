/*
 * Brings an element to a stored angle and position, with the same steps serving redo and undo.
 */
#include "Source/Layouts/Actions/CIA_JointRotateItem.h"

#include "Source/Layouts/LayoutIds.h"

#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

CIA_JointRotateItem::CIA_JointRotateItem(CDDItem* item, double oldX, double oldY, double oldAngle, double newX,
                                         double newY, double newAngle)
    : CItemAction(item, 19), mOldX(oldX), mOldY(oldY), mOldAngle(oldAngle), mNewX(newX), mNewY(newY),
      mNewAngle(newAngle)
{
}

void CIA_JointRotateItem::RedoSelf()
{
    Place(mNewX, mNewY, mNewAngle);
}

void CIA_JointRotateItem::UndoSelf()
{
    Place(mOldX, mOldY, mOldAngle);
}

void CIA_JointRotateItem::Place(double x, double y, double angle)
{
    // The joints are released before the turn and snapped again only once the move has succeeded.
    mItem->DisconnectJoints();
    mItem->RotateTo(angle, true, 1);
    if (mItem->MoveTo(x, y, true, 2)) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    } else {
        VKUAlerts::ShowAlertStr(kCantTurnElementTitle, kElementWouldLeaveWorksheetText);
    }
    // Runs after a refused move as well, because the turn was requested before it and the frame
    // has to follow the geometry.
    mItem->ResizeFrameToGeometry();
}
