#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/system/MacTypes.h"

#include <vector>

class CCompositeItemGeometry;

// The shape of an element as an editor found it on opening: its position and, per
// component, the offsets, a polygon's points, close flag and sub-type, and an oval's radii.
// Restoring puts back exactly these values, so a cancelled editor leaves the element as it
// was, however many live changes (and their rounding) came between.
class CShapeSnapshot
{
public:
    explicit CShapeSnapshot(const CCompositeItemGeometry& element);

    void Restore(CCompositeItemGeometry& element) const;

private:
    struct SComponent
    {
        double xOffset = 0.0;
        double yOffset = 0.0;
        std::vector<CPoint> points;
        bool closed = false;
        SInt32 subType = 0;
        double radiusX = 0.0;
        double radiusY = 0.0;
    };

    CPoint mPosition;
    std::vector<SComponent> mComponents;
};
