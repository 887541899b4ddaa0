#include "foundation/VKUNum/VKUNum.h"

#include "foundation/CPoint/CPoint.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <optional>

TEST(VKUNum, d2iRoundsHalvesUpwardsAndSaturates)
{
    struct Case
    {
        double value;
        int expected;
    };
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
        EXPECT_NEAR(std::remainder(n - angle, 360.0), 0.0, 1e-9) << angle;
    }
}

TEST(VKUNum, SmallHelpers)
{
    double v = -7.5;
    VKUNum::FixFloatingPrecision(v, 2.0);
    EXPECT_EQ(v, -6.0);
    v = 7.5;
    VKUNum::FixFloatingPrecision(v, 2.0);
    EXPECT_EQ(v, 6.0);

    EXPECT_TRUE(VKUNum::DeltaEquals(1.0, 1.05, 0.1));
    EXPECT_FALSE(VKUNum::DeltaEquals(1.0, 1.5, 0.5)); // strictly less

    CPoint out;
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
    VKUNum::CalcNormal(CPoint(1, 1, 1), CPoint(1, 1, 5), CPoint(1, 4, 1), n);
    EXPECT_EQ(n.ToString(), CPoint(-1, 0, 0).ToString());
    VKUNum::CalcNormal(CPoint(0, 0, 0), CPoint(1, 1, 1), CPoint(3, 3, 3), n); // collinear
    EXPECT_EQ(n.x, 0.0);
    EXPECT_EQ(n.y, 0.0);
    EXPECT_EQ(n.z, 0.0);
}

TEST(VKUNum, ReadLeadingNumberReadsFiniteNumbersInTheCLocale)
{
    struct Case
    {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"16.5", 16.5},
        {"  16.5mm", 16.5},
        {"+2", 2.0},
        {"-0.25", -0.25},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"3,5", 3.0},
        {"", 0.0},
        {"mm", 0.0},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    // A German locale reads "3,5" as 3.5 with the standard conversion; ours never does.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    for (const Case& c : cases) {
        EXPECT_EQ(VKUNum::ReadLeadingNumber(c.text), c.expected) << c.text << (german ? " (de_DE)" : "");
    }
    std::setlocale(LC_ALL, "C.UTF-8");
}
