#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "Source/Utilities/Geometry/UArcGeometry.h"
#include "Source/Utilities/Geometry/UBezier.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/CRect/CRect.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <limits>

TEST(CCalcBoundingBox, StartsInvertedAndGrowsWithPoints)
{
    DRect box;
    CCalcBoundingBox calc(box);
    EXPECT_EQ(box.top, std::numeric_limits<double>::max());
    EXPECT_EQ(box.left, std::numeric_limits<double>::max());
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
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].y, -0.0005, 1e-12);

    // A sagitta small enough: the start point and the end point twice.
    UArcGeometry::CreateCurvedLine({0, 0, 0}, 1.0, 0.0, 10.0, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], out[2]);

    // Finer pieces for a larger arc, in order from the start to the end. Halving the bulge
    // by four each step follows the circle closely for track arcs, within 0.3 % even for a
    // quarter circle.
    UArcGeometry::CreateCurvedLine({0, 0, 0}, 1000.0, 0.0, 90.0, out);
    ASSERT_GT(out.size(), 10u);
    for (std::size_t i = 1; i < out.size(); ++i) {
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
    EXPECT_LE(out.size(), (1u << 14) + 2u);
}

TEST(UPointVec, ClosestPointsBoxesAndTinyTurns)
{
    const std::vector<CPoint> points{{10, 0, 0}, {0, 10, 0}, {-20, 0, 0}};
    const CPoint closest = UPointVec::GetClosestPoint2D(points, {0, 0, 0});
    EXPECT_EQ(closest, (CPoint{10, 0, 0})); // the first of two at distance 10
    EXPECT_EQ(UPointVec::GetClosestPoint2D({}, {5, 5, 5}), (CPoint{0, 0, 0}));

    CRect box;
    UPointVec::GetBoundingBox({{-5, 1, 0}, {-9, -3, 0}}, box);
    EXPECT_EQ(box.GetLeft(), -9.0);
    EXPECT_EQ(box.GetRight(), -5.0);
    EXPECT_EQ(box.GetTop(), -3.0);
    EXPECT_EQ(box.GetBottom(), 1.0);

    std::vector<CPoint> turned = points;
    UPointVec::RotatePointVecZ(turned, 0.00005, {0, 0, 0});
    EXPECT_EQ(turned, points);
    UPointVec::RotatePointVecZ(turned, 90.0, {0, 0, 0});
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
    EXPECT_EQ(p, (CPoint{50, 50, 0}));
    UBezier::CalculateCurvePoint(p, three, 1.0);
    EXPECT_EQ(p, (CPoint{100, 0, 0}));
    UBezier::CalculateCurvePoint(p, {}, 0.5);
    EXPECT_EQ(p, (CPoint{0, 0, 0}));
    // More than five points no longer overrun a fixed table.
    std::vector<CPoint> seven;
    for (int i = 0; i < 7; ++i) {
        seven.emplace_back(10.0 * i, 0.0, 0.0);
    }
    UBezier::CalculateCurvePoint(p, seven, 1.0);
    EXPECT_NEAR(p.x, 60.0, 1e-9);
}
