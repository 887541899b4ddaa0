#pragma once

#include <cstdint>
#include <vector>

class CPoint;
class CRect;

// Cuts a polygon or an open polyline against a rectangle edge by edge (Sutherland-Hodgman)
// with an integer window. Only the passes whose edge some point lies beyond are run, so a
// figure wholly inside costs one scan.
class CPolygonClipper
{
public:
    CPolygonClipper() = default;

    // Replaces the points by the clipped figure. The window is the rect with each edge
    // truncated towards zero. A closed figure is returned closed (its first point repeated).
    void ClipPolygon(std::vector<CPoint>& points, const CRect& clip, bool closed);

    // The window of clip, for testing points before clipping (ClipPolygon sets it too).
    void SetWindow(const CRect& clip);
    // Whether ClipPolygon with the window set leaves the point as it is. NaN is kept.
    bool Keeps(double x, double y) const { return !(x < mLeft) && !(x > mRight) && !(y < mTop) && !(y > mBottom); }
    // Whether ClipPolygon repeats the first point of a closed figure ending at last.
    static bool NeedsClosing(const CPoint& first, const CPoint& last);

private:
    enum class EEdge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    bool IsInside(const CPoint& p, EEdge edge) const;
    CPoint Intersection(const CPoint& previous, const CPoint& current, EEdge edge) const;
    void ClipAgainst(const std::vector<CPoint>& in, std::vector<CPoint>& out, EEdge edge, bool closed) const;

    std::int32_t mLeft = 0;
    std::int32_t mRight = 0;
    std::int32_t mTop = 0;
    std::int32_t mBottom = 0;
};
