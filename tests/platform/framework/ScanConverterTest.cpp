#include "platform/framework/UScanConverter.h"

#include <gtest/gtest.h>

namespace
{
const SRect32 kAll{-1000, -1000, 1000, 1000};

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
    EXPECT_EQ(rects[0], (SRect32{10, 10, 30, 20}));

    SShape frame;
    frame.rect = {0, 0, 10, 10};
    rects = UScanConverter::Rects(UDrawShapes::Shape(EShapeVerb::Frame, frame, {2, 2}), kAll);
    EXPECT_EQ(Area(rects), 100 - 36);
    EXPECT_EQ(rects.size(), 4u) << "top band, the two sides, bottom band";
}

TEST(ScanConverter, OverlapsCountOnceAndTheLimitCuts)
{
    SCoverage twice;
    twice.contours = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}};
    EXPECT_EQ(Area(UScanConverter::Rects(twice, kAll)), 175);
    EXPECT_EQ(Area(UScanConverter::Rects(twice, {0, 0, 5, 5})), 25);
    EXPECT_TRUE(UScanConverter::Rects(twice, {20, 20, 30, 30}).empty());

    twice.evenOdd = true; // by parity the overlap is a hole
    EXPECT_EQ(Area(UScanConverter::Rects(twice, kAll)), 150);
}
