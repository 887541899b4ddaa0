/*
 * Swaps the polygon's whole point list for the one after or before a drag, holding one anchor
 * point still.
 */
#include "Source/Layouts/Actions/CIA_PolyPointsEdit.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/Elements/Utilities/UPolyItem.h"

CIA_PolyPointsEdit::CIA_PolyPointsEdit(CDDItem* item, const std::vector<CPoint>& before,
                                       const std::vector<CPoint>& after, int anchorIndex, bool flexTrack)
    : CItemAction(item, flexTrack ? 26 : 20), mBefore(before), mAfter(after), mAnchorIndex(anchorIndex)
{
}

void CIA_PolyPointsEdit::RedoSelf()
{
    Apply(mAfter, __PRETTY_FUNCTION__);
}

void CIA_PolyPointsEdit::UndoSelf()
{
    Apply(mBefore, __PRETTY_FUNCTION__);
}

void CIA_PolyPointsEdit::Apply(const std::vector<CPoint>& points, const char* function)
{
    auto* polygon = FirstComponentAs<CPolyBIG>(function, "Not a polygon");
    CCompositeItemGeometry* element = mItem->GetElement();
    CPoint anchor;
    // The anchor's place has to be read before SetPoints, because afterwards the polygon no longer
    // has the old points to get it from.
    const bool anchored = UPolyItem::GetAnchorPoint(element, polygon, mAnchorIndex, anchor);
    polygon->SetPoints(points);
    // When no anchor could be read, the points are still set and nothing is moved back.
    if (anchored) {
        UPolyItem::RestoreAnchorPoint(mItem, element, polygon, mAnchorIndex, anchor);
    }
}
