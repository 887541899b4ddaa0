#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"

#include <memory>
#include <vector>

// Polygon components of common shapes for the piece generators and the SVG import. Each
// is built at offset (0, 0) with angle 0 and sub-type polygon; the caller places it and
// appends it to an element. Millimetres, x to the right and y up, angles counter-clockwise.
class UPolyFactory
{
public:
    // The curve of the 1 to 5 control points at 13 evenly spaced parameters, from the last
    // control point back to the first; open.
    static std::unique_ptr<CPolyBIG> BezierCurve(const std::vector<CPoint>& controlPoints, SInt32 lineThickness);
    // (0, 0), (width, 0), (width, height), (0, height); closed.
    static std::unique_ptr<CPolyBIG> Rect(double width, double height, SInt32 lineThickness);
    // Four quadratic corner curves of 13 points each (52 points), counter-clockwise from
    // (width - radius, 0); closed. A radius over half the width or height is taken as half.
    static std::unique_ptr<CPolyBIG> RoundedRect(double width, double height, double radius, SInt32 lineThickness);
    // (0, 0), (length, 0); open.
    static std::unique_ptr<CPolyBIG> Line(double length, SInt32 lineThickness);
    // The arc from the origin about (0, radius): a point every angle step below the sweep
    // angle, then the point at the sweep angle; open. The step must be greater than 0.
    static std::unique_ptr<CPolyBIG> CurvedLine(double radius, double sweepAngle, double angleStep,
                                                SInt32 lineThickness);

    // Points of one Bezier curve.
    static constexpr int kCurvePoints = 13;
};
