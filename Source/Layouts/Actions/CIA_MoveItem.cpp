/*
 * Moves an element to one of two stored positions and snaps close joints after a move that
 * succeeds.
 */
#include "Source/Layouts/Actions/CIA_MoveItem.h"

#include "Source/Layouts/LayoutIds.h"

#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

CIA_MoveItem::CIA_MoveItem(CDDItem* item, double oldX, double oldY, double newX, double newY, bool quiet)
    : CItemAction(item, 1), mOldX(oldX), mOldY(oldY), mNewX(newX), mNewY(newY), mQuiet(quiet)
{
}

void CIA_MoveItem::RedoSelf()
{
    MoveTo(mNewX, mNewY);
}

void CIA_MoveItem::UndoSelf()
{
    MoveTo(mOldX, mOldY);
}

void CIA_MoveItem::MoveTo(double x, double y)
{
    // On false the joints are left alone and the alert appears whatever mQuiet says, as the flag
    // only goes to the item's own MoveTo.
    if (mItem->MoveTo(x, y, mQuiet, 2)) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, false);
    } else {
        VKUAlerts::ShowAlertStr(kCantMoveElementTitle, kElementWouldLeaveWorksheetText);
    }
}
