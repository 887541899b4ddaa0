/*
 * Searches, moves, turns, scales and checks vectors of points, changing them in place where they
 * change at all. ScalePointVec relies on GetBoundingBox for its fixed centre; the other operations
 * work point by point or on neighbouring points.
 */
#include "Source/Utilities/Geometry/UPointVec.h"

#include "foundation/CRect/CRect.h"
#include "foundation/VKUNum/VKUNum.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kMinRotation = 0.0001;
// The smallest angle between the legs at an inner point of a control polygon, in degrees.
constexpr double kMinLegAngle = 89.75;
} // namespace

CPoint UPointVec::GetClosestPoint2D(const std::vector<CPoint>& v, const CPoint& p)
{
    CPoint closest;
    double best = std::numeric_limits<double>::max();
    bool found = false;
    for (const CPoint& q : v) {
        const double d = q.CalcDistance2D(p);
        // The found flag lets the first point in whatever its distance; the strict comparison
        // keeps the earlier point on a tie.
        if (!found || d < best) {
            best = d;
            closest = q;
            found = true;
        }
    }
    return closest;
}

void UPointVec::MovePointVec(std::vector<CPoint>& v, double dx, double dy, double dz)
{
    for (CPoint& q : v) {
        q.MoveBy(dx, dy, dz);
    }
}

void UPointVec::MovePointVec(std::vector<CPoint>& v, const CPoint& d)
{
    // The components go on by value, so d may itself be a point of v.
    MovePointVec(v, d.x, d.y, d.z);
}

void UPointVec::RotatePointVecZ(std::vector<CPoint>& v, double angle, const CPoint& centre)
{
    // Written as a negated comparison so that an angle that is not a number also leaves the points
    // alone.
    if (!(std::fabs(angle) >= kMinRotation)) {
        return;
    }
    for (CPoint& q : v) {
        q.RotateZ(centre.x, centre.y, angle);
    }
}

void UPointVec::RotatePointVecY(std::vector<CPoint>& v, double angle, const CPoint& centre)
{
    if (!(std::fabs(angle) >= kMinRotation)) {
        return;
    }
    for (CPoint& q : v) {
        q.RotateY(centre.x, centre.z, angle);
    }
}

void UPointVec::GetBoundingBox(const std::vector<CPoint>& v, CRect& out)
{
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    // lowest() is needed here, since min() is the smallest positive double and would be wrong for
    // negative coordinates.
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();
    for (const CPoint& q : v) {
        minX = std::min(minX, q.x);
        minY = std::min(minY, q.y);
        maxX = std::max(maxX, q.x);
        maxY = std::max(maxY, q.y);
    }
    out.SetPos(minX, minY);
    out.SetRight(maxX);
    out.SetBottom(maxY);
}

void UPointVec::ScalePointVec(std::vector<CPoint>& v, double factor)
{
    if (v.empty()) {
        return; // no box, no centre
    }
    CRect box;
    GetBoundingBox(v, box);
    // The centre is fixed before any point moves. With x from 0 to 10 and factor 2 it is 5, and
    // the ends go to -5 and 15.
    CPoint centre;
    box.GetCenter(centre);
    for (CPoint& q : v) {
        q.x = (q.x - centre.x) * factor + centre.x;
        q.y = (q.y - centre.y) * factor + centre.y;
    }
}

bool UPointVec::HasNoSharpBends(const std::vector<CPoint>& v)
{
    // Adding 1 to i, not subtracting from size(), avoids unsigned wraparound on an empty vector.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        const CPoint& m = v[i];
        // A straight run gives 180 degrees and passes, a right angle gives 90 and just passes, and
        // a leg doubling back gives 0 and fails. Normalizing keeps directions on both sides of the
        // zero direction comparable: a difference of 340 becomes -20.
        const double between = VKUNum::NormalizeAnglePlusMinus180(m.CalcAngle(v[i - 1]) - m.CalcAngle(v[i + 1]));
        if (!(std::fabs(between) > kMinLegAngle)) {
            return false;
        }
    }
    return true;
}
