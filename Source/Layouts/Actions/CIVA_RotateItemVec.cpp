/*
 * Turns the selection about a centre, and undoes it from places recorded just before the turn.
 */
#include "Source/Layouts/Actions/CIVA_RotateItemVec.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"

CIVA_RotateItemVec::CIVA_RotateItemVec(CWorksheet* worksheet, const CPoint& centre, double angle)
    : CIVAction(worksheet, 28), mCentre(centre), mAngle(angle)
{
}

void CIVA_RotateItemVec::RedoSelf()
{
    // Read again at each redo, so that undo returns to the places held right before it.
    UItemVecOperations::GetItemPlaces(mBefore, mItems);
    UItemVecOperations::RotateItemVectorBy(mItems, mCentre, mAngle);
}

void CIVA_RotateItemVec::UndoSelf()
{
    // Without one place per element, turning back is the fallback.
    if (mBefore.size() != mItems.size()) {
        UItemVecOperations::RotateItemVectorBy(mItems, mCentre, -mAngle);
        return;
    }
    UItemVecOperations::SetItemPlaces(mItems, mBefore);
}
