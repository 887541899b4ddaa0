#include "Source/Elements/Rendering/Terrain/CBoxedContour.h"

#include "Source/Utilities/Geometry/UPointVec.h"

#include <algorithm>
#include <cmath>

CBoxedContour::CBoxedContour(const tContourType& contour) : mContour(contour)
{
    UPointVec::GetBoundingBox(mContour, mBox);
}

bool CBoxedContour::ContainsPoint(double x, double y) const
{
    const std::size_t n = mContour.size();
    if (n < 3) {
        return false;
    }
    bool inside = false;
    for (std::size_t k = 1; k <= n; ++k) {
        const CPoint& a = mContour[k - 1];
        const CPoint& b = mContour[k % n];
        const double x1 = a.x;
        const double y1 = a.y;
        const double x2 = b.x;
        const double y2 = b.y;
        if (!(std::min(y1, y2) < y && y <= std::max(y1, y2))) {
            continue;
        }
        if (x > std::max(x1, x2) || std::fabs(y1 - y2) <= 0.001) {
            continue;
        }
        if (std::fabs(x1 - x2) < 0.001 || x <= (y - y1) * (x2 - x1) / (y2 - y1) + x1) {
            inside = !inside;
        }
    }
    return inside;
}
