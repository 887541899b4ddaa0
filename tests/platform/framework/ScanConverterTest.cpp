/*
 * Checks the pixel rectangles that UScanConverter makes out of a shape's contours, partly against
 * figures worked out by hand and partly against a second way of computing them. The randomised
 * tests build a SCoverage, either directly or through UDrawShapes::Shape, and hand it with a
 * cutting rectangle to ExpectSameAsEdgeList. That helper runs AppendRects and
 * AppendRectsByEdgeList and compares them row by row through Runs, so the two may split an area
 * into different rectangles as long as the pixels agree. Rectangles are written top, left, bottom,
 * right, while contour points are x, y.
 */
#include "platform/framework/UScanConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Wide enough to leave the shapes near the origin uncut, and small enough that its whole area,
// 2000 x 2000, fits the int that Area sums in.
const SRect32 kAll{-1000, -1000, 1000, 1000};

// Adds up the rectangles without looking for overlaps, so a pixel covered by two of them counts
// twice. The exact totals expected below therefore also fail when rectangles overlap.
int Area(const std::vector<SRect32>& rects)
{
    int area = 0;
    for (const SRect32& r : rects) {
        area += r.Width() * r.Height();
    }
    return area;
}
} // namespace

TEST(ScanConverter, RowsThatRunAlikeMergeIntoOneRectangle)
{
    SShape square;
    square.kind = EShapeKind::Poly;
    square.polygon.points = {{10, 10}, {20, 10}, {20, 30}, {10, 30}};
    auto rects = UScanConverter::Rects(UDrawShapes::Shape(EShapeVerb::Paint, square, {1, 1}), kAll);
    ASSERT_EQ(rects.size(), 1u);
    // The points span x 10 to 20 and y 10 to 30, so the twenty equal rows must come back as one
    // rectangle with top 10, left 10, bottom 30, right 20.
    EXPECT_EQ(rects[0], (SRect32{10, 10, 30, 20}));

    SShape frame;
    frame.rect = {0, 0, 10, 10};
    rects = UScanConverter::Rects(UDrawShapes::Shape(EShapeVerb::Frame, frame, {2, 2}), kAll);
    // A pen of 2 on every side leaves a hole of 6 x 6 in the 10 x 10 square: 100 - 36 = 64 pixels.
    EXPECT_EQ(Area(rects), 100 - 36);
    EXPECT_EQ(rects.size(), 4u) << "top band, the two sides, bottom band";
}

TEST(ScanConverter, OverlapsCountOnceAndTheLimitCuts)
{
    SCoverage twice;
    twice.contours = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}};
    // Two squares of 100 pixels share the 5 x 5 block from (5, 5) to (10, 10), so the union is 100
    // + 100 - 25 = 175.
    EXPECT_EQ(Area(UScanConverter::Rects(twice, kAll)), 175);
    EXPECT_EQ(Area(UScanConverter::Rects(twice, {0, 0, 5, 5})), 25);
    EXPECT_TRUE(UScanConverter::Rects(twice, {20, 20, 30, 30}).empty());

    twice.evenOdd = true; // by parity the overlap is a hole
    // The shared 25 pixels now drop out of both squares: 75 + 75 = 150.
    EXPECT_EQ(Area(UScanConverter::Rects(twice, kAll)), 150);
}

