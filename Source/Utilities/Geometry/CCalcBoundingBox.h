#pragma once

#include "foundation/CRect/DRect.h"

#include <algorithm>
#include <limits>
#include <vector>

class CPoint;

// Accumulates the axis-aligned box of points, point lists, other boxes and circular arcs
// into a borrowed DRect, which it writes directly.
class CCalcBoundingBox
{
public:
    // Starts the box inverted (Inverted).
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

    // The start of every box: inverted, so that the first point fixes all four sides.
    static constexpr DRect Inverted()
    {
        DRect box;
        box.top = std::numeric_limits<double>::max();
        box.left = std::numeric_limits<double>::max();
        box.bottom = std::numeric_limits<double>::lowest();
        box.right = std::numeric_limits<double>::lowest();
        return box;
    }
    // Widens box by the point (x, y), as Update does: for points made one by one in a loop,
    // whose box then stays in registers.
    static void Widen(DRect& box, double x, double y)
    {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }

private:
    DRect& mBox;
};
