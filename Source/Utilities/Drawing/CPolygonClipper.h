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
