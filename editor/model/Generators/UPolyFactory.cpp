#include "editor/model/Generators/UPolyFactory.h"

#include "Source/Utilities/Geometry/UBezier.h"
#include "foundation/CErr/CErr.h"

#include <algorithm>

namespace
{
std::unique_ptr<CPolyBIG> Specified(const std::vector<CPoint>& points, SInt32 lineThickness, bool closed)
{
    auto poly = std::make_unique<CPolyBIG>();
    poly->SpecifyPolyGeometry(0.0, 0.0, points, 0.0, lineThickness, kPolySubTypePolygon);
    poly->SetPolyCloseFlag(closed);
    return poly;
}
} // namespace

std::unique_ptr<CPolyBIG> UPolyFactory::BezierCurve(const std::vector<CPoint>& controlPoints, SInt32 lineThickness)
{
    std::vector<CPoint> points;
    points.reserve(kCurvePoints);
    for (int i = kCurvePoints - 1; i >= 0; --i) {
        CPoint p;
        UBezier::CalculateCurvePoint(p, controlPoints, double(i) / double(kCurvePoints - 1));
        points.push_back(p);
    }
    return Specified(points, lineThickness, false);
}

std::unique_ptr<CPolyBIG> UPolyFactory::Rect(double width, double height, SInt32 lineThickness)
{
    return Specified({{0.0, 0.0, 0.0}, {width, 0.0, 0.0}, {width, height, 0.0}, {0.0, height, 0.0}}, lineThickness,
                     true);
}

std::unique_ptr<CPolyBIG> UPolyFactory::RoundedRect(double width, double height, double radius, SInt32 lineThickness)
{
    // Without points yet; like every shape, it has no joints (a default polygon would
    // offer two at its origin to snap to).
    std::unique_ptr<CPolyBIG> poly = Specified({}, lineThickness, true);
    const double w = width;
    const double h = height;
    // A larger radius would make the corners overlap and the outline cross itself; SVG
    // takes a corner radius the same way.
    const double half = std::min(w, h) / 2.0;
    const double r = radius > half && half >= 0.0 ? half : radius;
    const std::vector<CPoint> corners[] = {
        {{w - r, 0.0, 0.0}, {w, 0.0, 0.0}, {w, r, 0.0}},
        {{w, h - r, 0.0}, {w, h, 0.0}, {w - r, h, 0.0}},
        {{r, h, 0.0}, {0.0, h, 0.0}, {0.0, h - r, 0.0}},
        {{0.0, r, 0.0}, {0.0, 0.0, 0.0}, {r, 0.0, 0.0}},
    };
    // Each curve runs from its last control point back; merging reverses it again.
    for (const std::vector<CPoint>& corner : corners) {
        poly->Merge(BezierCurve(corner, lineThickness).get());
    }
    return poly;
}

std::unique_ptr<CPolyBIG> UPolyFactory::Line(double length, SInt32 lineThickness)
{
    return Specified({{0.0, 0.0, 0.0}, {length, 0.0, 0.0}}, lineThickness, false);
}

std::unique_ptr<CPolyBIG> UPolyFactory::CurvedLine(double radius, double sweepAngle, double angleStep,
                                                   SInt32 lineThickness)
{
    auto pointAt = [radius](double angle) {
        CPoint p(0.0, 0.0, 0.0);
        p.Rotate(0.0, radius, angle);
        return p;
    };
    std::vector<CPoint> points;
    if (angleStep > 0.0) {
        // Counted, not summed, so that no rounding adds or loses a point.
        for (int i = 0; double(i) * angleStep < sweepAngle; ++i) {
            points.push_back(pointAt(double(i) * angleStep));
        }
    } else {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "The angle step must be greater than 0.");
    }
    points.push_back(pointAt(sweepAngle));
    return Specified(points, lineThickness, false);
}
