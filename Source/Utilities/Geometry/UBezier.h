#pragma once

#include "foundation/CPoint/CPoint.h"

#include <vector>

// Bezier curves of a few control points (a flexible track has 3 or 4, at most 5).
class UBezier
{
public:
    // The curve point at t (de Casteljau over x and y; z is 0): t = 0 gives the first control
    // point, t = 1 the last. No control points give (0, 0, 0).
    static void CalculateCurvePoint(CPoint& out, const std::vector<CPoint>& controlPoints, double t);
    // The same point worked out on one row of points that shrinks level by level.
    static void CalculateCurvePointOpt(CPoint& out, const std::vector<CPoint>& controlPoints, double t);
    // The signed curvature (1/mm) at t of the cubic curve of the first four control points:
    // positive for a turn to the left when y points up. 0 with fewer than four points, and
    // where the curve stands still (no direction at t).
    static double GetCurvature(const std::vector<CPoint>& controlPoints, double t);
};
