/*
 * Checks the numeric helpers for rounding, angles, tolerances, points, normals and reading numbers
 * from text, mostly with tables of inputs and exact results. The weight lies on the edges: ties,
 * overflow, NaN, degenerate triangles and a locale with another decimal separator.
 */
#include "foundation/VKUNum/VKUNum.h"

#include "foundation/CPoint/CPoint.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <optional>
#include <string>

TEST(VKUNum, d2iRoundsHalvesUpwardsAndSaturates)
{
    struct Case
    {
        double value;
        int expected;
    };
    // Results match floor(value + 0.5): -2.5 gives floor(-2.0) = -2, and -0.6 gives floor(-0.1) =
    // -1. A plain cast of a double outside the range of int is undefined, hence the limits for
    // large values and 0 for NaN.
    const Case cases[] = {
        {0.5, 1},
        {-0.5, 0},
        {-0.6, -1},
        {2.5, 3},
        {-2.5, -2},
        {1.49, 1},
        {1e20, INT_MAX},
        {-1e20, INT_MIN},
        {HUGE_VAL, INT_MAX},
        {-HUGE_VAL, INT_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VKUNum::d2i(c.value), c.expected) << c.value;
    }
}

TEST(VKUNum, NormalizeAnglePlusMinus180)
{
    struct Case
    {
        double angle;
        double expected;
    };
    // Both ends are allowed: -180 stays as it is, while -900 + 3 * 360 comes out as 180. For 1e6,
    // taking off 2778 * 360 = 1000080 leaves -80.
    const Case cases[] = {
        {-190, 170}, {190, -170}, {-900, 180}, {180, 180},  {-180, -180}, {0.25, 0.25}, {360, 0},
        {540, 180},  {541, -179}, {900, 180},  {1000, -80}, {-1000, 80},  {1e6, -80},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(VKUNum::NormalizeAnglePlusMinus180(c.angle), c.expected) << c.angle;
    }
    for (double angle = -5000.0; angle <= 5000.0; angle += 7.3) {
        const double n = VKUNum::NormalizeAnglePlusMinus180(angle);
        EXPECT_TRUE(n >= -180.0 && n <= 180.0) << angle;
        // std::remainder measures the distance to the nearest multiple of 360, so a tiny rounding
        // error on either side stays near 0 instead of jumping to almost 360.
        EXPECT_NEAR(std::remainder(n - angle, 360.0), 0.0, 1e-9) << angle;
    }
}

TEST(VKUNum, SmallHelpers)
{
    double v = -7.5;
    // Cuts to a multiple of the step towards zero: 7.5 / 2 = 3.75 becomes 3, giving 6, and the
    // negative value mirrors it.
    VKUNum::FixFloatingPrecision(v, 2.0);
    EXPECT_EQ(v, -6.0);
    v = 7.5;
    VKUNum::FixFloatingPrecision(v, 2.0);
    EXPECT_EQ(v, 6.0);

    EXPECT_TRUE(VKUNum::DeltaEquals(1.0, 1.05, 0.1));
    EXPECT_FALSE(VKUNum::DeltaEquals(1.0, 1.5, 0.5)); // strictly less

    CPoint out;
    // The factor is the fraction of the way from the first point to the second: x = 0 + 0.25 * 10,
    // y = 10 + 0.25 * 10, z = 2 + 0.25 * 2.
    VKUNum::CalcPointOnLine(CPoint(0, 10, 2), CPoint(10, 20, 4), 0.25, out);
    EXPECT_EQ(out.ToString(), CPoint(2.5, 12.5, 2.5).ToString());

    float f[3];
    VKUNum::VectorFromPoints(f, 1.5, -2, 3);
    EXPECT_EQ(f[0], 1.5f);
    EXPECT_EQ(f[1], -2.0f);
    EXPECT_EQ(f[2], 3.0f);
}

TEST(VKUNum, CalcNormal)
{
    CPoint n(9, 9, 9);
    VKUNum::CalcNormal(CPoint(0, 0, 0), CPoint(2, 0, 0), CPoint(0, 3, 0), n);
    EXPECT_EQ(n.ToString(), CPoint(0, 0, 1).ToString());
    // The edges are (0, 0, 4) and (0, 3, 0); their cross product (-12, 0, 0) is scaled to unit
    // length. Exchanging the last two points would reverse the sign.
    VKUNum::CalcNormal(CPoint(1, 1, 1), CPoint(1, 1, 5), CPoint(1, 4, 1), n);
    EXPECT_EQ(n.ToString(), CPoint(-1, 0, 0).ToString());
    // The cross product has no length here, and dividing by it would give NaN. n still holds the
    // previous normal, so the zeros must really be written.
    VKUNum::CalcNormal(CPoint(0, 0, 0), CPoint(1, 1, 1), CPoint(3, 3, 3), n); // collinear
    EXPECT_EQ(n.x, 0.0);
    EXPECT_EQ(n.y, 0.0);
    EXPECT_EQ(n.z, 0.0);
}

TEST(VKUNum, ReadLeadingNumberReadsAsAtofInTheCLocaleButOnlyFiniteNumbers)
{
    struct Case
    {
        const char* text;
        std::optional<double> expected;
    };
    // Text without a number gives 0.0, as does an underflow. No value is returned only for
    // infinity, NaN and numbers too large for a double.
    const Case cases[] = {
        {"12.5", 12.5},
        {"  -3e2mm", -300.0},
        {"1.2.3", 1.2},
        {"--5", 0.0},
        {"", 0.0},
        {"px", 0.0},
        {"+7", 7.0},
        {"1e-400", 0.0},
        {"1e999", std::nullopt},
        {"-1e309", std::nullopt},
        {"inf", std::nullopt},
        {"NaN", std::nullopt},
        {"1,5", 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VKUNum::ReadLeadingNumber(c.text), c.expected) << c.text;
    }
    // The text need not be terminated, and a NUL ends it.
    EXPECT_EQ(VKUNum::ReadLeadingNumber(std::string_view("123", 2)), 12.0);
    // Split after the NUL because "\05" would be read as a single octal escape; the length 3 takes
    // in the '5' that must be ignored.
    EXPECT_EQ(VKUNum::ReadLeadingNumber(std::string_view("4\0"
                                                         "5",
                                                         3)),
              4.0);

    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since the next setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // Null means the locale is not installed, and the check is then skipped. The locale holds for
    // the whole process, so it is put back for later tests.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(VKUNum::ReadLeadingNumber("1.5"), 1.5);
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
}
