/*
 * Moves the selection by a stored offset on redo and by its negative on undo, so no old positions
 * are kept.
 */
#include "Source/Layouts/Actions/CIVA_MoveItemVec.h"

#include "Source/Layouts/Utilities/UItemVecOperations.h"

CIVA_MoveItemVec::CIVA_MoveItemVec(CWorksheet* worksheet, double dx, double dy)
    : CIVAction(worksheet, 3), mDX(dx), mDY(dy)
{
}

void CIVA_MoveItemVec::RedoSelf()
{
    UItemVecOperations::MoveItemVec(mItems, mDX, mDY);
}

void CIVA_MoveItemVec::UndoSelf()
{
    UItemVecOperations::MoveItemVec(mItems, -mDX, -mDY);
}
