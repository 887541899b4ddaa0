#pragma once

// Pixel expectations every drawing port that owns pixels must meet, so the headless
// raster port and the QPainter port cover exactly the same pixels as the old ports did.
// A test binary includes this once and instantiates the suite with its port:
//   INSTANTIATE_TEST_SUITE_P(Raster, DrawPortPixels, testing::Values(&MakeRasterPort));

#include "platform/framework/CDrawImage.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/UScanConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// A port of width x height pixels, white, with a way to read its pixels back.
class IPixelPort
{
public:
    virtual ~IPixelPort() = default;
    virtual IDrawPort& Port() = 0;
    // The pixel at port coordinates (origin 0, 0).
    virtual RGBColor Pixel(std::int32_t x, std::int32_t y) = 0;
};

using PixelPortFactory = std::unique_ptr<IPixelPort> (*)(SDimension32 size);

class DrawPortPixels : public testing::TestWithParam<PixelPortFactory>
{
protected:
    void SetUp() override { mPixels = GetParam()({64, 64}); }
    IDrawPort& Port() { return mPixels->Port(); }
    bool IsBlack(std::int32_t x, std::int32_t y) { return mPixels->Pixel(x, y) == RGBColor{0, 0, 0}; }
    bool IsWhite(std::int32_t x, std::int32_t y) { return mPixels->Pixel(x, y) == RGBColor{0xFFFF, 0xFFFF, 0xFFFF}; }
    int CountBlack(const SRect32& r)
    {
        int n = 0;
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                n += IsBlack(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    int CountBlackEverywhere() { return CountBlack({0, 0, 64, 64}); }

    std::unique_ptr<IPixelPort> mPixels;
};

TEST_P(DrawPortPixels, AFramedRectangleLiesInsideItWithThePenWidth)
{
    const SRect32 r{10, 12, 30, 40};
    for (int pen : {0, 1, 3}) {
        SetUp();
        Port().PenSize(pen, pen);
        Port().FrameRect(r);
        if (pen == 0) {
            EXPECT_EQ(CountBlackEverywhere(), 0) << "a pen of size 0 frames nothing";
            continue;
        }
        int band = r.Width() * r.Height() - (r.Width() - 2 * pen) * (r.Height() - 2 * pen);
        EXPECT_EQ(CountBlack(r), band) << "pen " << pen;
        EXPECT_EQ(CountBlackEverywhere(), band) << "pen " << pen << ": nothing outside the rectangle";
        EXPECT_TRUE(IsBlack(r.left, r.top));
        EXPECT_TRUE(IsBlack(r.right - 1, r.bottom - 1));
        EXPECT_TRUE(IsBlack(r.left + pen - 1, r.top + 15));
        EXPECT_TRUE(IsWhite(r.left + pen, r.top + 15));
    }
}

TEST_P(DrawPortPixels, ThePenHangsRightAndDownOfTheLine)
{
    Port().PenSize(3, 2);
    Port().MoveTo(10, 20);
    Port().LineTo(30, 20);
    // Columns 10 to 32 (the pen's width past the end), rows 20 and 21.
    EXPECT_EQ(CountBlackEverywhere(), 23 * 2);
    EXPECT_EQ(CountBlack({20, 10, 22, 33}), 23 * 2);

    SetUp();
    Port().MoveTo(5, 5);
    Port().LineTo(5, 9); // a one-pixel pen draws both ends
    EXPECT_EQ(CountBlackEverywhere(), 5);
    EXPECT_TRUE(IsBlack(5, 5));
    EXPECT_TRUE(IsBlack(5, 9));

    SetUp();
    Port().MoveTo(2, 3);
    Port().LineTo(12, 8); // a slanted line: one pixel per column, both ends drawn
    EXPECT_EQ(CountBlackEverywhere(), 11);
    EXPECT_TRUE(IsBlack(2, 3));
    EXPECT_TRUE(IsBlack(12, 8));

    SetUp();
    Port().PenSize(0, 4);
    Port().MoveTo(5, 5);
    Port().LineTo(40, 40);
    EXPECT_EQ(CountBlackEverywhere(), 0);
}

TEST_P(DrawPortPixels, PaintedShapesCoverTheirRectangleOnly)
{
    Port().PaintRect({4, 6, 8, 16});
    EXPECT_EQ(CountBlackEverywhere(), 40);

    SetUp();
    const SRect32 oval{10, 10, 30, 30};
    Port().PaintOval(oval);
    int painted = CountBlackEverywhere();
    EXPECT_EQ(CountBlack(oval), painted);
    EXPECT_NEAR(painted, 314, 12); // pi r^2 for r = 10
    EXPECT_TRUE(IsBlack(20, 10));
    EXPECT_TRUE(IsWhite(10, 10));

    SetUp();
    Port().PenSize(2, 2);
    Port().FrameOval(oval);
    EXPECT_TRUE(IsWhite(20, 20));
    EXPECT_TRUE(IsBlack(20, 10));
    EXPECT_TRUE(IsBlack(20, 11));
    EXPECT_TRUE(IsWhite(20, 12));
    EXPECT_TRUE(IsBlack(29, 20));
    EXPECT_EQ(CountBlack(oval), CountBlackEverywhere());

    SetUp();
    Port().PaintArc(oval, 0, 90); // the top right quarter
    EXPECT_TRUE(IsBlack(25, 14));
    EXPECT_TRUE(IsWhite(14, 14));
    EXPECT_TRUE(IsWhite(25, 25));
    EXPECT_TRUE(IsWhite(14, 25));

    SetUp();
    Port().PaintRoundRect({10, 10, 30, 40}, {10, 10});
    EXPECT_TRUE(IsWhite(10, 10));
    EXPECT_TRUE(IsBlack(11, 15));
    EXPECT_TRUE(IsBlack(25, 20));
}

// Ovals one pixel to many wide, odd and even, beyond the port's edges, cut by a clip, seen
// from another origin, painted, framed and inverted: exactly the pixels the edge list finds
// for the same outline, each inverted once.
TEST_P(DrawPortPixels, OvalsCoverTheEdgeListsPixelsEachOnce)
{
    struct SCase
    {
        SRect32 oval;
        SDimension32 pen;
        SRect32 clip; // in local coordinates
        SPoint32 origin;
    };
    const SRect32 all{-1000, -1000, 1000, 1000};
    const SCase cases[] = {
        {{10, 10, 11, 11}, {1, 1}, all, {0, 0}},
        {{10, 10, 12, 13}, {1, 1}, all, {0, 0}},
        {{5, 7, 12, 12}, {1, 1}, all, {0, 0}},
        {{3, 4, 20, 13}, {2, 1}, all, {0, 0}},
        {{4, 3, 45, 58}, {1, 3}, all, {0, 0}},
        {{-20, -9, 40, 50}, {3, 2}, all, {0, 0}},
        {{30, 40, 90, 101}, {5, 5}, all, {0, 0}},
        {{8, 8, 58, 41}, {1, 1}, {20, 0, 30, 64}, {0, 0}},
        {{8, 8, 58, 41}, {4, 4}, {0, 30, 64, 37}, {0, 0}},
        {{30, 2, 33, 62}, {1, 1}, all, {0, 0}},
        {{2, 30, 62, 33}, {2, 2}, all, {0, 0}},
        {{-95, 207, -40, 250}, {2, 3}, {-90, 210, -50, 245}, {200, -100}},
    };
    for (const SCase& c : cases) {
        for (EShapeVerb verb : {EShapeVerb::Paint, EShapeVerb::Frame, EShapeVerb::Invert}) {
            SetUp();
            Port().SetOrigin(c.origin.h, c.origin.v);
            Port().SetClipRect(c.clip);
            Port().PenSize(c.pen.width, c.pen.height);
            switch (verb) {
            case EShapeVerb::Frame:
                Port().FrameOval(c.oval);
                break;
            case EShapeVerb::Invert:
                Port().InvertOval(c.oval);
                break;
            default:
                Port().PaintOval(c.oval);
                break;
            }
            SShape shape;
            shape.kind = EShapeKind::Oval;
            shape.rect = c.oval;
            const SRect32 visible{std::max(c.clip.top, c.origin.v), std::max(c.clip.left, c.origin.h),
                                  std::min(c.clip.bottom, c.origin.v + 64), std::min(c.clip.right, c.origin.h + 64)};
            UScanConverter::SWork work;
            std::vector<SRect32> rects;
            UScanConverter::AppendRectsByEdgeList(
                UDrawShapes::Shape(verb == EShapeVerb::Frame ? verb : EShapeVerb::Paint, shape, c.pen), visible, work,
                rects);
            std::array<std::array<bool, 64>, 64> expected{};
            for (const SRect32& r : rects) {
                for (std::int32_t v = r.top; v < r.bottom; ++v) {
                    for (std::int32_t h = r.left; h < r.right; ++h) {
                        expected[std::size_t(v - c.origin.v)][std::size_t(h - c.origin.h)] = true;
                    }
                }
            }
            int wrong = 0;
            for (std::int32_t y = 0; y < 64; ++y) {
                for (std::int32_t x = 0; x < 64; ++x) {
                    wrong += IsBlack(x, y) != expected[std::size_t(y)][std::size_t(x)] ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << "oval " << c.oval.left << "," << c.oval.top << " to " << c.oval.right << ","
                                << c.oval.bottom << ", verb " << int(verb);
            EXPECT_FALSE(rects.empty());
        }
    }
}

TEST_P(DrawPortPixels, PolygonsFillByParityAndFrameWithThePen)
{
    SPolygon32 star;
    for (SPoint32 p : std::vector<SPoint32>{{32, 2}, {50, 60}, {2, 22}, {62, 22}, {14, 60}, {32, 2}}) {
        star.points.push_back(p);
    }
    Port().PaintPoly(star);
    EXPECT_TRUE(IsWhite(32, 35)) << "the middle of a star is outside by parity";
    EXPECT_TRUE(IsBlack(32, 12));
    EXPECT_TRUE(IsWhite(0, 0));

    SetUp();
    Port().PenSize(0, 0);
    Port().FramePoly(star);
    EXPECT_EQ(CountBlackEverywhere(), 0);

    SetUp();
    SPolygon32 square{{{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}};
    Port().PaintPoly(square);
    EXPECT_EQ(CountBlackEverywhere(), 100) << "a polygon on the pixel grid covers what a rectangle does";
    SetUp();
    Port().FramePoly(square);
    EXPECT_EQ(CountBlackEverywhere(), 11 * 4 - 4) << "each one-pixel line covers both its ends";
}

TEST_P(DrawPortPixels, XorTwiceRestoresAndPatternsAlternate)
{
    Port().FillRect({0, 0, 16, 16}, SPattern::Gray());
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(IsBlack(x, y), (x + y) % 2 == 0) << x << "," << y;
        }
    }
    int before = CountBlackEverywhere();
    Port().PenMode(EPenMode::Xor);
    Port().PaintRect({4, 4, 24, 24});
    EXPECT_TRUE(IsBlack(20, 20)) << "xor turns white into black";
    EXPECT_TRUE(IsWhite(5, 5) != IsWhite(4, 5));
    Port().PaintRect({4, 4, 24, 24});
    EXPECT_EQ(CountBlackEverywhere(), before);
    EXPECT_TRUE(IsWhite(20, 20));

    SetUp();
    Port().PenSize(3, 3);
    Port().MoveTo(5, 5);
    Port().LineTo(40, 21);
    int covered = CountBlackEverywhere();
    SetUp();
    Port().PenSize(3, 3);
    Port().PenMode(EPenMode::Xor);
    Port().MoveTo(5, 5);
    Port().LineTo(40, 21);
    EXPECT_EQ(CountBlackEverywhere(), covered) << "a thick xor pen inverts each pixel once";
    SPolygon32 triangle{{{10, 10}, {50, 10}, {30, 40}, {10, 10}}};
    Port().FramePoly(triangle);
    Port().PenMode(EPenMode::Copy);
    Port().RGBForeColor({0xFFFF, 0xFFFF, 0xFFFF});
    Port().FramePoly(triangle);
    Port().RGBForeColor({0, 0, 0});
    Port().PenMode(EPenMode::Xor);
    Port().FramePoly(triangle);
    EXPECT_TRUE(IsBlack(10, 10)) << "corners shared by two sides are inverted once";
    EXPECT_TRUE(IsBlack(50, 10));

    SetUp();
    Port().InvertRect({0, 0, 2, 2});
    Port().InvertRect({0, 0, 1, 1});
    EXPECT_EQ(CountBlackEverywhere(), 3);
}

TEST_P(DrawPortPixels, ModesAndColoursFollowTheOldRules)
{
    const RGBColor red{0xFFFF, 0, 0};
    Port().RGBForeColor(red);
    Port().PaintRect({0, 0, 8, 8});
    Port().RGBForeColor({0, 0, 0});
    Port().PenMode(EPenMode::Or);
    Port().PenPat(SPattern::Gray());
    Port().PaintRect({0, 0, 8, 8});
    EXPECT_EQ(mPixels->Pixel(0, 0), (RGBColor{0, 0, 0}));
    EXPECT_EQ(mPixels->Pixel(1, 0), red) << "or leaves the destination under clear bits";

    Port().PenMode(EPenMode::Copy);
    Port().PenPat(SPattern::Black());
    Port().RGBBackColor({0, 0, 0xFFFF});
    Port().EraseRect({0, 0, 2, 2});
    EXPECT_EQ(mPixels->Pixel(1, 1), (RGBColor{0, 0, 0xFFFF}));

    Port().PenMode(EPenMode::Blend);
    Port().OpColor({0x8000, 0x8000, 0x8000});
    Port().PaintRect({20, 20, 30, 30}); // black half over white
    RGBColor mixed = mPixels->Pixel(25, 25);
    EXPECT_NEAR(mixed.red / 257, 128, 1);
    EXPECT_EQ(mixed.red, mixed.blue);
}

TEST_P(DrawPortPixels, OriginAndClipPlaceAndCutTheDrawing)
{
    Port().SetOrigin(100, 200);
    Port().PaintRect({200, 100, 210, 110});
    EXPECT_EQ(CountBlack({0, 0, 10, 10}), 100);
    EXPECT_EQ(CountBlackEverywhere(), 100);

    SetUp();
    Port().SetClipRect({10, 10, 20, 30});
    Port().PaintRect({0, 0, 64, 64});
    EXPECT_EQ(CountBlackEverywhere(), 10 * 20);
    EXPECT_TRUE(IsBlack(10, 10));
    EXPECT_TRUE(IsWhite(30, 15));

    SetUp();
    Port().SetOrigin(1, 0);
    Port().FillRect({0, 0, 4, 4}, SPattern::Gray()); // patterns follow local coordinates
    EXPECT_TRUE(IsWhite(0, 0)) << "local (1, 0) has a clear bit";
    EXPECT_TRUE(IsBlack(1, 0));
}

namespace DrawPortImages
{
// Premultiplied: opaque red, opaque green, blue covering half, and clear.
inline CDrawImage FourQuadrants()
{
    return CDrawImage(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0x80000080u, 0});
}

// The 8-bit components of a pixel, each within tolerance of the expected ones.
inline testing::AssertionResult Near(const RGBColor& pixel, int red, int green, int blue, int tolerance = 2)
{
    const int r = pixel.red / 257;
    const int g = pixel.green / 257;
    const int b = pixel.blue / 257;
    if (std::abs(r - red) <= tolerance && std::abs(g - green) <= tolerance && std::abs(b - blue) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << r << ", " << g << ", " << b << ") is not near (" << red << ", "
                                       << green << ", " << blue << ")";
}
} // namespace DrawPortImages

TEST_P(DrawPortPixels, ImagesFillTheirBoxLaidOverByTheirCoverageAndTheOpacity)
{
    using DrawPortImages::Near;
    // Scaled by 4, nearest pixels: each quadrant 4 x 4; half the blue over white.
    Port().DrawImage(DrawPortImages::FourQuadrants(), {10, 10, 18, 18});
    for (std::int32_t d : {0, 3}) {
        EXPECT_TRUE(Near(mPixels->Pixel(10 + d, 10 + d), 255, 0, 0, 0));
        EXPECT_TRUE(Near(mPixels->Pixel(14 + d, 10 + d), 0, 255, 0, 0));
        EXPECT_TRUE(Near(mPixels->Pixel(10 + d, 14 + d), 127, 127, 255));
        EXPECT_TRUE(IsWhite(14 + d, 14 + d));
    }
    EXPECT_TRUE(IsWhite(9, 10));
    EXPECT_TRUE(IsWhite(18, 10));
    EXPECT_TRUE(IsWhite(10, 18));

    // Opacity weighs the coverage: opaque red at 0.4 over white, half blue at 0.5 over black.
    Port().PaintRect({30, 30, 40, 40});
    Port().DrawImage(DrawPortImages::FourQuadrants(), {20, 0, 22, 2}, 0.4);
    Port().DrawImage(DrawPortImages::FourQuadrants(), {30, 30, 32, 32}, 0.5);
    EXPECT_TRUE(Near(mPixels->Pixel(0, 20), 255, 153, 153));
    EXPECT_TRUE(Near(mPixels->Pixel(30, 31), 0, 0, 64));
    EXPECT_TRUE(IsBlack(31, 31)) << "clear pixels leave what is there";
}

TEST_P(DrawPortPixels, ImagesFollowTheOriginAndTheClip)
{
    Port().SetOrigin(100, 200);
    Port().SetClipRect({200, 100, 206, 103});
    Port().DrawImage(DrawPortImages::FourQuadrants(), {200, 100, 208, 108});
    EXPECT_TRUE(DrawPortImages::Near(mPixels->Pixel(0, 0), 255, 0, 0, 0));
    EXPECT_TRUE(DrawPortImages::Near(mPixels->Pixel(2, 3), 255, 0, 0, 0));
    EXPECT_TRUE(DrawPortImages::Near(mPixels->Pixel(2, 5), 127, 127, 255));
    EXPECT_TRUE(IsWhite(3, 0)) << "right of the clip";
    EXPECT_TRUE(IsWhite(0, 6)) << "below the clip";
    int touched = 0;
    for (std::int32_t y = 0; y < 64; ++y) {
        for (std::int32_t x = 0; x < 64; ++x) {
            touched += IsWhite(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(touched, 3 * 6);
}

TEST_P(DrawPortPixels, NothingIsDrawnOfANullImageAnEmptyBoxNoOpacityOrWhileAPolygonIsRecorded)
{
    const CDrawImage image = DrawPortImages::FourQuadrants();
    Port().DrawImage(CDrawImage(), {0, 0, 10, 10});
    Port().DrawImage(CDrawImage(3, 3, {0xFF000000u}), {0, 0, 10, 10}); // too few pixels: null
    Port().DrawImage(image, {10, 10, 10, 20});
    Port().DrawImage(image, {10, 20, 0, 30});
    Port().DrawImage(image, {0, 0, 10, 10}, 0.0);
    Port().DrawImage(image, {0, 0, 10, 10}, -1.0);
    Port().DrawImage(image, {0, 0, 10, 10}, std::numeric_limits<double>::quiet_NaN());
    Port().OpenPoly();
    Port().DrawImage(image, {0, 0, 10, 10});
    Port().ClosePoly();
    EXPECT_EQ(CountBlackEverywhere(), 0);
    for (std::int32_t y = 0; y < 64; y += 2) {
        for (std::int32_t x = 0; x < 64; x += 2) {
            ASSERT_TRUE(IsWhite(x, y)) << x << "," << y;
        }
    }
    // An opacity above 1 is full.
    Port().DrawImage(image, {0, 0, 2, 2}, 7.0);
    EXPECT_TRUE(DrawPortImages::Near(mPixels->Pixel(1, 0), 0, 255, 0, 0));
}

TEST_P(DrawPortPixels, SmoothScalingRampsBetweenPixelsWhereNearestSteps)
{
    // Black and white side by side, drawn 16 wide.
    const CDrawImage image(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    Port().DrawImage(image, {0, 0, 1, 16}, 1.0, EImageScaling::Nearest);
    Port().DrawImage(image, {2, 0, 3, 16}, 1.0, EImageScaling::Smooth);
    std::vector<int> nearest;
    std::vector<int> smooth;
    for (std::int32_t x = 0; x < 16; ++x) {
        nearest.push_back(mPixels->Pixel(x, 0).red / 257);
        smooth.push_back(mPixels->Pixel(x, 2).red / 257);
    }
    EXPECT_EQ(std::count(nearest.begin(), nearest.end(), 0), 8);
    EXPECT_EQ(std::count(nearest.begin(), nearest.end(), 255), 8);
    // Dark at the left end, light at the right, rising in between through greys.
    EXPECT_LT(smooth.front(), 20);
    EXPECT_GT(smooth.back(), 235);
    EXPECT_TRUE(std::is_sorted(smooth.begin(), smooth.end()));
    EXPECT_GT(std::count_if(smooth.begin(), smooth.end(), [](int v) { return v > 40 && v < 215; }), 3);
}
