/*
 * Checks the clipping of single lines and of point lists against a rectangle, with tables of cases
 * that hold the input and the expected result. Both clippers change the points they are given, so
 * each case is copied before the call. A line reports whether any of it is visible, while a point
 * list that lies wholly outside comes back empty.
 */
#include "Source/Utilities/Drawing/CLineClipper.h"
#include "Source/Utilities/Drawing/CPolygonClipper.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/CRect.h"

#include <gtest/gtest.h>

namespace
{
// Top 0, left 0, 100 x 100.
const CRect kWindow(0.0, 0.0, 100.0, 100.0);
} // namespace

TEST(CLineClipper, CohenSutherlandCases)
{
    struct Case
    {
        const char* name;
        CPoint p1;
        CPoint p2;
        bool visible;
        // The expected ends, in the order of p1 and p2; the empty ones belong to invisible cases
        // and are not compared.
        CPoint c1;
        CPoint c2;
    };
    // The last two cases run along x + y = 40 and x + y = -5: the first cuts the window at (0, 40)
    // and (40, 0), the second misses it, although its ends lie on different sides, one left and
    // one above.
    const Case cases[] = {
        {"inside", {10, 10, 5}, {90, 20, 5}, true, {10, 10, 5}, {90, 20, 5}},
        {"on the edges", {0, 0, 0}, {100, 100, 0}, true, {0, 0, 0}, {100, 100, 0}},
        {"wholly left", {-10, 10, 0}, {-1, 90, 0}, false, {}, {}},
        {"both below", {10, 110, 0}, {90, 200, 0}, false, {}, {}},
        {"across from left to right", {-50, 50, 0}, {150, 50, 0}, true, {0, 50, 0}, {100, 50, 0}},
        {"far-away ends", {-100000, 50, 0}, {100000, 50, 0}, true, {0, 50, 0}, {100, 50, 0}},
        {"in through the top", {50, -50, 0}, {50, 50, 0}, true, {50, 0, 0}, {50, 50, 0}},
        {"diagonal through two corners", {-10, -10, 0}, {110, 110, 0}, true, {0, 0, 0}, {100, 100, 0}},
        {"passing a corner outside", {-10, 50, 0}, {50, -10, 0}, true, {0, 40, 0}, {40, 0, 0}},
        {"missing the corner", {-10, 5, 0}, {5, -10, 0}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint p1 = c.p1;
        CPoint p2 = c.p2;
        // A failed ASSERT ends the whole test, so the cases after it are not run.
        ASSERT_EQ(CLineClipper::ClipLine(p1, p2, kWindow), c.visible);
        if (c.visible) {
            EXPECT_NEAR(p1.x, c.c1.x, 1e-9);
            EXPECT_NEAR(p1.y, c.c1.y, 1e-9);
            EXPECT_NEAR(p1.z, c.c1.z, 1e-9);
            EXPECT_NEAR(p2.x, c.c2.x, 1e-9);
            EXPECT_NEAR(p2.y, c.c2.y, 1e-9);
        }
    }
}

TEST(CPolygonClipper, SutherlandHodgmanCases)
{
    struct Case
    {
        const char* name;
        CRect window;
        // With true the first point is added again at the end, unless the last one is already
        // close to it, as 10.005 is to 10.
        bool closed;
        std::vector<CPoint> in;
        std::vector<CPoint> out;
    };
    // A single point comes back as it was, even at (500, 500) outside the window.
    const Case cases[] = {
        {"closed inside gets its first point again",
         kWindow,
         true,
         {{10, 10, 0}, {90, 10, 0}, {50, 90, 0}},
         {{10, 10, 0}, {90, 10, 0}, {50, 90, 0}, {10, 10, 0}}},
        {"closed inside and already closed",
         kWindow,
         true,
         {{10, 10, 0}, {90, 10, 0}, {10.005, 10.005, 0}},
         {{10, 10, 0}, {90, 10, 0}, {10.005, 10.005, 0}}},
        {"open inside unchanged", kWindow, false, {{10, 10, 0}, {90, 10, 0}}, {{10, 10, 0}, {90, 10, 0}}},
        {"one point unchanged", kWindow, true, {{500, 500, 0}}, {{500, 500, 0}}},
        {"open line leaving and coming back runs along the edge",
         kWindow,
         false,
         {{10, 10, 0}, {10, 200, 0}, {50, 200, 0}, {50, 10, 0}},
         {{10, 10, 0}, {10, 100, 0}, {50, 100, 0}, {50, 10, 0}}},
        {"closed square over the right edge",
         kWindow,
         true,
         {{50, 10, 0}, {150, 10, 0}, {150, 90, 0}, {50, 90, 0}},
         {{50, 10, 0}, {100, 10, 0}, {100, 90, 0}, {50, 90, 0}, {50, 10, 0}}},
        {"wholly outside", kWindow, true, {{200, 10, 0}, {300, 10, 0}, {300, 90, 0}}, {}},
        // Edges are truncated towards zero: left 10.7 clips at 10, left -10.7 at -10.
        {"positive edge truncated",
         CRect(0.0, 10.7, 100.0, 50.0),
         false,
         {{10.5, 10, 0}, {20, 10, 0}},
         {{10.5, 10, 0}, {20, 10, 0}}},
        {"negative edge truncated",
         CRect(0.0, -10.7, 100.0, 50.0),
         false,
         {{-10.5, 10, 0}, {20, 10, 0}},
         {{-10, 10, 0}, {20, 10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPoint> points = c.in;
        CPolygonClipper clipper;
        clipper.ClipPolygon(points, c.window, c.closed);
        // The sizes have to match first, since the loop indexes both lists with the same i.
        ASSERT_EQ(points.size(), c.out.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.out[i].x, 1e-9) << i;
            EXPECT_NEAR(points[i].y, c.out[i].y, 1e-9) << i;
        }
    }
}
