/*
 * Moves one element within the drawing order and remembers the pane index it had, so that undo can
 * put it back. The old index is read again at each redo, before the move changes it.
 */
#include "Source/Layouts/Actions/CIA_ItemOrder.h"

#include "Source/Layouts/Utilities/UItemVecOperations.h"

#include <map>
#include <vector>

namespace
{
void MoveToPaneIndex(CDDItem* item, std::int32_t index)
{
    UItemVecOperations::ApplyZOrder({item}, {{item, index}});
}
} // namespace

CIA_ItemOrder::CIA_ItemOrder(CDDItem* item, std::int32_t target) : CItemAction(item, 12), mTarget(target)
{
}

void CIA_ItemOrder::RedoSelf()
{
    std::map<CDDItem*, int> old;
    UItemVecOperations::StorePaneOrder({mItem}, old);
    // An item without an entry reads as 0 through operator[] and becomes -1, which makes UndoSelf
    // do nothing.
    mOldIndex = old[mItem] > 0 ? old[mItem] : -1;
    switch (mTarget) {
    case kToFront:
        UItemVecOperations::ApplyItemOrder({mItem}, UItemVecOperations::kToFront);
        break;
    case kToBack:
        UItemVecOperations::ApplyItemOrder({mItem}, UItemVecOperations::kToBack);
        break;
    default:
        MoveToPaneIndex(mItem, mTarget);
        break;
    }
}

void CIA_ItemOrder::UndoSelf()
{
    if (mOldIndex > 0) {
        MoveToPaneIndex(mItem, mOldIndex);
    }
}
