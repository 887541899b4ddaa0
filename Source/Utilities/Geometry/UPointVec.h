#pragma once

#include "foundation/CPoint/CPoint.h"

#include <vector>

class CRect;

// Operations on vectors of points that the components and the grade code share.
class UPointVec
{
public:
    // The point nearest to p in the x-y plane; the earlier one on equal distances;
    // (0, 0, 0) for an empty vector.
    static CPoint GetClosestPoint2D(const std::vector<CPoint>& v, const CPoint& p);
    static void MovePointVec(std::vector<CPoint>& v, double dx, double dy, double dz);
    static void MovePointVec(std::vector<CPoint>& v, const CPoint& d);
    // Turns every point about Z around (centre x, centre y); nothing for |angle| < 0.0001.
    static void RotatePointVecZ(std::vector<CPoint>& v, double angle, const CPoint& centre);
    // Turns every point about Y around (centre x, centre z); nothing for |angle| < 0.0001.
    static void RotatePointVecY(std::vector<CPoint>& v, double angle, const CPoint& centre);
    // The smallest and largest x and y; an empty vector leaves the inverted start box
    // (smallest at the largest double, largest at the lowest).
    static void GetBoundingBox(const std::vector<CPoint>& v, CRect& out);
    // Scales x and y of every point by factor about the centre of the vector's bounding
    // box; z stays.
    static void ScalePointVec(std::vector<CPoint>& v, double factor);
    // Whether a control polygon turns by less than 90.25 degrees at every inner point: the
    // directions from the point to its two neighbours (x-y plane) lie more than 89.75
    // degrees apart. True for fewer than 3 points.
    static bool HasNoSharpBends(const std::vector<CPoint>& v);
};
