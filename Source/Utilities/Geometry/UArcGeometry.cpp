#include "Source/Utilities/Geometry/UArcGeometry.h"

#include <cmath>
#include <numbers>

namespace
{
// A piece is fine enough when its remaining bulge is at most this (a sagitta of 0.125).
constexpr double kFlatBulge = 0.5;
// Enough halvings for any real radius and zoom (2^14 pieces); an absurd radius from a
// damaged block stops here instead of subdividing without end.
constexpr int kMaxDepth = 14;
} // namespace

CPoint UArcGeometry::ArcPoint(const CPoint& centre, double radius, double angle)
{
    CPoint p(centre.x, centre.y - radius, 0.0);
    p.Rotate(centre, angle);
    return p;
}

void UArcGeometry::CreateCurvedLine(const CPoint& centre, double radius, double startAngle, double sweep,
                                    std::vector<CPoint>& out)
{
    out.clear();
    const CPoint p1 = ArcPoint(centre, radius, startAngle);
    if (!(radius >= 0.001)) {
        out.push_back(p1);
        return;
    }
    const CPoint p2 = ArcPoint(centre, radius, startAngle + sweep);
    const double sagitta = radius - radius * std::cos(sweep * std::numbers::pi / 360.0);
    out.push_back(p1);
    DrawArc(p1, p2, -4.0 * sagitta, 0, out);
    out.push_back(p2);
}

void UArcGeometry::DrawArc(const CPoint& a, const CPoint& b, double bulge, std::vector<CPoint>& out)
{
    DrawArc(a, b, bulge, 0, out);
}

void UArcGeometry::DrawArc(const CPoint& a, const CPoint& b, double bulge, int depth, std::vector<CPoint>& out)
{
    if (!(std::fabs(bulge) > kFlatBulge) || depth >= kMaxDepth) {
        out.push_back(b);
        return;
    }
    const CPoint m((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, 0.0);
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    const double q = bulge / 4.0;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0) {
        dx = dx * q / length;
        dy = dy * q / length;
    }
    const CPoint c(m.x - dy, m.y + dx, 0.0);
    DrawArc(a, c, q, depth + 1, out);
    DrawArc(c, b, q, depth + 1, out);
}
