/*
 * Moves the selection to one end of the drawing order, and undoes it from the pane order stored
 * when the action is built.
 */
#include "Source/Layouts/Actions/CIVA_SelectionOrder.h"

#include "Source/Layouts/Utilities/UItemVecOperations.h"

CIVA_SelectionOrder::CIVA_SelectionOrder(CWorksheet* worksheet, int target) : CIVAction(worksheet, 12), mTarget(target)
{
    UItemVecOperations::StorePaneOrder(mItems, mOrder);
}

void CIVA_SelectionOrder::RedoSelf()
{
    UItemVecOperations::ApplyItemOrder(mItems, mTarget);
}

void CIVA_SelectionOrder::UndoSelf()
{
    UItemVecOperations::ApplyZOrder(mItems, mOrder);
}