namespace
{
// Each row's covered runs, touching ones joined; empty when a pixel is covered twice (an
// inverting fill would set it back).
std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> Runs(const std::vector<SRect32>& rects)
{
    // Keyed by row, so neither the order of the rectangles nor how rows were merged into them
    // affects the comparison. A rectangle without height adds no row.
    std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> rows;
    for (const SRect32& r : rects) {
        for (std::int32_t v = r.top; v < r.bottom; ++v) {
            rows[v].push_back({r.left, r.right});
        }
    }
    for (auto& [v, runs] : rows) {
        // Sorting by left edge puts neighbours side by side, so comparing each run with the last
        // joined one is enough to find an overlap or a touch.
        std::sort(runs.begin(), runs.end());
        std::vector<std::pair<std::int32_t, std::int32_t>> joined;
        for (const auto& run : runs) {
            // Runs are half open: {0, 5} and {5, 9} touch and become {0, 9}, while {0, 5} and {4,
            // 9} share pixel 4 and void the whole result. A run without width voids it as well.
            if (run.first >= run.second || (!joined.empty() && joined.back().second > run.first)) {
                return {};
            }
            if (!joined.empty() && joined.back().second == run.first) {
                joined.back().second = run.second;
            } else {
                joined.push_back(run);
            }
        }
        runs = joined;
    }
    return rows;
}

// The same pixels, each once, as the edge list gives.
void ExpectSameAsEdgeList(const SCoverage& coverage, const SRect32& limit, const std::string& what)
{
    // Both converters get the same work object, so the second one starts with whatever the first
    // left in it.
    UScanConverter::SWork work;
    std::vector<SRect32> walked;
    UScanConverter::AppendRects(coverage, limit, work, walked);
    std::vector<SRect32> reference;
    UScanConverter::AppendRectsByEdgeList(coverage, limit, work, reference);
    const auto expected = Runs(reference);
    ASSERT_EQ(Runs(walked), expected) << what;
    // Runs returns an empty map for no rectangles and also for overlapping ones. An empty
    // expectation is accepted only if the edge list really produced nothing; otherwise two faulty
    // results would compare as equal. A failed ASSERT leaves just this helper, and the caller's
    // loops go on.
    ASSERT_EQ(expected.empty(), reference.empty()) << what;
}
} // namespace

TEST(ScanConverter, WalkingTheSidesGivesTheEdgeListsRectangles)
{
    // The fixed seed repeats the same shapes on each run with the same standard library, so the
    // shape number in a failure message is enough to find the case again.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pos(-20, 60);
    // Zero is included so that shapes without width or height are compared too.
    std::uniform_int_distribution<int> size(0, 70);
    std::uniform_int_distribution<int> pen(1, 6);
    // Goes past a full turn both ways, so arcs with negative, overlong and zero angles occur.
    std::uniform_int_distribution<int> angle(-400, 400);
    // The second cut trims on all four sides; the third is a single row, 30, from column 30 to 90,
    // so a shape has to be entered partway down.
    const SRect32 cuts[] = {kAll, {13, 7, 41, 50}, {30, 30, 31, 90}};
    for (int i = 0; i < 3000; ++i) {
        SShape shape;
        shape.kind = std::array{EShapeKind::Oval, EShapeKind::RoundRect, EShapeKind::Arc}[i % 3];
        const int top = pos(random);
        const int left = pos(random);
        shape.rect = {top, left, top + size(random), left + size(random)};
        shape.corner = {size(random) / 2, size(random) / 2};
        shape.startAngle = angle(random);
        shape.arcAngle = angle(random);
        const SDimension32 penSize{pen(random), pen(random)};
        for (EShapeVerb verb : {EShapeVerb::Paint, EShapeVerb::Frame}) {
            const SCoverage coverage = UDrawShapes::Shape(verb, shape, penSize);
            for (const SRect32& cut : cuts) {
                ExpectSameAsEdgeList(coverage, cut, "shape " + std::to_string(i));
            }
        }
    }
}

