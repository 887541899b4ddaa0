/*
 * Gives a rectangle its new or old size and name by moving the corners of its polygon, then
 * redraws it.
 */
#include "Source/Layouts/Actions/CIA_RectItemModified.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/Actions/UActionSteps.h"

#include <vector>

CIA_RectItemModified::CIA_RectItemModified(CDDItem* item, const CPoint& oldSize, const std::string& oldName,
                                           const CPoint& newSize, const std::string& newName)
    : CItemAction(item, 11), mOldSize(oldSize), mOldName(oldName), mNewSize(newSize),
      mNewName(newName)
{
}

void CIA_RectItemModified::RedoSelf()
{
    Apply(mNewSize, mNewName, __PRETTY_FUNCTION__);
}

void CIA_RectItemModified::UndoSelf()
{
    Apply(mOldSize, mOldName, __PRETTY_FUNCTION__);
}

void CIA_RectItemModified::Apply(const CPoint& size, const std::string& name, const char* function)
{
    mItem->GetElement()->SetName(name);
    auto* polygon = FirstComponentAs<CPolyBIG>(function, "Not a poly element ??");
    // Point 0 stays the origin; the corners follow the size.
    std::vector<CPoint> points = polygon->GetPoints();
    // With fewer than four points there are no corners to index, so the points stay as they are;
    // the name is still set and the element redrawn.
    if (points.size() >= 4) {
        // A size of 300 by 200 gives (300, 0), (300, 200) and (0, 200). The y of point 1 and the x
        // of point 3 are not written, so they must already be 0.
        points[1].x = size.x;
        points[2].x = size.x;
        points[2].y = size.y;
        points[3].y = size.y;
        polygon->SetPoints(points);
    }
    UActionSteps::RedrawResized(mItem);
}
