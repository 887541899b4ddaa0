#include "platform/framework/UDrawShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Pixels = std::set<std::pair<std::int32_t, std::int32_t>>;

// The old ports' line, stamped the slow way: the pen's rectangle at every step of the longer
// axis, both ends included, the other coordinate rounded half up; what lies within limit.
Pixels Stamped(SPoint32 from, SPoint32 to, SDimension32 pen, const SRect32& limit)
{
    Pixels pixels;
    const std::int32_t dx = to.h - from.h;
    const std::int32_t dy = to.v - from.v;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int32_t steps = std::max(std::abs(dx), std::abs(dy));
    // j * d / steps is exact where it ends in one half, so the rounding sees the true value.
    auto along = [steps](std::int32_t j, std::int32_t d) {
        return steps == 0 ? 0 : std::int32_t(std::floor(double(j * d) / steps + 0.5));
    };
    for (std::int32_t j = 0; j <= steps; ++j) {
        const std::int32_t h = xMajor ? from.h + (dx < 0 ? -j : j) : from.h + along(j, dx);
        const std::int32_t v = xMajor ? from.v + along(j, dy) : from.v + (dy < 0 ? -j : j);
        for (std::int32_t y = v; y < v + pen.height; ++y) {
            for (std::int32_t x = h; x < h + pen.width; ++x) {
                if (x >= limit.left && x < limit.right && y >= limit.top && y < limit.bottom) {
                    pixels.insert({x, y});
                }
            }
        }
    }
    return pixels;
}

// The pixels of rects, failing the test where two of them overlap.
Pixels Covered(const std::vector<SRect32>& rects)
{
    Pixels pixels;
    for (const SRect32& r : rects) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                EXPECT_TRUE(pixels.insert({x, y}).second) << "pixel " << x << "," << y << " covered twice";
            }
        }
    }
    return pixels;
}
} // namespace

TEST(DrawShapes, LinesCoverTheStampedPenOnceWithinTheLimit)
{
    const SDimension32 pens[] = {{1, 1}, {3, 2}, {1, 4}, {5, 5}};
    const SRect32 limits[] = {{-100, -100, 100, 100}, {2, 1, 9, 7}};
    for (std::int32_t dx = -9; dx <= 9; ++dx) {
        for (std::int32_t dy = -9; dy <= 9; ++dy) {
            for (SDimension32 pen : pens) {
                for (const SRect32& limit : limits) {
                    SCOPED_TRACE(testing::Message() << "to " << dx << "," << dy << " pen " << pen.width << "x"
                                                    << pen.height << " limit left " << limit.left);
                    const SPoint32 from{3, 4};
                    const SPoint32 to{3 + dx, 4 + dy};
                    std::vector<SRect32> rects;
                    UDrawShapes::LineRects(from, to, pen, limit, rects);
                    ASSERT_EQ(Covered(rects), Stamped(from, to, pen, limit));
                }
            }
        }
    }
}

TEST(DrawShapes, LongLinesCoverTheStampedPenWherePartlyCut)
{
    // Long enough that each row's ends, stepped from row to row, would drift if they did.
    // Every tenth is longer than a thin line that is walked step by step.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> coordinate(-300, 300);
    std::uniform_int_distribution<std::int32_t> far(-1500, 1500);
    std::uniform_int_distribution<std::int32_t> penSide(1, 4);
    const SRect32 limits[] = {{-400, -400, 400, 400}, {-37, -61, 52, 45}};
    for (int n = 0; n < 300; ++n) {
        auto& spread = n % 10 == 1 ? far : coordinate;
        const SPoint32 from{spread(random), spread(random)};
        const SPoint32 to{spread(random), spread(random)};
        const SDimension32 pen = n % 2 ? SDimension32{1, 1} : SDimension32{penSide(random), penSide(random)};
        for (const SRect32& limit : limits) {
            SCOPED_TRACE(testing::Message() << from.h << "," << from.v << " to " << to.h << "," << to.v << " pen "
                                            << pen.width << "x" << pen.height << " limit left " << limit.left);
            std::vector<SRect32> rects;
            UDrawShapes::LineRects(from, to, pen, limit, rects);
            ASSERT_EQ(Covered(rects), Stamped(from, to, pen, limit));
        }
    }
}

