/*
 * Checks how CRect is built, changed and compared. Its own constructor takes top, left, height and
 * width, while Rect and DRect give top, left, bottom and right, so the conversion is tested along
 * with the edge setters. Intersection, containment and point tests count the edges as inside, and
 * copies and intersections go through the virtual getters.
 */
#include "foundation/CRect/CRect.h"

#include "foundation/CPoint/CPoint.h"

#include <gtest/gtest.h>

TEST(CRect, ConstructionAndEdges)
{
    const CRect fromRect(Rect{10, 20, 40, 80});
    EXPECT_EQ(fromRect.GetTop(), 10);
    EXPECT_EQ(fromRect.GetLeft(), 20);
    EXPECT_EQ(fromRect.GetHeight(), 30);
    EXPECT_EQ(fromRect.GetWidth(), 60);
    EXPECT_EQ(fromRect.GetBottom(), 40);
    EXPECT_EQ(fromRect.GetRight(), 80);

    const CRect fromDRect(DRect{-1.5, 2.0, 3.0, 2.5});
    EXPECT_EQ(fromDRect.GetHeight(), 4.5);
    EXPECT_EQ(fromDRect.GetWidth(), 0.5);

    CRect r(0, 0, 10, 20);
    r.SetRight(25);
    r.SetBottom(15);
    r.MoveBy(5, -5);
    // SetRight and SetBottom kept the top left corner, leaving 25 by 15; this adds 1 to the width
    // and 2 to the height, for 26 by 17.
    r.ResizeBy(1, 2);
    EXPECT_EQ(r.GetLeft(), 5);
    EXPECT_EQ(r.GetTop(), -5);
    EXPECT_EQ(r.GetWidth(), 26);
    EXPECT_EQ(r.GetHeight(), 17);
    // Starts at 9 to show that z is set to 0 too; x is 5 + 26 / 2 = 18 and y is -5 + 17 / 2 = 3.5.
    CPoint centre(9, 9, 9);
    r.GetCenter(centre);
    EXPECT_EQ(centre.ToString(), CPoint(18, 3.5, 0).ToString());
}

TEST(CRect, EdgesCountAsInside)
{
    const CRect r(0, 0, 10, 10); // top, left, height, width
    struct Case
    {
        const char* name;
        CRect other;
        bool intersects;
        bool contained;
    };
    // The near misses are a thousandth away: the rectangle just above ends at -5 + 4.999 = -0.001,
    // short of the top edge at 0.
    const Case cases[] = {
        {"itself", r, true, true},
        {"inside", CRect(2, 2, 3, 3), true, true},
        {"shares the right edge", CRect(0, 10, 10, 5), true, false},
        {"shares the bottom edge", CRect(10, 0, 5, 10), true, false},
        {"touches a corner", CRect(10, 10, 1, 1), true, false},
        {"just right of it", CRect(0, 10.001, 10, 5), false, false},
        {"just above it", CRect(-5, 0, 4.999, 10), false, false},
        {"overlaps", CRect(5, 5, 10, 10), true, false},
        {"encloses it", CRect(-1, -1, 12, 12), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Intersects(c.other), c.intersects) << c.name;
        EXPECT_EQ(c.other.Intersects(r), c.intersects) << c.name;
        EXPECT_EQ(r.Contains(c.other), c.contained) << c.name;
    }

    EXPECT_TRUE(r.IsInside(CPoint(10, 10, 0)));
    EXPECT_TRUE(r.IsInside(CPoint(0, 5, 0)));
    EXPECT_FALSE(r.IsInside(CPoint(10.001, 5, 0)));
    EXPECT_FALSE(r.IsInside(CPoint(5, -0.001, 0)));
}

TEST(CRect, CopiesAndIntersectionsReadTheVirtualGetters)
{
    // A rectangle that reports a frame other than its fields.
    struct Shifted : CRect
    {
        double GetTop() const override { return 100; }
        double GetLeft() const override { return 200; }
        double GetBottom() const override { return 110; }
        double GetRight() const override { return 210; }
    };
    const Shifted s;
    const CRect copy(s);
    EXPECT_EQ(copy.GetTop(), 100);
    EXPECT_EQ(copy.GetLeft(), 200);
    // The height is not worked out from the overridden edges, which would give 110 - 100 = 10.
    EXPECT_EQ(copy.GetHeight(), 0);
    EXPECT_TRUE(CRect(105, 205, 1, 1).Intersects(s));
    EXPECT_FALSE(CRect(0, 0, 1, 1).Intersects(s));
}
