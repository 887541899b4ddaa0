/*
 * Checks that a new colour is opaque white and that each setter replaces all four components.
 */
#include "importer/model/CColor/CColor.h"

#include <gtest/gtest.h>

TEST(CColor, ComponentsFromEachSource)
{
    const CColor white;
    EXPECT_EQ(white, CColor(1.0, 1.0, 1.0, 1.0));

    CColor color;
    // 65535 maps to 1.0 and 32768 to about 0.500008, so blue needs a tolerance.
    color.SetFromRGBColorValues(65535, 0, 32768);
    EXPECT_DOUBLE_EQ(color.R(), 1.0);
    EXPECT_DOUBLE_EQ(color.G(), 0.0);
    EXPECT_NEAR(color.B(), 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(color.A(), 1.0);

    color.SetFromWhiteValue(0.75, 0.25);
    EXPECT_EQ(color, CColor(0.75, 0.75, 0.75, 0.25));
    color.SetFromRedGreenBlueAlphaComponents(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(color, CColor(0.1, 0.2, 0.3, 0.4));
}
