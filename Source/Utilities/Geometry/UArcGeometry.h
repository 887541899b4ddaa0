#pragma once

#include "foundation/CPoint/CPoint.h"

#include <vector>

// Circular arcs as polylines. An arc is given by its centre, radius, start angle and sweep
// (degrees); its start point lies at distance radius straight above the centre, turned about
// the centre by the start angle (90 degrees turn it to the right of the centre).
class UArcGeometry
{
public:
    // The point of the circle at the angle.
    static CPoint ArcPoint(const CPoint& centre, double radius, double angle);
    // Replaces out by the arc's polyline, from the start point to the end point; a radius
    // below 0.001 (or not a number) gives the start point alone.
    static void CreateCurvedLine(const CPoint& centre, double radius, double startAngle, double sweep,
                                 std::vector<CPoint>& out);
    // The recursive step: appends the points from A (exclusive) to B (inclusive) of the arc
    // through A and B that bulges by bulge / 4 from the chord's midpoint.
    static void DrawArc(const CPoint& a, const CPoint& b, double bulge, std::vector<CPoint>& out);

private:
    static void DrawArc(const CPoint& a, const CPoint& b, double bulge, int depth, std::vector<CPoint>& out);
};
