/*
 * Clips a list of points against an integer window in up to four passes, one per edge, each
 * reading one list and writing another before the two are swapped. ClipPolygon sets the window,
 * scans for edges that points lie beyond, runs ClipAgainst for those and then closes closed
 * figures. ClipAgainst relies on IsInside and Intersection, which read the window members, so the
 * window must be set first.
 */
#include "Source/Utilities/Drawing/CPolygonClipper.h"

#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/CRect.h"

#include <cmath>
#include <limits>

namespace
{
// Truncated towards zero; values beyond 32 bits (or NaN) are held at the edge of the range
// so the conversion is always defined.
std::int32_t TruncateEdge(double value)
{
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // NaN compares false with both limits and would reach the cast, so it is caught first.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= kMin) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= kMax) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// Closed figures end where they start, within this much.
constexpr double kClosingTolerance = 0.01;
} // namespace

bool CPolygonClipper::IsInside(const CPoint& p, EEdge edge) const
{
    switch (edge) {
    case EEdge::Left:
        return p.x >= mLeft;
    case EEdge::Right:
        return p.x <= mRight;
    case EEdge::Top:
        return p.y >= mTop;
    case EEdge::Bottom:
        return p.y <= mBottom;
    }
    return true;
}

// Called only when one of p and c passes IsInside and the other fails, so the divisor is not zero.
// With the left edge at 0, (-10, 0) to (10, 20) gives y = 0 + 20 / 20 * 10 = 10.
CPoint CPolygonClipper::Intersection(const CPoint& p, const CPoint& c, EEdge edge) const
{
    if (edge == EEdge::Left || edge == EEdge::Right) {
        const double e = edge == EEdge::Left ? mLeft : mRight;
        return CPoint(e, p.y + (c.y - p.y) / (c.x - p.x) * (e - p.x), 0.0);
    }
    const double e = edge == EEdge::Top ? mTop : mBottom;
    return CPoint(p.x + (c.x - p.x) / (c.y - p.y) * (e - p.y), e, 0.0);
}

void CPolygonClipper::ClipAgainst(const std::vector<CPoint>& in, std::vector<CPoint>& out, EEdge edge,
                                  bool closed) const
{
    out.clear();
    std::size_t first = 0;
    if (!closed) {
        // An open line has no segment ending at its first point, so that point is tested alone.
        // ClipPolygon passes at least two points, so in[0] exists.
        if (IsInside(in[0], edge)) {
            out.push_back(in[0]);
        }
        first = 1;
    }
    for (std::size_t i = first; i < in.size(); ++i) {
        const CPoint& current = in[i];
        // In a closed figure the last point precedes the first; if the two are equal, that segment
        // cuts nothing.
        const CPoint& previous = i == 0 ? in.back() : in[i - 1];
        const bool previousInside = IsInside(previous, edge);
        if (IsInside(current, edge)) {
            if (!previousInside) {
                out.push_back(Intersection(previous, current, edge));
            }
            out.push_back(current);
        } else if (previousInside) {
            out.push_back(Intersection(previous, current, edge));
        }
    }
}

void CPolygonClipper::SetWindow(const CRect& clip)
{
    mLeft = TruncateEdge(clip.GetLeft());
    mRight = TruncateEdge(clip.GetRight());
    mTop = TruncateEdge(clip.GetTop());
    mBottom = TruncateEdge(clip.GetBottom());
}

bool CPolygonClipper::NeedsClosing(const CPoint& first, const CPoint& last)
{
    return std::fabs(last.x - first.x) >= kClosingTolerance || std::fabs(last.y - first.y) >= kClosingTolerance;
}

void CPolygonClipper::ClipPolygon(std::vector<CPoint>& points, const CRect& clip, bool closed)
{
    // Set before the early return, so Keeps matches clip even when the list is too short to cut.
    SetWindow(clip);

    if (points.size() < 2) {
        return;
    }

    bool beyondLeft = false;
    bool beyondRight = false;
    bool beyondTop = false;
    bool beyondBottom = false;
    for (const CPoint& p : points) {
        if (p.x < mLeft) {
            beyondLeft = true;
        } else if (p.x > mRight) {
            beyondRight = true;
        }
        if (p.y < mTop) {
            beyondTop = true;
        } else if (p.y > mBottom) {
            beyondBottom = true;
        }
    }

    // Most polylines lie wholly inside: they are neither copied nor cut.
    if (beyondLeft || beyondRight || beyondTop || beyondBottom) {
        std::vector<CPoint> current = points;
        std::vector<CPoint> next;
        const std::pair<EEdge, bool> passes[] = {{EEdge::Left, beyondLeft},
                                                 {EEdge::Right, beyondRight},
                                                 {EEdge::Top, beyondTop},
                                                 {EEdge::Bottom, beyondBottom}};
        // The flags from the original points still hold after a cut, because a cut point lies
        // between two old ones.
        for (const auto& [edge, needed] : passes) {
            if (needed && current.size() > 1) {
                ClipAgainst(current, next, edge, closed);
                current.swap(next);
            }
        }
        points.swap(current);
    }

    // Tested after the cuts, since they may have replaced either end or removed every point.
    if (closed && !points.empty()) {
        const CPoint front = points.front();
        if (NeedsClosing(front, points.back())) {
            points.push_back(front);
        }
    }
}
