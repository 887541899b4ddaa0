/*
 * Checks the geometry helpers against small inputs whose results can be worked out by hand: box
 * accumulation, arc flattening, point-vector transforms, Bezier evaluation and slope conversion.
 * The tests share no state; each passes points in and reads a return value or an out parameter.
 * Where hand results run out, one routine is measured against another: the one-row Bezier
 * evaluation against CalculateCurvePoint, and the curvature against differences of that function's
 * points. A change to CalculateCurvePoint can therefore fail all the Bezier tests at once.
 */
#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "Source/Utilities/Geometry/UArcGeometry.h"
#include "Source/Utilities/Geometry/UBezier.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/CRect/CRect.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(CCalcBoundingBox, StartsInvertedAndGrowsWithPoints)
{
    DRect box;
    // The calculator writes straight into the caller's box, first in its constructor and then on
    // each update, so box has to outlive calc.
    CCalcBoundingBox calc(box);
    EXPECT_EQ(box.top, std::numeric_limits<double>::max());
    EXPECT_EQ(box.left, std::numeric_limits<double>::max());
    // lowest(), not min(): min() is the smallest positive double, and a box around negative points
    // would never bring its right edge down to -5.
    EXPECT_EQ(box.bottom, std::numeric_limits<double>::lowest());
    EXPECT_EQ(box.right, std::numeric_limits<double>::lowest());
    calc.Update(CPoint(-5.0, -7.0, 99.0));
    EXPECT_EQ(box.top, -7.0);
    EXPECT_EQ(box.bottom, -7.0);
    EXPECT_EQ(box.left, -5.0);
    EXPECT_EQ(box.right, -5.0);
}

