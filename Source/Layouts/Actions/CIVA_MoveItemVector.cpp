/*
 * Runs the base class's move on a given list of elements and selects them after each redo and
 * undo.
 */
#include "Source/Layouts/Actions/CIVA_MoveItemVector.h"

#include "Source/Layouts/Utilities/UElementSelection.h"

CIVA_MoveItemVector::CIVA_MoveItemVector(CWorksheet* worksheet, const std::vector<CDDItem*>& items, double dx,
                                         double dy)
    : CIVA_MoveItemVec(worksheet, dx, dy)
{
    // Replaces the list that the base constructor left.
    mItems = items;
}

void CIVA_MoveItemVector::RedoSelf()
{
    CIVA_MoveItemVec::RedoSelf();
    UElementSelection::SelectAll(mItems);
}

void CIVA_MoveItemVector::UndoSelf()
{
    CIVA_MoveItemVec::UndoSelf();
    UElementSelection::SelectAll(mItems);
}
