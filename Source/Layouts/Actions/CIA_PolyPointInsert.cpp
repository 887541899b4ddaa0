/*
 * Inserts a point beside a stored index, and undoes it by working out where that point landed.
 */
#include "Source/Layouts/Actions/CIA_PolyPointInsert.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/Elements/Utilities/UPolyItem.h"

CIA_PolyPointInsert::CIA_PolyPointInsert(CDDItem* item, int index, int mode)
    : CItemAction(item, 25), mIndex(index), mMode(mode)
{
}

void CIA_PolyPointInsert::RedoSelf()
{
    UPolyItem::InsertPolyPoint(mItem, mItem->GetElement(),
                               FirstComponentAs<CPolyBIG>(__PRETTY_FUNCTION__, "Not a polygon"), mIndex, mMode);
}

// For index 2, mode 1 puts the new point at 2, so 2 is deleted; after another mode it stands at 3.
void CIA_PolyPointInsert::UndoSelf()
{
    // The new point stands at the index when it went before it, else just after.
    UPolyItem::DeletePolyPoint(mItem, mItem->GetElement(),
                               FirstComponentAs<CPolyBIG>(__PRETTY_FUNCTION__, "Not a polygon"),
                               mMode == 1 ? mIndex : mIndex + 1);
}
