/*
 * Deletes the point at a stored index and puts it back at that same index, from a copy taken when
 * the action is built.
 */
#include "Source/Layouts/Actions/CIA_PolyPointDel.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/Elements/Utilities/UPolyItem.h"

CIA_PolyPointDel::CIA_PolyPointDel(CDDItem* item, int index) : CItemAction(item, 24), mIndex(index)
{
    const auto* polygon = FirstComponentAs<CPolyBIG>(__PRETTY_FUNCTION__, "Not a polygon");
    // An index outside the list, such as 4 among 4 points, reads nothing and leaves mPoint as
    // default-constructed.
    if (index >= 0 && index < polygon->GetNumberOfPoints()) {
        mPoint = polygon->GetPoints()[static_cast<std::size_t>(index)];
    }
}

void CIA_PolyPointDel::RedoSelf()
{
    UPolyItem::DeletePolyPoint(mItem, mItem->GetElement(),
                               FirstComponentAs<CPolyBIG>(__PRETTY_FUNCTION__, "Not a polygon"), mIndex);
}

void CIA_PolyPointDel::UndoSelf()
{
    UPolyItem::InsertPolyPointAt(mItem, mItem->GetElement(),
                                 FirstComponentAs<CPolyBIG>(__PRETTY_FUNCTION__, "Not a polygon"), mPoint, mIndex);
}
