/*
 * Checks the constants of the model scales against one table, with a row for each scale number.
 * The numbers 11 to 22 have values of their own; others must fall back to neutral ones instead of
 * failing.
 */
#include "Source/Elements/Utilities/URailConstants.h"

#include <gtest/gtest.h>

TEST(URailConstants, ValuesOfEveryScale)
{
    struct Case
    {
        tModelScale scale;
        double ratio;
        double gauge;
        double railWidth;
        double clearance;
        double clearanceWidth;
        const char* shortName;
        const char* longName;
    };
    const Case cases[] = {
        {11, 220, 6.5, 0.5, 27, 20, "Z", "Z  (1:220)"},
        {12, 160, 9.0, 0.7, 37, 27, "N", "N  (1:160)"},
        {13, 120, 12.0, 0.8, 48, 36, "TT", "TT  (1:120)"},
        {14, 87, 9.0, 0.9, 65, 48, "H0e", "H0e  (1:87)"},
        {15, 87, 12.0, 0.9, 65, 48, "H0m", "H0m  (1:87)"},
        {16, 87, 16.5, 0.9, 65, 48, "H0", "H0  (1:87)"},
        {17, 45, 32.0, 1.6, 120, 94, "0", "0  (1:45)"},
        {18, 32, 45.0, 2.3, 165, 130, "I", "I  (1:32)"},
        {19, 22.5, 45.0, 1.3, 235, 184, "IIm", "IIm  (1:22,5)"},
        {20, 1, 50.0, 5.0, 250, 200, "Custom Scale", "Custom Scale"},
        {21, 64, 22.45, 1.1, 87, 66, "S", "S  (1:64)"},
        {22, 76, 16.5, 1.1, 87, 66, "00", "00  (1:76)"},
        {0, 1, 1.0, 1.0, 100, 100, "???", "???"},
        {99, 1, 1.0, 1.0, 100, 100, "???", "???"},
        {-16, 1, 1.0, 1.0, 100, 100, "???", "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // The table holds the divisor and the function returns the factor, so 87 stands for 1/87,
        // about 0.0115.
        EXPECT_DOUBLE_EQ(URailConstants::GetModelScale(c.scale), 1.0 / c.ratio);
        EXPECT_DOUBLE_EQ(URailConstants::GetModelScaleTW(c.scale), c.gauge);
        EXPECT_DOUBLE_EQ(URailConstants::GetDefaultRailWidth(c.scale), c.railWidth);
        EXPECT_DOUBLE_EQ(URailConstants::NEM102_GetMaxHeight(c.scale), c.clearance);
        EXPECT_DOUBLE_EQ(URailConstants::NEM102_GetMaxWidth(c.scale), c.clearanceWidth);
        EXPECT_EQ(URailConstants::GetModelScaleTxt(c.scale, true), c.shortName);
        EXPECT_EQ(URailConstants::GetModelScaleTxt(c.scale, false), c.longName);
    }
    // The default is the H0 row of the table.
    EXPECT_EQ(kDefaultModelScale, 16);
}
