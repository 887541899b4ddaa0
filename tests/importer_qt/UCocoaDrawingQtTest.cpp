// The drawing half of the importer's drawing helpers, drawn into images.
#include "importer/model/UCocoaDrawing/UCocoaDrawing.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr int kSize = 120;

QImage WhiteImage()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// Pixels of the image, within the rectangle, for which test holds.
template <class Test> int CountPixels(const QImage& image, const QRect& rect, Test test)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            count += test(QColor(image.pixel(x, y))) ? 1 : 0;
        }
    }
    return count;
}

bool Reddish(const QColor& c)
{
    return c.red() > 180 && c.green() < 110 && c.blue() < 110;
}

bool Bluish(const QColor& c)
{
    return c.blue() > 180 && c.red() < 110 && c.green() < 110;
}
} // namespace

TEST(UCocoaDrawingQt, TheShadowFallsBelowWhatIsDrawnWhileItIsOn)
{
    struct Case
    {
        const char* name;
        bool shadow;
    };
    for (const Case& c : {Case{"shadow on", true}, Case{"shadow off again", false}}) {
        QImage image = WhiteImage();
        QPainter painter(&image);
        SCocoaContext context{painter, std::nullopt};
        UCocoaDrawing::ShadowOn(context);
        ASSERT_TRUE(context.shadow);
        EXPECT_EQ(context.shadow->offset.width, 0.0);
        EXPECT_EQ(context.shadow->offset.height, -8.0);
        EXPECT_EQ(context.shadow->blurRadius, 12.0);
        EXPECT_EQ(context.shadow->color, CColor(0.0, 0.0, 0.0, 0.75));
        if (!c.shadow) {
            UCocoaDrawing::ShadowOff(context);
            EXPECT_FALSE(context.shadow);
        }
        painter.setBrush(Qt::blue);
        UCocoaDrawing::FillPath(context, UCocoaDrawing::PathForDRect(DRect{40, 40, 70, 80}));
        painter.end();

        EXPECT_TRUE(Bluish(QColor(image.pixel(60, 55)))) << c.name << ": the square itself, over its shadow";
        // Just below the square's bottom edge, in the middle of its width.
        const QColor below(image.pixel(60, 74));
        // Above the square, beyond the reach of the blur.
        EXPECT_TRUE(IsWhite(image, 60, 20)) << c.name << ": nothing above";
        if (c.shadow) {
            EXPECT_LT(below.lightness(), 200) << c.name;
            EXPECT_EQ(below.red(), below.blue()) << c.name << ": grey, not the square's colour";
        } else {
            EXPECT_TRUE(IsWhite(image, 60, 74)) << c.name;
        }
    }
}

TEST(UCocoaDrawingQt, ShadowsTakeTheirOwnColourAndOffset)
{
    QImage image = WhiteImage();
    QPainter painter(&image);
    SCocoaContext context{painter, std::nullopt};
    // To the right and up (y up), sharp, in opaque red.
    UCocoaDrawing::SetShadowWithOffset(context, CGSize{30.0, 20.0}, 0.0, CColor(1.0, 0.0, 0.0, 1.0));
    QPen pen(Qt::black);
    pen.setWidthF(4.0);
    painter.setPen(pen);
    UCocoaDrawing::LineFromPoint(context, CGPoint{20, 80}, CGPoint{60, 80});
    UCocoaDrawing::ClearShadow(context);
    EXPECT_FALSE(context.shadow);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(40, 80)), QColor(Qt::black));
    EXPECT_TRUE(Reddish(QColor(image.pixel(70, 60)))) << "moved 30 right and 20 up";
    EXPECT_TRUE(IsWhite(image, 40, 100));
}