// Far out a point's rounding is larger, and an oval's sides are more often found from their own
// edges than from the mirror image of the right one.
TEST(ScanConverter, OvalsFarOutGiveTheEdgeListsPixels)
{
    std::mt19937 random(9);
    std::uniform_int_distribution<int> pos(-40, 40);
    std::uniform_int_distribution<int> size(1, 300);
    std::uniform_int_distribution<int> pen(1, 4);
    // Even at 2000000000 the largest offset used, 400, stays below the 32-bit limit of 2147483647,
    // so the test's own sums do not overflow.
    for (std::int32_t base : {-2000000000, -1073741824, 999999999, 2000000000}) {
        for (int i = 0; i < 300; ++i) {
            SShape shape;
            shape.kind = EShapeKind::Oval;
            const std::int32_t top = base + pos(random);
            const std::int32_t left = base + pos(random);
            // The divisor runs through 1, 2 and 3 to give narrower ovals as well; a size of 1 or 2
            // can become a width of 0.
            shape.rect = {top, left, top + size(random), left + size(random) / (i % 3 + 1)};
            // An oval reaches from base - 40 at the least to base + 340 at the most, so this cut
            // holds all of it while keeping the rows examined few.
            const SRect32 cut{base - 50, base - 50, base + 400, base + 400};
            for (EShapeVerb verb : {EShapeVerb::Paint, EShapeVerb::Frame}) {
                // The braces fix the order of the two pen draws, left to right; as plain function
                // arguments their order would be unspecified and the sequence could differ between
                // compilers.
                ExpectSameAsEdgeList(UDrawShapes::Shape(verb, shape, {pen(random), pen(random)}), cut,
                                     "oval " + std::to_string(i) + " at " + std::to_string(base));
            }
        }
    }
}

TEST(ScanConverter, PolygonsThatTurnOftenGiveTheEdgeListsPixels)
{
    // A star turns up and down ten times; a triangle twice; both by parity and by winding.
    SCoverage star;
    star.contours.emplace_back();
    for (int k = 0; k < 10; ++k) {
        // Even corners lie 30 from the centre (40, 40) and odd ones 12, a tenth of a turn apart,
        // beginning at the top point (40, 10).
        const double r = k % 2 == 0 ? 30.0 : 12.0;
        const double a = k * 3.141592653589793 / 5.0;
        star.contours.back().push_back({40.0 + r * std::sin(a), 40.0 - r * std::cos(a)});
    }
    SCoverage triangle;
    triangle.contours = {{{10, 10}, {50, 25}, {20, 60}}, {{15, 12}, {55, 40}, {5, 50}}};
    for (bool evenOdd : {false, true}) {
        star.evenOdd = triangle.evenOdd = evenOdd;
        ExpectSameAsEdgeList(star, kAll, "star");
        ExpectSameAsEdgeList(triangle, kAll, "triangles");
        // Keeps rows 20 to 29 only, while the triangles start at 10 and 12, so their sides are
        // already under way at the first row.
        ExpectSameAsEdgeList(triangle, {20, 0, 30, 100}, "triangles cut");
    }
}

// Sides from many tops and bottoms: stars of random points, level edges where they turn,
// self-crossing zigzags and several of them at once, on whole and half pixels.
TEST(ScanConverter, ContoursOfManySidesGiveTheEdgeListsPixels)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> radius(3.0, 40.0);
    std::uniform_int_distribution<int> coordinate(-10, 90);
    std::uniform_int_distribution<int> count(3, 40);
    const SRect32 cuts[] = {kAll, {13, 7, 41, 50}, {30, 30, 31, 90}};
    for (int i = 0; i < 2000; ++i) {
        SCoverage coverage;
        // Parity alternates with i while the kind of points changes every two, so both fill rules
        // meet both kinds of contour.
        coverage.evenOdd = i % 2 == 0;
        const int contours = 1 + i % 3;
        for (int c = 0; c < contours; ++c) {
            std::vector<SPointD> points;
            const int n = count(random);
            for (int k = 0; k < n; ++k) {
                if (i % 4 < 2) {
                    const double a = 2.0 * 3.141592653589793 * k / n;
                    const double r = radius(random);
                    points.push_back({40.0 + r * std::cos(a), 40.0 + r * std::sin(a)});
                } else {
                    // Halving whole numbers from -10 to 90 gives -5 to 45 in steps of 0.5, which
                    // often puts corners exactly on pixel edges and pixel centres.
                    points.push_back({coordinate(random) / 2.0, coordinate(random) / 2.0});
                }
                if (k % 5 == 4) {
                    // After every fifth point comes one at the same height, up to 10 to the left
                    // or 90 to the right; an offset of 0 repeats the point. The new point is
                    // complete before push_back can move the storage that back() refers to.
                    points.push_back({points.back().x + coordinate(random), points.back().y}); // level
                }
            }
            coverage.contours.push_back(std::move(points));
        }
        for (const SRect32& cut : cuts) {
            ExpectSameAsEdgeList(coverage, cut, "contours " + std::to_string(i));
        }
    }
}