TEST(CCalcBoundingBox, ArcBoxes)
{
    struct Case
    {
        const char* name;
        double start;
        double sweep;
        DRect box; // top, left, bottom, right
    };
    // Angles run clockwise from the top with y growing downwards, so angle a lies at (r sin a, -r
    // cos a). Start 90 with sweep 180 goes from (10, 0) through (0, 10) to (-10, 0), which gives
    // top 0, left -10, bottom 10, right 10. The box must take in the axis extremes the arc
    // crosses, not just its two ends.
    const Case cases[] = {
        {"quarter from the top to the right", 0.0, 90.0, {-10.0, 0.0, 0.0, 10.0}},
        {"sweep 0: its single point", 90.0, 0.0, {0.0, 10.0, 0.0, 10.0}},
        {"half through the bottom", 90.0, 180.0, {0.0, -10.0, 10.0, 10.0}},
        {"three quarters across the top", 180.0, 270.0, {-10.0, -10.0, 10.0, 10.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRect box;
        CCalcBoundingBox calc(box);
        calc.Update(CPoint(1000.0, 1000.0, 0.0)); // not kept: the arc sets the box
        calc.CurveBoundingBox(CPoint(0.0, 0.0, 0.0), c.start, c.sweep, 10.0);
        EXPECT_NEAR(box.top, c.box.top, 1e-9);
        EXPECT_NEAR(box.left, c.box.left, 1e-9);
        EXPECT_NEAR(box.bottom, c.box.bottom, 1e-9);
        EXPECT_NEAR(box.right, c.box.right, 1e-9);
    }
}

TEST(UArcGeometry, CurvedLines)
{
    std::vector<CPoint> out{{1, 1, 1}};
    UArcGeometry::CreateCurvedLine({0, 0, 0}, 0.0005, 0.0, 90.0, out);
    // One point, not two: the stale (1, 1, 1) is dropped, and so tiny a radius yields just the
    // start of the arc.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].y, -0.0005, 1e-12);

    // A sagitta small enough: the start point and the end point twice.
    UArcGeometry::CreateCurvedLine({0, 0, 0}, 1.0, 0.0, 10.0, out);
    ASSERT_EQ(out.size(), 3u);
    // Neighbouring points may coincide, so code that takes a direction from the last pair has to
    // cope with a zero length. Here the sagitta is 1 - cos 5°, about 0.004.
    EXPECT_EQ(out[1], out[2]);

    // Finer pieces for a larger arc, in order from the start to the end. Halving the bulge
    // by four each step follows the circle closely for track arcs, within 0.3 % even for a
    // quarter circle.
    UArcGeometry::CreateCurvedLine({0, 0, 0}, 1000.0, 0.0, 90.0, out);
    ASSERT_GT(out.size(), 10u);
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Quartering the bulge puts the points of the second halving inside the circle by about 2
        // sin⁴(sweep / 8) of the radius. For 90 degrees at radius 1000 that is 2.9, just under the
        // 3.0 allowed; for the 15 degrees below it is about 0.002.
        EXPECT_NEAR(out[i].CalcDistance2D({0, 0, 0}), 1000.0, 3.0);
        EXPECT_GE(out[i].x, out[i - 1].x);
    }
    EXPECT_NEAR(out.front().y, -1000.0, 1e-9);
    EXPECT_NEAR(out.back().x, 1000.0, 1e-9);
    UArcGeometry::CreateCurvedLine({0, 0, 0}, 1000.0, 0.0, 15.0, out);
    for (const CPoint& p : out) {
        EXPECT_NEAR(p.CalcDistance2D({0, 0, 0}), 1000.0, 0.01);
    }

    // An absurd radius (a damaged block) stays bounded.
    UArcGeometry::CreateCurvedLine({0, 0, 0}, 1e300, 0.0, 90.0, out);
    // A bulge near 1e300, quartered at each step, would take about 500 halvings to become small,
    // doubling the pieces each time. The bound leaves room for 2^14 pieces, their 2^14 + 1 points
    // and one repeated end point.
    EXPECT_LE(out.size(), (1u << 14) + 2u);
}

TEST(UPointVec, ClosestPointsBoxesAndTinyTurns)
{
    const std::vector<CPoint> points{{10, 0, 0}, {0, 10, 0}, {-20, 0, 0}};
    const CPoint closest = UPointVec::GetClosestPoint2D(points, {0, 0, 0});
    EXPECT_EQ(closest, (CPoint{10, 0, 0})); // the first of two at distance 10
    // An empty vector gives the origin, not the point asked about, so a caller can't tell it from
    // a real point at (0, 0, 0).
    EXPECT_EQ(UPointVec::GetClosestPoint2D({}, {5, 5, 5}), (CPoint{0, 0, 0}));

    CRect box;
    UPointVec::GetBoundingBox({{-5, 1, 0}, {-9, -3, 0}}, box);
    EXPECT_EQ(box.GetLeft(), -9.0);
    EXPECT_EQ(box.GetRight(), -5.0);
    // Top is the smaller y. Both x values are negative so that a box wrongly started at 0 would
    // show in its right edge.
    EXPECT_EQ(box.GetTop(), -3.0);
    EXPECT_EQ(box.GetBottom(), 1.0);

    std::vector<CPoint> turned = points;
    UPointVec::RotatePointVecZ(turned, 0.00005, {0, 0, 0});
    // The points must compare equal to the originals, although a real turn by this angle would
    // shift (10, 0) by about 9e-6.
    EXPECT_EQ(turned, points);
    UPointVec::RotatePointVecZ(turned, 90.0, {0, 0, 0});
    // A positive angle about z takes +x to +y, and below, one about y takes +x to +z.
    EXPECT_NEAR(turned[0].y, 10.0, 1e-9);
    std::vector<CPoint> lifted{{10, 0, 0}};
    UPointVec::RotatePointVecY(lifted, 90.0, {0, 0, 0});
    EXPECT_NEAR(lifted[0].z, 10.0, 1e-9);
    UPointVec::MovePointVec(lifted, CPoint(1, 2, 3));
    EXPECT_NEAR(lifted[0].y, 2.0, 1e-9);
}

TEST(UBezier, CurvePointsOfAnyNumberOfControlPoints)
{
    const std::vector<CPoint> three{{0, 0, 5}, {50, 100, 5}, {100, 0, 5}};
    CPoint p;
    UBezier::CalculateCurvePoint(p, three, 0.0);
    EXPECT_EQ(p, (CPoint{0, 0, 0}));
    UBezier::CalculateCurvePoint(p, three, 0.5);
    // The weights at 0.5 are 1/4, 1/2 and 1/4: x = 25 + 25 = 50 and y = 100 / 2 = 50. The control
    // points' z of 5 is dropped.
    EXPECT_EQ(p, (CPoint{50, 50, 0}));
    UBezier::CalculateCurvePoint(p, three, 1.0);
    EXPECT_EQ(p, (CPoint{100, 0, 0}));
    UBezier::CalculateCurvePoint(p, {}, 0.5);
    // p still held (100, 0, 0), so this shows that an empty curve overwrites the result.
    EXPECT_EQ(p, (CPoint{0, 0, 0}));
    // More than five points no longer overrun a fixed table.
    std::vector<CPoint> seven;
    for (int i = 0; i < 7; ++i) {
        seven.emplace_back(10.0 * i, 0.0, 0.0);
    }
    UBezier::CalculateCurvePoint(p, seven, 1.0);
    EXPECT_NEAR(p.x, 60.0, 1e-9);
}

TEST(UPointVec, ScalesAboutTheCentreOfItsBox)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        double factor;
        std::vector<CPoint> expected;
    };
    // In the third case the box spans x 10 to 30 and y 20 to 40, centre (20, 30), so (10, 20) goes
    // to (20 - 5, 30 - 5) = (15, 25). The mean of the points would have been a different centre,
    // with y near 26.7.
    const Case cases[] = {
        {"by 1 nothing moves", {{3, 4, 7}, {-1, 9, 2}}, 1.0, {{3, 4, 7}, {-1, 9, 2}}},
        {"a square about the origin by 2",
         {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
         2.0,
         {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}},
        {"about the box's centre, not the origin, z kept",
         {{10, 20, 5}, {30, 20, 6}, {20, 40, 7}},
         0.5,
         {{15, 25, 5}, {25, 25, 6}, {20, 35, 7}}},
        {"one point stays", {{8, -3, 1}}, 3.0, {{8, -3, 1}}},
        {"none", {}, 2.0, {}},
    };
    for (const Case& c : cases) {
        std::vector<CPoint> scaled = c.points;
        UPointVec::ScalePointVec(scaled, c.factor);
        EXPECT_EQ(scaled, c.expected) << c.name;
    }
}

