/*
 * Redo and undo both go through one routine that writes a stored shape, the later or the earlier
 * one, onto the element and its polygon component, then redraws it.
 */
#include "Source/Layouts/Actions/CIA_PolyItemModified.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/Actions/UActionSteps.h"

CIA_PolyItemModified::CIA_PolyItemModified(CDDItem* item, const SShape& before, const SShape& after, bool polygonText)
    : CItemAction(item, polygonText ? 23 : 22), mBefore(before), mAfter(after)
{
}

void CIA_PolyItemModified::RedoSelf()
{
    Apply(mAfter, __PRETTY_FUNCTION__);
}

void CIA_PolyItemModified::UndoSelf()
{
    Apply(mBefore, __PRETTY_FUNCTION__);
}

void CIA_PolyItemModified::Apply(const SShape& shape, const char* function)
{
    // Checked before the first use below; the caller's name is passed on so that the error names
    // redo or undo.
    CErr::CheckNull(mItem->GetElement(), function, "Failed to fetch CCIG");
    mItem->GetElement()->SetName(shape.name);
    auto* polygon = FirstComponentAs<CPolyBIG>(function, "Not a poly element ??");
    mItem->Refresh();
    polygon->SetPolyCloseFlag(shape.closed);
    polygon->SetPolySubType(shape.subType);
    polygon->SetPoints(shape.points);
    // Comes after SetPoints, so that the alignment works on the new points.
    mItem->GetElement()->AlignComponentsLeftTop(nullptr);
    UActionSteps::RedrawResized(mItem);
}