TEST(ScanConverter, APixelIsCoveredWhenItsCentreLiesFromTheLeftSideUpToTheRightOne)
{
    // Sides on, beside and between pixel centres, left and right of 0.
    const double sides[] = {-7.5, -3.25, -3.0, -2.5000001, -0.5, 0.0, 0.49999999, 0.5, 1.75, 6.5};
    for (double left : sides) {
        for (double right : sides) {
            if (right <= left) {
                continue;
            }
            SCoverage band;
            band.contours = {{{left, 0.0}, {right, 0.0}, {right, 1.0}, {left, 1.0}}};
            std::vector<SRect32> expected;
            // Pixel h has its centre at h + 0.5 and is covered when left <= h + 0.5 < right, so
            // both ends are ceil(side - 0.5). From -0.5 to 0.5 this gives -1 up to 0: pixel -1 is
            // in because its centre lies on the left side, pixel 0 is out because its centre lies
            // on the right one.
            const auto first = std::int32_t(std::ceil(left - 0.5));
            const auto end = std::int32_t(std::ceil(right - 0.5));
            // A band that holds no centre, such as 0.0 to 0.49999999, must give no rectangle at
            // all rather than an empty one.
            if (first < end) {
                expected.push_back({0, first, 1, end});
            }
            EXPECT_EQ(UScanConverter::Rects(band, kAll), expected) << left << " to " << right;
        }
    }
}

// Far out in the 32-bit plane the centre of an oval overflowed 32 bits, and the sign of a small
// outline's area was lost in the products of its far coordinates, so that its hole came out
// filled: there a shape covers what it covers near the origin.
TEST(ScanConverter, ShapesFarOutCoverWhatTheyCoverNearTheOrigin)
{
    auto covers = [](const std::vector<SRect32>& rects, std::int32_t h, std::int32_t v) {
        return std::any_of(rects.begin(), rects.end(),
                           [&](const SRect32& r) { return r.left <= h && h < r.right && r.top <= v && v < r.bottom; });
    };
    for (EShapeKind kind : {EShapeKind::Oval, EShapeKind::RoundRect}) {
        for (EShapeVerb verb : {EShapeVerb::Paint, EShapeVerb::Frame}) {
            SShape near;
            near.kind = kind;
            near.rect = {0, 0, 20, 24};
            near.corner = {10, 10};
            // The area near the origin is the reference; the far cut below has the same margins
            // around the shape, so the two areas are comparable.
            const int area = Area(UScanConverter::Rects(UDrawShapes::Shape(verb, near, {2, 2}), {-5, -5, 30, 30}));
            for (std::int32_t base : {1000000000, 2000000000, -2100000000}) {
                SShape far = near;
                far.rect = {base, base, base + 20, base + 24};
                const auto rects = UScanConverter::Rects(UDrawShapes::Shape(verb, far, {2, 2}),
                                                         {base - 5, base - 5, base + 30, base + 30});
                EXPECT_EQ(Area(rects), area) << base;
                // Row 10, column 12 is the middle of the 20 high, 24 wide shape: painting covers
                // it, and a frame with a pen of 2 must leave it open.
                EXPECT_EQ(covers(rects, base + 12, base + 10), verb == EShapeVerb::Paint) << base;
            }
        }
    }
}
