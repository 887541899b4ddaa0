#include "editor/model/Generators/UPolyFactory.h"

#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Every shape comes at offset (0, 0), angle 0, sub-type polygon, gauge 0, without joints.
void ExpectPlainShape(const CPolyBIG& poly, bool closed, SInt32 thickness)
{
    EXPECT_EQ(poly.GetPolyCloseFlag(), closed);
    EXPECT_EQ(poly.GetLineThickness(), thickness);
    EXPECT_EQ(poly.GetPolySubType(), kPolySubTypePolygon);
    EXPECT_EQ(poly.GetItemXOffset(), 0.0);
    EXPECT_EQ(poly.GetItemYOffset(), 0.0);
    EXPECT_EQ(poly.GetAngle(), 0.0);
    EXPECT_EQ(poly.GetGauge(), 0.0);
    EXPECT_FALSE(poly.IsJointAllowed(0));
    EXPECT_FALSE(poly.IsJointAllowed(1));
}
} // namespace

TEST(UPolyFactory, StraightShapes)
{
    auto rect = UPolyFactory::Rect(10, 5, 2);
    ExpectPlainShape(*rect, true, 2);
    EXPECT_EQ(rect->GetPoints(), (std::vector<CPoint>{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}));

    auto line = UPolyFactory::Line(50, 1);
    ExpectPlainShape(*line, false, 1);
    EXPECT_EQ(line->GetPoints(), (std::vector<CPoint>{{0, 0, 0}, {50, 0, 0}}));
}

TEST(UPolyFactory, BezierCurveRunsFromTheLastControlPointBack)
{
    auto segment = UPolyFactory::BezierCurve({{0, 0, 0}, {12, 24, 0}}, 3);
    ExpectPlainShape(*segment, false, 3);
    std::vector<CPoint> expected;
    for (int i = 12; i >= 0; --i) {
        expected.emplace_back(i, 2 * i, 0);
    }
    ExpectPointsNear(segment->GetPoints(), expected, 1e-9);

    // Quadratic: its middle (t = 0.5) is a quarter of each end and half the control point.
    auto quadratic = UPolyFactory::BezierCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1);
    ASSERT_EQ(quadratic->GetNumberOfPoints(), 13);
    ExpectPointsNear({*quadratic->GetPoint(0), *quadratic->GetPoint(6), *quadratic->GetPoint(12)},
                     {{10, 10, 0}, {7.5, 2.5, 0}, {0, 0, 0}}, 1e-9);
}

TEST(UPolyFactory, RoundedRectRunsRoundItsFourCorners)
{
    auto rounded = UPolyFactory::RoundedRect(40, 20, 5, 4);
    ExpectPlainShape(*rounded, true, 4);
    ASSERT_EQ(rounded->GetNumberOfPoints(), 52);
    // Each corner from its first control point to its last.
    const std::vector<CPoint> ends = {{35, 0, 0}, {40, 5, 0}, {40, 15, 0}, {35, 20, 0},
                                      {5, 20, 0}, {0, 15, 0}, {0, 5, 0},   {5, 0, 0}};
    std::vector<CPoint> actual;
    for (int corner = 0; corner < 4; ++corner) {
        actual.push_back(*rounded->GetPoint(corner * 13));
        actual.push_back(*rounded->GetPoint(corner * 13 + 12));
    }
    ExpectPointsNear(actual, ends, 1e-9);

    // Without a radius the 13 points of a corner all lie on it.
    auto square = UPolyFactory::RoundedRect(10, 5, 0, 1);
    ASSERT_EQ(square->GetNumberOfPoints(), 52);
    const CPoint corners[] = {{10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}};
    for (int i = 0; i < 52; ++i) {
        EXPECT_NEAR(square->GetPoint(i)->x, corners[i / 13].x, 1e-12) << i;
        EXPECT_NEAR(square->GetPoint(i)->y, corners[i / 13].y, 1e-12) << i;
    }

    // A radius over half a side is taken as half of it: the outline stays inside the box
    // and never crosses itself (an SVG rect's rx does the same).
    auto wide = UPolyFactory::RoundedRect(40, 20, 15, 1);
    auto half = UPolyFactory::RoundedRect(40, 20, 10, 1);
    ASSERT_EQ(wide->GetNumberOfPoints(), half->GetNumberOfPoints());
    ExpectPointsNear(wide->GetPoints(), half->GetPoints(), 1e-12);
}

TEST(UPolyFactory, CurvedLineStepsThroughTheSweepAndEndsOnIt)
{
    const double r = 100;
    auto at = [r](double degrees) {
        const double a = degrees * M_PI / 180.0;
        return CPoint(r * std::sin(a), r * (1 - std::cos(a)), 0);
    };
    auto arc = UPolyFactory::CurvedLine(r, 90, 30, 2);
    ExpectPlainShape(*arc, false, 2);
    ExpectPointsNear(arc->GetPoints(), {at(0), at(30), at(60), {100, 100, 0}}, 1e-9);

    // A step that does not divide the sweep still ends exactly at it.
    ExpectPointsNear(UPolyFactory::CurvedLine(r, 50, 20, 1)->GetPoints(), {at(0), at(20), at(40), at(50)}, 1e-9);

    for (double sweep : {0.0, -45.0}) {
        ExpectPointsNear(UPolyFactory::CurvedLine(r, sweep, 30, 1)->GetPoints(), {at(sweep)}, 1e-9);
    }
}