TEST(UGrades, PerMilleToAngleIsTheInverseOfAngleToPerMille)
{
    // The argument is rise over run, not a count of thousandths: 1.0 is a slope of 45 degrees.
    EXPECT_DOUBLE_EQ(UGrades::PerMilleToAngle(1.0), 45.0);
    EXPECT_DOUBLE_EQ(UGrades::PerMilleToAngle(0.0), 0.0);
    EXPECT_DOUBLE_EQ(UGrades::PerMilleToAngle(-1.0), -45.0);
    // The round trip holds only between -90 and 90 degrees; the tangent of 120, for example, would
    // come back as -60.
    for (double angle : {-30.0, 0.5, 2.0, 60.0}) {
        EXPECT_NEAR(UGrades::PerMilleToAngle(UGrades::AngleToPerMille(angle)), angle, 1e-12) << angle;
    }
}

TEST(UBezier, TheOneRowEvaluationGivesTheCurvePoints)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
    };
    const Case cases[] = {
        {"one point", {{7, -3, 9}}},
        {"a line", {{0, 0, 0}, {100, 50, 0}}},
        {"three", {{0, 0, 5}, {50, 100, 5}, {100, 0, 5}}},
        {"four", {{0, 0, 0}, {30, 90, 0}, {70, -40, 0}, {100, 10, 0}}},
        {"five", {{0, 0, 0}, {10, 50, 0}, {40, 60, 0}, {80, -20, 0}, {100, 0, 0}}},
        {"seven", {{0, 0, 0}, {10, 5, 0}, {20, -5, 0}, {30, 5, 0}, {40, -5, 0}, {50, 5, 0}, {60, 0, 0}}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        for (double t : {0.0, 0.25, 0.5, 0.8, 1.0}) {
            CPoint expected;
            // Starts away from the origin so that a call which leaves its result untouched fails,
            // also for the empty curve.
            CPoint actual(1, 2, 3);
            UBezier::CalculateCurvePoint(expected, c.points, t);
            UBezier::CalculateCurvePointOpt(actual, c.points, t);
            ExpectPointNear(actual, expected, 1e-9, std::string(c.name) + " at " + std::to_string(t));
            EXPECT_EQ(actual.z, 0.0) << c.name;
        }
    }
    CPoint p;
    UBezier::CalculateCurvePointOpt(p, {{7, -3, 9}}, 0.6);
    EXPECT_EQ(p, (CPoint{7, -3, 0}));
    UBezier::CalculateCurvePointOpt(p, {{0, 0, 0}, {100, 50, 0}}, 0.3);
    ExpectPointNear(p, {30, 15, 0}, 1e-12, "linear interpolation");
}

