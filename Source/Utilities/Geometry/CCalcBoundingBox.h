#pragma once

#include "foundation/CRect/DRect.h"

#include <vector>

class CPoint;

// Accumulates the axis-aligned box of points, point lists, other boxes and circular arcs
// into a borrowed DRect, which it writes directly.
class CCalcBoundingBox
{
public:
    // Starts the box inverted, so the first point fixes all four sides.
    explicit CCalcBoundingBox(DRect& box);
    virtual ~CCalcBoundingBox() = default;

    // z is ignored.
    void Update(const CPoint& p);
    void Update(const std::vector<CPoint>& points);
    void Join(const CCalcBoundingBox& other);
    // Sets the box to that of the arc (angles in degrees, 0 straight above the centre,
    // turning towards the right); it does not widen what the box held before.
    void CurveBoundingBox(const CPoint& centre, double startAngle, double sweep, double radius);

    const DRect& GetBox() const { return mBox; }

private:
    DRect& mBox;
};
