#include "Source/Layouts/Actions/CIA_FlexItemModified.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"

CIA_FlexItemModified::CIA_FlexItemModified(CDDItem* item, const CFlexTrackBIG* before, const CFlexTrackBIG* after)
    : CItemAction(item, 26), mBefore(ShapeOf(before)), mAfter(ShapeOf(after))
{
}

CIA_FlexItemModified::SShape CIA_FlexItemModified::ShapeOf(const CFlexTrackBIG* flex)
{
    CErr::CheckNull(flex, __PRETTY_FUNCTION__, "Not a flextrack ??");
    return {flex->GetPoints(), flex->GetMaxLength(), flex->GetTrackbedWidth()};
}

void CIA_FlexItemModified::RedoSelf()
{
    Apply(mAfter, __PRETTY_FUNCTION__);
}

void CIA_FlexItemModified::UndoSelf()
{
    Apply(mBefore, __PRETTY_FUNCTION__);
}

void CIA_FlexItemModified::Apply(const SShape& shape, const char* function)
{
    // The width first: placing the new points aligns the element to its box, which the
    // width widens. (Set afterwards, it left the track shifted by half the change.)
    FirstComponentAs<CFlexTrackBIG>(function, "Not a flextrack ??")->SetTrackbedWidth(shape.trackbedWidth);
    mItem->ReplaceFlexPoints(shape.points, shape.maxLength);
    mItem->GetElement()->DefineAllJoints();
}
