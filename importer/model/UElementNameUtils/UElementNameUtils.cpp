/*
 * Computes a label offset from the element's bounding box.
 */
#include "importer/model/UElementNameUtils/UElementNameUtils.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

CPoint UElementNameUtils::GetElementNamePosition(CCompositeItemGeometry& element, const Importer::CWorksheet*,
                                                 double width, double height)
{
    DRect box;
    element.CalcBoundingBox(box, 1.0);
    const double boxWidth = box.right - box.left;
    const double boxHeight = box.bottom - box.top;
    const double centreX = box.left + boxWidth / 2.0;
    const double centreY = box.top + boxHeight / 2.0;
    // With a box from x 10 to 30 and a label 8 wide, x is (20 - 8) / 2 - 20 = -14.
    return CPoint((boxWidth - width) / 2.0 - centreX, (boxHeight - height) / 2.0 - centreY, 0.0);
}
