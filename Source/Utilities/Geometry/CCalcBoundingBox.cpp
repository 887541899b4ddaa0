#include "Source/Utilities/Geometry/CCalcBoundingBox.h"

#include "Source/Utilities/Geometry/UArcGeometry.h"
#include "foundation/CPoint/CPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// An angle brought into [0, 360).
double Norm(double w)
{
    // Within a turn either way fmod gives w itself (it is exact), so it is spared there: a
    // curve's box brings sixteen angles into range.
    if (w >= 0.0 && w < 360.0) {
        return w;
    }
    if (w > -360.0 && w < 0.0) {
        return w + 360.0;
    }
    if (!std::isfinite(w)) {
        return 0.0;
    }
    w = std::fmod(w, 360.0);
    if (w < 0.0) {
        w += 360.0;
    }
    return w;
}

// Whether the arc from start by sweep passes the direction d (0 up, 90 right, ...).
bool Passes(double start, double sweep, double d)
{
    return Norm(start - d) > Norm(start + sweep - d);
}
} // namespace

CCalcBoundingBox::CCalcBoundingBox(DRect& box) : mBox(box)
{
    mBox = Inverted();
}

void CCalcBoundingBox::Update(const CPoint& p)
{
    Widen(mBox, p.x, p.y);
}

void CCalcBoundingBox::Update(const std::vector<CPoint>& points)
{
    // Summed up in a box of its own, kept in registers: through the borrowed one each point
    // had to wait for the one before to be stored.
    DRect box = mBox;
    for (const CPoint& p : points) {
        Widen(box, p.x, p.y);
    }
    mBox = box;
}

void CCalcBoundingBox::Join(const CCalcBoundingBox& other)
{
    const DRect b = other.mBox;
    Update(CPoint(b.left, b.top, 0.0));
    Update(CPoint(b.right, b.bottom, 0.0));
}

void CCalcBoundingBox::CurveBoundingBox(const CPoint& centre, double startAngle, double sweep, double radius)
{
    const CPoint p1 = UArcGeometry::ArcPoint(centre, radius, startAngle);
    const CPoint p2 = UArcGeometry::ArcPoint(centre, radius, startAngle + sweep);
    mBox.right = Passes(startAngle, sweep, 90.0) ? centre.x + radius : std::max(p1.x, p2.x);
    mBox.bottom = Passes(startAngle, sweep, 180.0) ? centre.y + radius : std::max(p1.y, p2.y);
    mBox.left = Passes(startAngle, sweep, 270.0) ? centre.x - radius : std::min(p1.x, p2.x);
    mBox.top = Passes(startAngle, sweep, 0.0) ? centre.y - radius : std::min(p1.y, p2.y);
}