TEST(DrawShapes, NoPenCostsMoreRectanglesThanTheLimitHasRows)
{
    // As a damaged polygon drew: a pen of 1.6e9 pixels, centred on a short line. Each run of
    // rows within the limit is one rectangle however wide the pen.
    const SDimension32 huge{1600000000, 1600000000};
    const SRect32 screen{0, 0, 600, 800};
    std::vector<SRect32> rects;
    UDrawShapes::LineRects({-800000000 + 120, -800000000 + 90}, {-800000000 + 170, -800000000 + 131}, huge, screen,
                           rects);
    ASSERT_EQ(rects.size(), 1u) << "every pixel of the limit is covered";
    EXPECT_EQ(rects[0], screen);

    // A long steep line with a wide pen across a small limit: at most a rectangle per column.
    rects.clear();
    UDrawShapes::LineRects({-2000000000, -2000000000}, {2000000000, 1999999999}, {1000000, 3}, {0, 0, 50, 40}, rects);
    EXPECT_LE(rects.size(), 50u);
    EXPECT_FALSE(rects.empty());

    // The one pixel a hit test draws into.
    rects.clear();
    UDrawShapes::LineRects({-800000000, -800000000}, {-799999900, -799999950}, huge, {5, 5, 6, 6}, rects);
    EXPECT_EQ(rects, (std::vector<SRect32>{{5, 5, 6, 6}}));

    rects.clear();
    UDrawShapes::LineRects({0, 0}, {10, 10}, {0, 1600000000}, {0, 0, 64, 64}, rects);
    EXPECT_TRUE(rects.empty()) << "a pen of width 0 draws nothing";
}

TEST(DrawShapes, AFramedRectangleIsFourDisjointBands)
{
    SShape frame;
    frame.rect = {10, 20, 30, 50};
    const SCoverage thin = UDrawShapes::Shape(EShapeVerb::Frame, frame, {3, 2});
    EXPECT_TRUE(thin.rects && thin.disjoint);
    EXPECT_EQ(thin.contours.size(), 4u);
    double area = 0;
    for (const auto& c : thin.contours) {
        area += (c[2].x - c[0].x) * (c[2].y - c[0].y);
    }
    EXPECT_EQ(area, 30 * 20 - 24 * 16);

    for (SDimension32 pen : {SDimension32{20, 20}, SDimension32{2147483647, 2147483647}}) {
        const SCoverage solid = UDrawShapes::Shape(EShapeVerb::Frame, frame, pen);
        ASSERT_EQ(solid.contours.size(), 1u) << "a pen wider than half the rectangle fills it";
        EXPECT_EQ(solid.contours[0][0], (SPointD{20, 10}));
        EXPECT_EQ(solid.contours[0][2], (SPointD{50, 30}));
    }
    // Rounded and oval frames of the widest pen are their whole shape.
    frame.kind = EShapeKind::RoundRect;
    frame.corner = {8, 8};
    EXPECT_EQ(UDrawShapes::Shape(EShapeVerb::Frame, frame, {2147483647, 2147483647}).contours.size(), 1u);
    frame.kind = EShapeKind::Oval;
    EXPECT_EQ(UDrawShapes::Shape(EShapeVerb::Frame, frame, {2147483647, 2147483647}).contours.size(), 1u);
}