TEST(UCocoaDrawingQt, ColoursAreTheFourComponentsKeptInRange)
{
    struct Case
    {
        CColor color;
        QColor expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {CColor(1.0, 0.0, 0.5, 1.0), QColor::fromRgbF(1.0f, 0.0f, 0.5f, 1.0f)},
        {CColor(0.25, 0.5, 0.75, 0.5), QColor::fromRgbF(0.25f, 0.5f, 0.75f, 0.5f)},
        {CColor(), QColor::fromRgbF(1.0f, 1.0f, 1.0f, 1.0f)},
        {CColor(2.0, -1.0, nan, 1.0), QColor::fromRgbF(1.0f, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UCocoaDrawing::ColorWithCColor(c.color), c.expected) << c.expected.name().toStdString();
    }
}

TEST(UCocoaDrawingQt, PathsOfRectanglesCirclesAndLines)
{
    EXPECT_EQ(UCocoaDrawing::PathForDRect(DRect{10, 20, 40, 70}).boundingRect(), QRectF(20, 10, 50, 30));
    EXPECT_EQ(UCocoaDrawing::PathForCircleAtPoint(CGPoint{50, 40}, 10).boundingRect(), QRectF(40, 30, 20, 20));

    QImage image = WhiteImage();
    QPainter painter(&image);
    SCocoaContext context{painter, std::nullopt};
    painter.setPen(QPen(Qt::black, 2.0));
    QPainterPath path = UCocoaDrawing::PathForLineStartingAtPoint(CGPoint{10, 10});
    UCocoaDrawing::ContinueLine(context, path, CGPoint{100, 10}, false);
    EXPECT_TRUE(IsWhite(image, 50, 10)) << "a line added without drawing";
    UCocoaDrawing::ContinueLine(context, path, CGPoint{100, 100}, true);
    painter.end();
    EXPECT_FALSE(IsWhite(image, 50, 10)) << "the whole path is stroked";
    EXPECT_FALSE(IsWhite(image, 100, 50));
    EXPECT_TRUE(IsWhite(image, 50, 50)) << "stroked, not filled";
}

TEST(UCocoaDrawingQt, TheContextTurnsAboutAPointAndMoves)
{
    struct Case
    {
        const char* name;
        double angle;
        CGPoint about;
        CGPoint offset;
        QPointF from;
        QPointF to;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"a quarter about (10, 10)", 90.0, {10, 10}, {0, 0}, {20, 10}, {10, 20}},
        {"the point itself stays", 33.0, {10, 10}, {0, 0}, {10, 10}, {10, 10}},
        {"a half, then moved", 180.0, {0, 0}, {5, -5}, {1, 2}, {-6, 3}},
        {"no turn of no size", nan, {10, 10}, {0, 0}, {20, 10}, {20, 10}},
        {"no move to nowhere", 0.0, {0, 0}, {inf, 1}, {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage();
        QPainter painter(&image);
        SCocoaContext context{painter, std::nullopt};
        UCocoaDrawing::RotateContextBy(context, c.angle, c.about);
        UCocoaDrawing::OffsetContextBy(context, c.offset);
        const QPointF mapped = painter.transform().map(c.from);
        EXPECT_NEAR(mapped.x(), c.to.x(), 1e-9) << c.name;
        EXPECT_NEAR(mapped.y(), c.to.y(), 1e-9) << c.name;
    }
}

TEST(UCocoaDrawingQt, TextIsFilledOutlinedOrHollowAndKeptInItsRectangle)
{
    const STextStyle font{"Gill Sans", 40.0, 0};
    const CColor red(1.0, 0.0, 0.0, 1.0);
    const CColor blue(0.0, 0.0, 1.0, 1.0);
    const QRect all(0, 0, kSize, kSize);
    struct Case
    {
        const char* name;
        std::optional<CColor> outline;
        double strokeWidth;
        bool filled;
        bool outlined;
    };
    const Case cases[] = {
        {"plain", std::nullopt, 0.0, true, false},
        {"a thin stroke is none", blue, 0.1, true, false},
        {"filled and outlined", blue, 8.0, true, true},
        {"hollow", blue, -8.0, false, true},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage();
        QPainter painter(&image);
        SCocoaContext context{painter, std::nullopt};
        UCocoaDrawing::DrawText(context, "HM", red, font, CGPoint{10, 10}, c.outline, c.strokeWidth);
        painter.end();
        const CGSize size = UCocoaDrawing::MeasureText("HM", font);
        const QRect measured(10, 10, int(std::ceil(size.width)), int(std::ceil(size.height)));
        EXPECT_EQ(CountPixels(image, all, Reddish) > 0, c.filled) << c.name;
        EXPECT_EQ(CountPixels(image, all, Bluish) > 0, c.outlined) << c.name;
        // Nothing far from the measured room (an outline may stand out a little).
        const int outside =
            CountPixels(image, all, [](const QColor& p) { return p != QColor(Qt::white); }) -
            CountPixels(image, measured.adjusted(-4, -4, 4, 4), [](const QColor& p) { return p != QColor(Qt::white); });
        EXPECT_EQ(outside, 0) << c.name;
    }

    // Wrapped into a rectangle too small for it, and cut at its edges.
    QImage image = WhiteImage();
    QPainter painter(&image);
    SCocoaContext context{painter, std::nullopt};
    const QRect rect(20, 30, 50, 40);
    UCocoaDrawing::DrawText(context, "MMM MMM MMM", red, font,
                            CGRect{CGPoint{double(rect.left()), double(rect.top())}, CGSize{50, 40}});
    painter.end();
    const int inside = CountPixels(image, rect, Reddish);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(CountPixels(image, all, [](const QColor& p) { return p != QColor(Qt::white); }),
              CountPixels(image, rect, [](const QColor& p) { return p != QColor(Qt::white); }));
}
