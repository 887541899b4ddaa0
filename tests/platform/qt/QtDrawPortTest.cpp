#include "platform/framework/CRasterDrawPort.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/CQtTextMeasurer.h"

#include "support/DrawPortPixelTests.h"

#include <QImage>

namespace
{
RGBColor FromQColor(QRgb c)
{
    return {std::uint16_t(qRed(c) * 257), std::uint16_t(qGreen(c) * 257), std::uint16_t(qBlue(c) * 257)};
}

QImage WhiteImage(SDimension32 size)
{
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

class CQtPixels : public IPixelPort
{
public:
    explicit CQtPixels(SDimension32 size) : mImage(WhiteImage(size)), mPort(&mImage) {}
    IDrawPort& Port() override { return mPort; }
    RGBColor Pixel(std::int32_t x, std::int32_t y) override
    {
        const QImage& image = mImage;
        return FromQColor(image.pixel(x, y));
    }

private:
    QImage mImage;
    CQtDrawPort mPort;
};

std::unique_ptr<IPixelPort> MakeQtPort(SDimension32 size)
{
    return std::make_unique<CQtPixels>(size);
}

// Draws the same scene into a QPainter port and the headless raster port.
void DrawScene(IDrawPort& port)
{
    port.SetOrigin(-3, -2);
    port.PenSize(2, 3);
    port.MoveTo(0, 0);
    port.LineTo(57, 21);
    port.LineTo(8, 50);
    port.PenSize(1, 1);
    port.MoveTo(60, 5);
    port.LineTo(5, 60);
    port.RGBForeColor({0x6600, 0xFF00, 0x6600});
    port.FrameOval({30, 30, 61, 55});
    port.PaintArc({2, 2, 40, 30}, 225, 90);
    port.PenPat(SPattern::DarkGray());
    port.PaintRoundRect({40, 5, 60, 30}, {8, 6});
    port.PenNormal();
    port.PenMode(EPenMode::NotOr);
    port.PenPat(SPattern::LightGray());
    port.RGBForeColor({0, 0, 0xFFFF});
    port.PaintRect({10, 10, 40, 40});
    port.PenMode(EPenMode::Xor);
    port.PenPat(SPattern::Black());
    port.PenSize(3, 3);
    SPolygon32 poly{{{10, 50}, {30, 35}, {50, 58}, {10, 50}}};
    port.FramePoly(poly);
    port.PenMode(EPenMode::Copy);
    port.FillPoly(poly, SPattern::Gray());
}
} // namespace

INSTANTIATE_TEST_SUITE_P(QPainter, DrawPortPixels, testing::Values(&MakeQtPort));

TEST(QtDrawPort, CoversTheSamePixelsAsTheHeadlessPort)
{
    CQtPixels qt({64, 64});
    CRasterDrawPort raster({64, 64});
    DrawScene(qt.Port());
    DrawScene(raster);
    int differing = 0;
    for (std::int32_t y = 0; y < 64; ++y) {
        for (std::int32_t x = 0; x < 64; ++x) {
            if (!(qt.Pixel(x, y) == raster.GetPixel(x + raster.GetOrigin().h, y + raster.GetOrigin().v))) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(QtDrawPort, ABorrowedPainterKeepsItsFrameAndStateAfterwards)
{
    QImage image = WhiteImage({32, 32});
    QPainter painter(&image);
    painter.translate(10, 10);
    QPainter::RenderHints hints = painter.renderHints();
    {
        CQtDrawPort port(painter);
        EXPECT_EQ(port.GetPortBounds(), (SRect32{-10, -10, 22, 22}));
        port.PaintRect({0, 0, 5, 5});
    }
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(10, 10));
    EXPECT_TRUE(painter.renderHints() == hints);
    painter.end();
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
}

TEST(QtDrawPort, APortOnADeviceThatCannotBePaintedDrawsNothing)
{
    QImage none;
    CQtDrawPort port(&none);
    EXPECT_TRUE(port.GetPortBounds().IsEmpty());
    port.PaintRect({0, 0, 10, 10});
    port.DrawTextBox("Text", {0, 0, 10, 10}, {}, {0, 0, 0}, EJustification::Left);
}

TEST(QtDrawPort, TextIsDrawnInsideTheExtentItReports)
{
    CQtTextMeasurer measurer;
    ITextMeasurer* previous = &TextMeasurer::Get();
    TextMeasurer::Install(&measurer);
    QImage image = WhiteImage({120, 120});
    SRect32 flat;
    SRect32 turned;
    {
        CQtDrawPort port(&image);
        flat = port.DrawTextBox("Label", {10, 10, 60, 110}, {"Gill Sans", 14.0, 0}, {0, 0, 0}, EJustification::Left);
        turned = port.DrawTextBox("Label", {60, 60, 120, 120}, {"Gill Sans", 14.0, 0}, {0, 0, 0}, EJustification::Left,
                                  90.0);
    }
    TextMeasurer::Install(previous);
    auto inked = [&](const SRect32& r) {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(120, r.bottom); ++y) {
            for (int x = std::max(0, r.left); x < std::min(120, r.right); ++x) {
                n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(inked(flat), 0);
    EXPECT_GT(inked(turned), 0);
    EXPECT_LE(turned.right, 60) << "turned clockwise about the box corner, the text lies left of it";
    SRect32 grown{std::min(flat.top, turned.top) - 2, std::min(flat.left, turned.left) - 2,
                  std::max(flat.bottom, turned.bottom) + 2, std::max(flat.right, turned.right) + 2};
    EXPECT_EQ(inked({0, 0, 120, 120}), inked(grown)) << "no ink outside the reported extents";
}
