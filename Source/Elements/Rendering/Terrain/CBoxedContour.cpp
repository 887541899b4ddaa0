#include "Source/Elements/Rendering/Terrain/CBoxedContour.h"

#include "Source/Utilities/Geometry/UPointVec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Edges flatter than this (millimetres of y) are never crossed; edges narrower than this in x
// count as vertical.
constexpr double kFlat = 0.001;

// The same bits: +0 and −0 are different heights to the nearest-corner rule's result.
bool SameHeight(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

CBoxedContour::CBoxedContour(const tContourType& contour) : mContour(contour)
{
    UPointVec::GetBoundingBox(mContour, mBox);
    for (const CPoint& p : mContour) {
        mFiniteCorners = mFiniteCorners && std::isfinite(p.x) && std::isfinite(p.y);
        mLevel = mLevel && SameHeight(p.z, mContour.front().z);
    }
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
        if (x > std::max(x1, x2) || std::fabs(y1 - y2) <= kFlat) {
            continue;
        }
        if (std::fabs(x1 - x2) < kFlat || x <= (y - y1) * (x2 - x1) / (y2 - y1) + x1) {
            inside = !inside;
        }
    }
    return inside;
}

void CBoxedContour::CrossingsAt(double y, std::vector<double>& out) const
{
    out.clear();
    const std::size_t n = mContour.size();
    if (n < 3) {
        return;
    }
    // ContainsPoint counts an edge when x ≤ max(x1, x2) and (the edge is vertical or x lies
    // on or left of the edge at y): x at most the smaller of the two. The arithmetic is the
    // same, so the answers are too.
    for (std::size_t k = 1; k <= n; ++k) {
        const CPoint& a = mContour[k - 1];
        const CPoint& b = mContour[k % n];
        const double x1 = a.x;
        const double y1 = a.y;
        const double x2 = b.x;
        const double y2 = b.y;
        if (!(std::min(y1, y2) < y && y <= std::max(y1, y2)) || std::fabs(y1 - y2) <= kFlat) {
            continue;
        }
        const double right = std::max(x1, x2);
        out.push_back(std::fabs(x1 - x2) < kFlat ? right : std::min(right, (y - y1) * (x2 - x1) / (y2 - y1) + x1));
    }
    std::sort(out.begin(), out.end());
}

double CBoxedContour::HeightNearestTo(double x, double y) const
{
    if (mLevel && !mContour.empty()) {
        return mContour.front().z;
    }
    return UPointVec::GetClosestPoint2D(mContour, CPoint(x, y, 0.0)).z;
}