TEST(UBezier, CurvatureIsSignedAndZeroOnStraightCurves)
{
    // The curvature of the curve itself, from its points close around t.
    auto numeric = [](const std::vector<CPoint>& points, double t) {
        // A larger h would blur the derivatives, while a much smaller one would drown the second
        // difference in rounding, as it is divided by h * h.
        const double h = 1e-4;
        CPoint a;
        CPoint b;
        CPoint m;
        UBezier::CalculateCurvePoint(a, points, t - h);
        UBezier::CalculateCurvePoint(m, points, t);
        UBezier::CalculateCurvePoint(b, points, t + h);
        const double dx = (b.x - a.x) / (2 * h);
        const double dy = (b.y - a.y) / (2 * h);
        const double ddx = (b.x - 2 * m.x + a.x) / (h * h);
        const double ddy = (b.y - 2 * m.y + a.y) / (h * h);
        // Cross product of the first and second derivatives over the cube of the speed; the power
        // is 1.5 because the base is the squared speed.
        return (dx * ddy - dy * ddx) / std::pow(dx * dx + dy * dy, 1.5);
    };
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        int sign; // with y up: 1 left, -1 right, 0 straight
    };
    const Case cases[] = {
        {"turning left", {{0, 0, 0}, {100, 0, 0}, {200, 50, 0}, {200, 150, 0}}, 1},
        {"turning right", {{0, 0, 0}, {100, 0, 0}, {200, -50, 0}, {200, -150, 0}}, -1},
        {"on one line", {{0, 0, 0}, {10, 20, 0}, {25, 50, 0}, {40, 80, 0}}, 0},
        {"a fifth point is not used", {{0, 0, 0}, {100, 0, 0}, {200, 50, 0}, {200, 150, 0}, {-900, 900, 0}}, 1},
    };
    for (const Case& c : cases) {
        for (double t : {0.1, 0.5, 0.9}) {
            const double curvature = UBezier::GetCurvature(c.points, t);
            // Each case needs at least four points, or this range would run past the end of the
            // vector.
            const std::vector<CPoint> cubic(c.points.begin(), c.points.begin() + 4);
            EXPECT_NEAR(curvature, numeric(cubic, t), 1e-5) << c.name << " at " << t;
            if (c.sign == 0) {
                // The points lie on y = 2x, so both derivatives are parallel and their cross
                // product vanishes.
                EXPECT_NEAR(curvature, 0.0, 1e-15) << c.name;
            } else {
                EXPECT_EQ(curvature > 0 ? 1 : -1, c.sign) << c.name << " at " << t;
            }
        }
    }
    // Without a cubic, or where the curve stands still, there is no turn (and no NaN).
    EXPECT_EQ(UBezier::GetCurvature({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 0.5), 0.0);
    // The speed is 0 here, and a plain division would give 0 / 0. A NaN would fail this check, as
    // it equals nothing.
    EXPECT_EQ(UBezier::GetCurvature({{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}}, 0.5), 0.0);
}