// The ports keep the sines and cosines of the ovals they drew; the shapes made from kept ones
// must be the shapes made afresh, bit for bit, whichever entries were kept or let go.
TEST(DrawShapes, OvalsAndArcsFromKeptSamplesAndInReusedListsAreTheFreshOnes)
{
    SArcSamples samples;
    SCoverage reused; // one after another: an oval's, a polygon's, an arc's
    int compared = 0;
    for (int round = 0; round < 2; ++round) {
        for (std::int32_t size : {1, 2, 7, 16, 33, 60, 61, 250, 900}) {
            for (EShapeKind kind : {EShapeKind::Oval, EShapeKind::Poly, EShapeKind::Arc}) {
                for (EShapeVerb verb : {EShapeVerb::Paint, EShapeVerb::Frame}) {
                    SShape shape;
                    shape.kind = kind;
                    shape.rect = {-5 + size, 3, 2 * size, 3 + size + size / 3};
                    shape.polygon.points = {{3, -5 + size}, {3 + size, 2 * size}, {3, 2 * size}};
                    shape.startAngle = 35 * round - 20;
                    shape.arcAngle = 250 - 100 * round;
                    const SCoverage fresh = UDrawShapes::Shape(verb, shape, {2, 3});
                    const SCoverage kept = UDrawShapes::Shape(verb, shape, {2, 3}, nullptr, &samples);
                    UDrawShapes::ShapeInto(verb, shape, {2, 3}, nullptr, &samples, reused);
                    for (const SCoverage* other : {&kept, static_cast<const SCoverage*>(&reused)}) {
                        ASSERT_EQ(other->contours.size(), fresh.contours.size());
                        EXPECT_EQ(other->evenOdd, fresh.evenOdd);
                        EXPECT_EQ(other->rects, fresh.rects);
                        EXPECT_EQ(other->disjoint, fresh.disjoint);
                        EXPECT_EQ(other->ovals.size(), fresh.ovals.size());
                        for (std::size_t c = 0; c < fresh.contours.size(); ++c) {
                            ASSERT_EQ(other->contours[c].size(), fresh.contours[c].size());
                            for (std::size_t i = 0; i < fresh.contours[c].size(); ++i) {
                                // Bit for bit: == would take -0 for 0.
                                EXPECT_EQ(std::signbit(other->contours[c][i].x), std::signbit(fresh.contours[c][i].x));
                                EXPECT_EQ(other->contours[c][i], fresh.contours[c][i]);
                                ++compared;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

// An oval's points are worked out two at a time where the processor can: each must still be
// the centre plus the radius times the sine or cosine of its angle, clockwise from the top, and
// a frame's hole the inner oval's points the other way round.
TEST(DrawShapes, OvalPointsAreTheCentrePlusTheRadiiTimesTheSinesAndCosines)
{
    constexpr double kPi = 3.141592653589793;
    auto expectOval = [](const std::vector<SPointD>& contour, const SRect32& r, bool hole, const std::string& what) {
        const double cx = (double(r.left) + double(r.right)) / 2.0;
        const double cy = (double(r.top) + double(r.bottom)) / 2.0;
        const double rx = (double(r.right) - double(r.left)) / 2.0;
        const double ry = (double(r.bottom) - double(r.top)) / 2.0;
        const std::size_t n = contour.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double a = (0.0 + 360.0 * double(i) / double(n)) * kPi / 180.0;
            const SPointD expected{cx + rx * std::sin(a), cy - ry * std::cos(a)};
            const SPointD& got = contour[hole ? n - 1 - i : i];
            ASSERT_EQ(got, expected) << what << " point " << i << " of " << n;
            ASSERT_EQ(std::signbit(got.x), std::signbit(expected.x)) << what << " point " << i;
        }
    };
    SArcSamples samples;
    for (const SRect32& r : std::vector<SRect32>{{0, 0, 9, 5},
                                                 {10, -7, 41, 30},
                                                 {-60, -60, 61, 0},
                                                 {5, 5, 12, 9},
                                                 {2000000000, -2100000000, 2000000333, -2099999001}}) {
        const std::string what = "oval " + std::to_string(r.left) + "," + std::to_string(r.top);
        SShape shape;
        shape.kind = EShapeKind::Oval;
        shape.rect = r;
        const SCoverage painted = UDrawShapes::Shape(EShapeVerb::Paint, shape, {1, 1}, nullptr, &samples);
        ASSERT_EQ(painted.contours.size(), 1u) << what;
        expectOval(painted.contours[0], r, false, what);
        const SCoverage framed = UDrawShapes::Shape(EShapeVerb::Frame, shape, {1, 2});
        ASSERT_EQ(framed.contours.size(), 2u) << what;
        expectOval(framed.contours[0], r, false, what);
        expectOval(framed.contours[1], {r.top + 2, r.left + 1, r.bottom - 2, r.right - 1}, true, what + " hole");
    }
}
