/*
 * Checks that a label is placed by its corner so that its middle falls on the middle of the
 * element's box.
 */
#include "importer/model/UElementNameUtils/UElementNameUtils.h"

#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

TEST(UElementNameUtils, CentresTheLabelOnTheElementsBox)
{
    struct Case
    {
        double width;
        double height;
        CPoint position;
    };
    // The position is minus half the label's size, so 20 by 10 gives (-10, -5). The last label is
    // larger than the element and is not limited to it.
    const Case cases[] = {
        {20.0, 10.0, {-10.0, -5.0, 0.0}},
        {0.0, 0.0, {0.0, 0.0, 0.0}},
        {120.0, 60.0, {-60.0, -30.0, 0.0}},
    };
    auto element = ElementBuilders::Rectangle(100.0, 50.0);
    for (const Case& c : cases) {
        const CPoint p = UElementNameUtils::GetElementNamePosition(*element, nullptr, c.width, c.height);
        EXPECT_DOUBLE_EQ(p.x, c.position.x) << c.width;
        EXPECT_DOUBLE_EQ(p.y, c.position.y) << c.width;
        EXPECT_DOUBLE_EQ(p.z, 0.0) << c.width;
    }
}
