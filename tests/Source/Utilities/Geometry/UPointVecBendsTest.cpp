/*
 * Feeds short paths to UPointVec::HasNoSharpBends, which accepts a path while no bend exceeds 90
 * degrees; fewer than three points have no bend.
 */
#include "Source/Utilities/Geometry/UPointVec.h"

#include <gtest/gtest.h>

TEST(UPointVec, SharpBendsTurnByMoreThanAQuarter)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        bool noSharpBends;
    };
    // The limit itself still passes: (10, 0) then (0, 10) is exactly 90 degrees. The step (-0.05,
    // 10) goes atan(0.05 / 10), about 0.29 degrees, beyond it and fails.
    const Case cases[] = {
        {"none", {}, true},
        {"two points back and forth", {{0, 0, 0}, {10, 0, 0}}, true},
        {"a gentle turn", {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}}, true},
        {"turning back", {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}}, false},
        {"a right angle", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true},
        {"a right angle and a quarter degree more", {{0, 0, 0}, {10, 0, 0}, {9.95, 10, 0}}, false},
        // Directions on either side of the -270/90 wrap of point directions.
        {"leaving upwards to the left", {{10, 10, 0}, {0, 10, 0}, {-5, 0, 0}}, true},
        {"upwards, then back down", {{0, 10, 0}, {0, 0, 0}, {1, 10, 0}}, false},
        {"the third of four turns back", {{0, 0, 0}, {10, 0, 0}, {20, 10, 0}, {10, 11, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UPointVec::HasNoSharpBends(c.points), c.noSharpBends) << c.name;
    }
}
