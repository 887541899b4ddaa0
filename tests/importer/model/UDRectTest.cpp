/*
 * Checks that a rectangle given by origin and size becomes four edges, and that turning a box
 * replaces it with its bounding box, moved to the origin.
 */
#include "importer/model/UDRect/UDRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectBox(const DRect& box, double width, double height, const char* name)
{
    // The tolerance absorbs rounding, as the cosine of 90 degrees does not come out as exactly
    // zero.
    EXPECT_NEAR(box.left, 0.0, 1e-9) << name;
    EXPECT_NEAR(box.top, 0.0, 1e-9) << name;
    EXPECT_NEAR(box.right, width, 1e-9) << name;
    EXPECT_NEAR(box.bottom, height, 1e-9) << name;
}
} // namespace

TEST(UDRect, FromCoreGraphicsRectangle)
{
    // The far edges are origin plus size: 10 + 30 = 40 and -5 + 20 = 15.
    const DRect box = UDRect::CGRect2DRect(CGRect{CGPoint{10, -5}, CGSize{30, 20}});
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, -5);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 15);
}

TEST(UDRect, TurnedBoxesAreTheRoomTheyNeedAtTheOrigin)
{
    struct Case
    {
        const char* name;
        DRect box; // top, left, bottom, right
        double angle;
        double width;
        double height;
    };
    // At 45 degrees both sides contribute equally to width and height: 120 / 1.414 is about 84.85.
    const double diagonal = (100.0 + 20.0) / std::sqrt(2.0);
    const Case cases[] = {
        {"0 degrees only aligns", DRect{7, -3, 27, 97}, 0, 100, 20},
        {"90 degrees", DRect{0, 0, 20, 100}, 90, 20, 100},
        {"-90 degrees", DRect{0, 0, 20, 100}, -90, 20, 100},
        {"180 degrees", DRect{5, 5, 25, 105}, 180, 100, 20},
        {"45 degrees", DRect{0, 0, 20, 100}, 45, diagonal, diagonal},
        {"empty box", DRect{3, 4, 3, 4}, 30, 0, 0},
    };
    for (const Case& c : cases) {
        DRect box = c.box;
        UDRect::RotateDRect(box, c.angle);
        ExpectBox(box, c.width, c.height, c.name);
    }

    // Width is 50 - 20 = 30, height 5 - (-10) = 15.
    DRect moved{-10, 20, 5, 50};
    UDRect::ZeroAlignDRect(moved);
    ExpectBox(moved, 30, 15, "zero-aligned");
}
