/*
 * Checks the arithmetic of CPoint: angles, rotations, moves, scaling, distances, rounding and
 * text. Results are mostly compared within a small tolerance, but the repeated turns are compared
 * bit by bit with sine and cosine worked out on the spot. One test derives from CPoint to record
 * which virtual methods the composite operations pass through.
 */
#include "foundation/CPoint/CPoint.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace
{
void ExpectNear(const CPoint& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}
} // namespace

TEST(CPoint, CalcAngle)
{
    struct Case
    {
        CPoint to;
        double degrees;
    };
    // Left of the origin the result is the arctangent minus 180: (-1, 1) gives -45 - 180 = -225,
    // so angles do not wrap into -180 to 180. For (0.005, 10) the slope is 10 / 0.0001, which is
    // just short of 90 degrees.
    const Case cases[] = {
        {CPoint(0.005, 10, 0), 89.99942704}, // nearly vertical: dx counts as 0.0001
        {CPoint(0, -3, 0), -89.99809015},    {CPoint(0, 0, 0), 0},     {CPoint(-1, 0, 0), -180}, {CPoint(1, 1, 0), 45},
        {CPoint(-1, -1, 0), -135},           {CPoint(-1, 1, 0), -225},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CPoint().CalcAngle(c.to), c.degrees, 1e-7) << c.to.ToString();
    }
    EXPECT_NEAR(CPoint(10, 10, 0).CalcAngle(CPoint(11, 11, 0)), 45, 1e-12);
}

TEST(CPoint, Rotations)
{
    CPoint p(1, 0, 5);
    p.RotateZ(0, 0, 90);
    ExpectNear(p, 0, 1, 5);

    p = CPoint(3, 2, 7);
    // Half a turn about (2, 2) takes x from 3 to 1; the z of the centre plays no part.
    p.Rotate(CPoint(2, 2, 100), 180);
    ExpectNear(p, 1, 2, 7);

    p = CPoint(4, 1, 0);
    p.RotateX(1, 0, 90); // (y, z) about (1, 0)
    ExpectNear(p, 4, 1, 0);
    p = CPoint(4, 2, 0);
    // The offset from the centre is (1, 0) in (y, z) and turns to (0, 1), so y becomes 1 and z
    // becomes 1.
    p.RotateX(1, 0, 90);
    ExpectNear(p, 4, 1, 1);
    p = CPoint(1, 9, 0);
    p.RotateY(0, 0, -90); // (x, z)
    ExpectNear(p, 0, 9, -1);
}

TEST(CPoint, TurnsByAnglesInTurnGiveTheLibrarysSineAndCosineExactly)
{
    // More angles than are kept, over and over, with the zeros and a NaN among them: each
    // turn is the one its own sine and cosine give, bit for bit.
    const double angles[] = {0.0, 37.5, -0.0, 90.0, 12.25, 400.0, 37.5, 1e-300, std::nan(""), 0.0, 12.25, -37.5};
    for (int round = 0; round < 3; ++round) {
        for (double angle : angles) {
            CPoint p(3.25, -1.5, 2.0);
            p.RotateZ(0.75, 0.5, angle);
            const double a = angle * std::numbers::pi / 180.0;
            const double du = 3.25 - 0.75;
            const double dv = -1.5 - 0.5;
            const double x = 0.75 + du * std::cos(a) - dv * std::sin(a);
            const double y = 0.5 + du * std::sin(a) + dv * std::cos(a);
            SCOPED_TRACE(angle);
            // Bits are compared because a NaN never equals itself, and == would take -0.0 for 0.0.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(x));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(p.y), std::bit_cast<std::uint64_t>(y));
            EXPECT_EQ(p.z, 2.0);
        }
    }
}

TEST(CPoint, MovesScalesAndDistances)
{
    CPoint p(1, 2, 3);
    // Each coordinate becomes centre + (value - centre) * 2, so z goes from 3 to 1 + 2 * 2 = 5.
    p.Scale(2, CPoint(1, 1, 1));
    ExpectNear(p, 1, 3, 5);
    p.Scale(3, p); // about itself: stays put
    ExpectNear(p, 1, 3, 5);
    p.SetPos(7, 8);
    ExpectNear(p, 7, 8, 5);

    EXPECT_DOUBLE_EQ(CPoint(0, 0, 0).CalcDistance2D(CPoint(3, 4, 100)), 5.0);
    EXPECT_DOUBLE_EQ(CPoint(1, 1, 1).CalcDistance(3, 4, 7), 7.0);

    ExpectNear(CPoint(1, 2, 3) + CPoint(1, 1, 1), 2, 3, 4);
    ExpectNear(CPoint(1, 2, 3) - CPoint(1, 1, 1), 0, 1, 2);
    ExpectNear(CPoint(1, 2, 3) * -2, -2, -4, -6);
    // Halves round upwards: 2.5 gives 3 and -2.5 gives -2, not -3.
    EXPECT_EQ(CPoint(2.5, -2.5, 0.49).GetIX(), 3);
    EXPECT_EQ(CPoint(2.5, -2.5, 0.49).GetIY(), -2);
    EXPECT_EQ(CPoint(2.5, -2.5, 0.49).GetIZ(), 0);
    ExpectNear(CPoint::ZeroPos, 0, 0, 0);
}

TEST(CPoint, CompositeOperationsGoThroughTheVirtualOnes)
{
    // Subclasses (joints, components) see every change through these overrides.
    struct Recording : CPoint
    {
        std::vector<std::string> calls;
        using CPoint::SetPos;
        void SetPos(double inX, double inY) override
        {
            calls.push_back("SetPos2");
            CPoint::SetPos(inX, inY);
        }
        void MoveBy(double dx, double dy, double dz) override
        {
            calls.push_back("MoveBy");
            CPoint::MoveBy(dx, dy, dz);
        }
        void RotateZ(double c1, double c2, double angle) override
        {
            calls.push_back("RotateZ");
            CPoint::RotateZ(c1, c2, angle);
        }
        double CalcDistance(const CPoint& other) const override
        {
            // The override has to be const, but p itself is not, so casting const away to record
            // the call is allowed.
            const_cast<Recording*>(this)->calls.push_back("CalcDistance");
            return CPoint::CalcDistance(other);
        }
        using CPoint::CalcDistance;
    };
    Recording p;
    p.SetPos(1, 2, 3);
    p.Scale(2, CPoint(1, 1, 1));
    p.Rotate(CPoint(), 90);
    p.CalcDistance(1, 1, 1);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"SetPos2", "MoveBy", "MoveBy", "RotateZ", "CalcDistance"}));
}

TEST(CPoint, ToStringIgnoresTheLocale)
{
    // setlocale returns null where the German locale is not installed, and the check then runs in
    // the current one. The setting covers the whole process, so it is put back afterwards.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(CPoint(1.5, -2, 1.0 / 3).ToString(), "CPoint { x: 1.50000, y: -2.00000, z: 0.33333 }");
    if (german) {
        std::setlocale(LC_NUMERIC, "C");
    }
}
