/*
 * Turns one element to a stored absolute angle, the new or the old one, then fits its frame to the
 * turned geometry and lets close joints snap.
 */
#include "Source/Layouts/Actions/CIA_RotateItem.h"

#include "Source/Layouts/Utilities/CWSJointsManager.h"

CIA_RotateItem::CIA_RotateItem(CDDItem* item, double oldAngle, double newAngle, bool quiet)
    : CItemAction(item, 2), mOldAngle(oldAngle), mNewAngle(newAngle), mQuiet(quiet)
{
}

void CIA_RotateItem::RedoSelf()
{
    RotateTo(mNewAngle);
}

void CIA_RotateItem::UndoSelf()
{
    RotateTo(mOldAngle);
}

void CIA_RotateItem::RotateTo(double angle)
{
    mItem->RotateTo(angle, mQuiet, 2);
    mItem->ResizeFrameToGeometry();
    CWSJointsManager::Instance()->SnapCloseJoints(0, false);
}
