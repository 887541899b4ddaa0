#include "platform/framework/CRasterDrawPort.h"

#include "support/DrawPortPixelTests.h"

namespace
{
class CRasterPixels : public IPixelPort
{
public:
    explicit CRasterPixels(SDimension32 size) : mPort(size) {}
    IDrawPort& Port() override { return mPort; }
    RGBColor Pixel(std::int32_t x, std::int32_t y) override
    {
        return mPort.GetPixel(x + mPort.GetOrigin().h, y + mPort.GetOrigin().v);
    }

private:
    CRasterDrawPort mPort;
};

std::unique_ptr<IPixelPort> MakeRasterPort(SDimension32 size)
{
    return std::make_unique<CRasterPixels>(size);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Raster, DrawPortPixels, testing::Values(&MakeRasterPort));

TEST(RasterDrawPort, AOnePixelPortAnswersWhetherADrawingCoversItsPixel)
{
    // The way elements are hit: draw into one pixel, read it back.
    CRasterDrawPort port({1, 1});
    port.SetOrigin(-5, -5); // local (-5, -5) is the pixel
    port.MoveTo(-20, -5);
    port.LineTo(20, -5);
    EXPECT_EQ(port.GetPixel(-5, -5), (RGBColor{0, 0, 0}));

    CRasterDrawPort missed({1, 1});
    missed.MoveTo(-20, 20);
    missed.LineTo(20, 20);
    missed.PenSize(0, 0);
    missed.FrameRect({-10, -10, 10, 10});
    EXPECT_EQ(missed.GetPixel(0, 0), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(missed.GetPixel(3, 3), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF})) << "outside the port";
}

TEST(RasterDrawPort, TextCoversItsTurnedExtent)
{
    CRasterDrawPort port({64, 64});
    const RGBColor green{0, 0xFFFF, 0};
    SRect32 extent =
        port.DrawTextBox("Label", {10, 40, 64, 64}, {"Gill Sans", 10.0, 0}, green, EJustification::Left, 90.0);
    // Turned clockwise about the box's corner: the text runs down and lies left of the corner.
    EXPECT_LE(extent.right, 40);
    EXPECT_EQ(extent.top, 10);
    EXPECT_GT(extent.Height(), extent.Width());
    EXPECT_EQ(port.GetPixel(extent.left + 1, extent.top + 1), green);
    EXPECT_EQ(port.GetPixel(41, 12), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST(RasterDrawPort, AVeryLongLineCostsNoMoreThanTheVisiblePart)
{
    CRasterDrawPort port({8, 8});
    port.MoveTo(-2000000000, 3);
    port.LineTo(2000000000, 4); // half way down at x = 0: the row steps there
    EXPECT_EQ(port.GetPixel(0, 4), (RGBColor{0, 0, 0}));
    EXPECT_EQ(port.GetPixel(7, 4), (RGBColor{0, 0, 0}));
    EXPECT_EQ(port.GetPixel(0, 3), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));

    CRasterDrawPort diagonal({8, 8});
    diagonal.MoveTo(-2000000000, -2000000000);
    diagonal.LineTo(2000000000, 2000000000);
    for (std::int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(diagonal.GetPixel(i, i), (RGBColor{0, 0, 0})) << i;
    }
    EXPECT_EQ(diagonal.GetPixel(1, 0), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

// A window keeps its ovals' sines and cosines for the ports of all its paints: a port that
// takes them from samples another port filled (and let go of, for more sizes than are kept)
// sets the pixels of a port with its own.
TEST(RasterDrawPort, OvalsFromSamplesKeptAcrossPortsAreTheOwnOnes)
{
    SArcSamples samples;
    {
        CRasterDrawPort earlier({400, 400});
        earlier.ShareArcSamples(samples);
        for (std::int32_t size = 1; size < 400; size += 2) {
            earlier.FrameOval({0, 0, size, size + 1});
            earlier.PaintArc({0, 0, size + 3, size}, 30, 100);
        }
    }
    CRasterDrawPort own({120, 120});
    CRasterDrawPort shared({120, 120});
    shared.ShareArcSamples(samples);
    for (CRasterDrawPort* port : {&own, &shared}) {
        for (std::int32_t size = 3; size < 60; size += 7) {
            port->FrameOval({size, size / 2, 2 * size, size + size / 3});
            port->PaintOval({60, size, 60 + size, 2 * size + 1});
            port->FrameArc({size / 3, 60, size + 40, 110}, 30, 100);
        }
    }
    for (std::int32_t v = 0; v < 120; ++v) {
        for (std::int32_t h = 0; h < 120; ++h) {
            ASSERT_EQ(shared.GetPixel(h, v), own.GetPixel(h, v)) << h << ", " << v;
        }
    }
}

// A port keeps the lists of its last shape for the next: a polygon painted after an oval must
// not be taken for one.
TEST(RasterDrawPort, APolygonAfterAnOvalIsThePolygonAlone)
{
    SPolygon32 triangle;
    triangle.points = {{10, 10}, {70, 30}, {20, 90}};
    CRasterDrawPort afterOval({100, 100});
    afterOval.PaintOval({0, 0, 40, 40});
    afterOval.EraseRect({0, 0, 100, 100});
    afterOval.PaintPoly(triangle);
    CRasterDrawPort alone({100, 100});
    alone.PaintPoly(triangle);
    for (std::int32_t v = 0; v < 100; ++v) {
        for (std::int32_t h = 0; h < 100; ++h) {
            ASSERT_EQ(afterOval.GetPixel(h, v), alone.GetPixel(h, v)) << h << ", " << v;
        }
    }
}
