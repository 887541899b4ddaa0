/*
 * Checks the worksheet's colour schemes, grid, edges and the grey around it by drawing into a
 * bitmap and reading single pixels back. The scheme table is first tested alone, including its
 * fallback to scheme zero. The painting tests then set the scheme, spacing and grid flag in the
 * worksheet's settings, render, and compare pixels picked to lie on or between lines. The last
 * test repeats the main points through the QPainter port, so that both ports show the same
 * picture.
 */
#include "CanvasPaintFixture.h"

#include "platform/qt/CQtDrawPort.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// Channels are 16 bits wide with the value in the high byte, so full intensity is 0xFF00 here.
constexpr RGBColor kWhite{0xFF00, 0xFF00, 0xFF00};
constexpr RGBColor kBlack{0, 0, 0};

class BackgroundPainting : public CanvasPaintFixture
{
protected:
    // The columns of a worksheet row (left of the right edge) in the colour.
    static std::vector<std::int32_t> ColumnsIn(const CRasterDrawPort& port, std::int32_t row, std::int32_t right,
                                               const RGBColor& colour)
    {
        // Filled in ascending order, with right itself left out. Pass an even row that is no
        // horizontal grid line, such as 2: on a horizontal line nearly each column would match.
        std::vector<std::int32_t> columns;
        for (std::int32_t h = 0; h < right; ++h) {
            if (Near(port.GetPixel(h, row), colour)) {
                columns.push_back(h);
            }
        }
        return columns;
    }
};
} // namespace

TEST(ColorSchemes, EachSchemeHasItsGridAndBackgroundAndAnUnknownOneIsSchemeZeroAlertedOnce)
{
    struct Case
    {
        int scheme;
        RGBColor grid;
        RGBColor background;
    };
    const Case cases[] = {
        {0, {0x1100, 0x1100, 0x1100}, {0xFF00, 0xFF00, 0xFF00}},
        {1, {0xD000, 0xD000, 0xD000}, {0xFF00, 0xFF00, 0xFF00}},
        {2, {0xFF00, 0x9000, 0x9000}, {0xFF00, 0xFF00, 0xE000}},
        {3, {0xA000, 0xA000, 0xA000}, {0xFF00, 0xFF00, 0xFF00}},
    };
    // The alert is given once until this reset, so an alert from an earlier test would otherwise
    // hide the one expected here.
    UColorScheme::ResetForTesting();
    CServiceRecorder::Instance().Clear();
    for (const Case& c : cases) {
        // Values no scheme has, so an output left unwritten fails the comparison.
        RGBColor grid{1, 2, 3};
        RGBColor background{4, 5, 6};
        EXPECT_TRUE(UColorScheme::GetSchemeColors(c.scheme, grid, background));
        EXPECT_EQ(grid, c.grid) << c.scheme;
        EXPECT_EQ(background, c.background) << c.scheme;
    }
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
    // 7 comes twice and -1 is another unknown scheme, yet one alert is expected in total: it is
    // once per reset, not once per scheme.
    for (int scheme : {7, -1, 7}) {
        RGBColor grid{1, 2, 3};
        RGBColor background{4, 5, 6};
        EXPECT_FALSE(UColorScheme::GetSchemeColors(scheme, grid, background));
        EXPECT_EQ(grid, cases[0].grid);
        EXPECT_EQ(background, cases[0].background);
    }
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    // The text names the first unknown scheme, padded to two digits.
    EXPECT_NE(alerts[0].text.find("Unsupported color scheme 07 for current worksheet."), std::string::npos);
    UColorScheme::ResetForTesting();
}

TEST_F(BackgroundPainting, TheWorksheetShowsItsSchemeGridLinesEveryStepAndGreyBeyondItsEdges)
{
    Worksheet().Settings().colorScheme = 2;
    // 10 mm at zoom 2 gives a line every 20 pixels.
    Worksheet().Settings().gridSpacing = 10;
    Worksheet().Settings().showGrid = true;
    // 100 x 80 mm at zoom 2: the image is 200 x 160 in a canvas of 300 x 200.
    const auto port = Render();
    const RGBColor grid{0xFF00, 0x9000, 0x9000};
    const RGBColor background{0xFF00, 0xFF00, 0xE000};
    EXPECT_TRUE(Near(port->GetPixel(5, 5), background));
    // Vertical lines every 20 pixels, none at 0; the grid pattern sets their even rows.
    EXPECT_EQ(ColumnsIn(*port, 2, 200, grid), (std::vector<std::int32_t>{20, 40, 60, 80, 100, 120, 140, 160, 180}));
    // The neighbour of the line at 20 is background: lines are one pixel wide.
    EXPECT_TRUE(Near(port->GetPixel(21, 2), background));
    // Horizontal lines at 20, 40, ... 140; none at row 0.
    for (std::int32_t row = 0; row < 160; row += 20) {
        // Column 10 lies between the vertical lines, so a grid pixel there can only come from a
        // horizontal one.
        EXPECT_EQ(Near(port->GetPixel(10, row), grid), row > 0) << row;
    }
    // The right and bottom edges in black at the image's size, grey beyond them.
    EXPECT_TRUE(Near(port->GetPixel(200, 50), kBlack));
    EXPECT_TRUE(Near(port->GetPixel(50, 160), kBlack));
    EXPECT_TRUE(Near(port->GetPixel(250, 50), CWSBackgroundPainter::kOutsideGrey));
    EXPECT_TRUE(Near(port->GetPixel(50, 190), CWSBackgroundPainter::kOutsideGrey));
    // Outside the canvas nothing is drawn.
    EXPECT_TRUE(Near(port->GetPixel(350, 50), kWhite));
}

TEST_F(BackgroundPainting, AGridStepThatIsNotAtLeastTwoPixelsDrawsNoGrid)
{
    Worksheet().Settings().colorScheme = 0;
    Worksheet().Settings().showGrid = true;
    const RGBColor grid{0x1100, 0x1100, 0x1100};
    // 1 mm at zoom 1 is one pixel; 0 and negative spacings would never advance.
    struct Case
    {
        int spacing;
        double zoom;
    };
    // In pixels the steps are 1, 0, -20 and 1.5, each below two.
    for (const Case& c : {Case{1, 1.0}, Case{0, 2.0}, Case{-10, 2.0}, Case{1, 1.5}}) {
        Worksheet().Settings().gridSpacing = c.spacing;
        ShowWorksheet(100, 80, c.zoom);
        const auto port = Render();
        // The scan stops before the black right edge, which lies at the image's width: at zoom 1.5
        // columns 0 to 149 are read and the edge is at 150.
        EXPECT_TRUE(ColumnsIn(*port, 2, std::int32_t(100 * c.zoom), grid).empty()) << c.spacing << " at " << c.zoom;
    }
    // Steps no drawing code should pass, asked for directly.
    CRasterDrawPort port({100, 100});
    StDrawPortSetter current(&port);
    DRect rect;
    rect.bottom = 100.0;
    rect.right = 100.0;
    CWSBackgroundPainter painter(mCanvas);
    // NaN makes any ordered comparison false, so a refusal written as "step < 2" would let it
    // through. Infinity does pass "at least two" and must still leave no line.
    for (double step :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1.99, -5.0}) {
        painter.DrawGrid(rect, step);
    }
    // Looked up in black, as no scheme colour is set when DrawGrid is called directly.
    EXPECT_TRUE(ColumnsIn(port, 2, 100, kBlack).empty());
    // Two pixels are still a grid.
    painter.DrawGrid(rect, 2.0);
    EXPECT_FALSE(ColumnsIn(port, 2, 100, kBlack).empty());
}

TEST_F(BackgroundPainting, AnUnknownSchemeDrawsSchemeZeroAndAlertsOnlyOnce)
{
    Worksheet().Settings().colorScheme = 7;
    Worksheet().Settings().gridSpacing = 10;
    Worksheet().Settings().showGrid = true;
    CServiceRecorder::Instance().Clear();
    Render();
    // The second rendering is the one examined; the alert count covers both.
    const auto port = Render();
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_TRUE(Near(port->GetPixel(5, 5), kWhite));
    EXPECT_TRUE(Near(port->GetPixel(20, 2), RGBColor{0x1100, 0x1100, 0x1100}));
}

TEST_F(BackgroundPainting, TheQPainterPortShowsTheSameSchemeGridAndEdges)
{
    Worksheet().Settings().colorScheme = 2;
    Worksheet().Settings().gridSpacing = 10;
    Worksheet().Settings().showGrid = true;
    // 100 pixels larger than the canvas each way. A new QImage has undefined contents, hence the
    // fill.
    QImage image(kWidth + 100, kHeight + 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope destroys the port, and so ends its painting, before pixels are read from
        // the image.
        CQtDrawPort port(&image);
        Draw(port);
    }
    const auto pixel = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        // Moves Qt's 8-bit channels into the high byte: 0x90 becomes 0x9000, comparable with the
        // scheme colours.
        return RGBColor{std::uint16_t(c.red() << 8), std::uint16_t(c.green() << 8), std::uint16_t(c.blue() << 8)};
    };
    EXPECT_TRUE(Near(pixel(5, 5), {0xFF00, 0xFF00, 0xE000}));
    EXPECT_TRUE(Near(pixel(20, 2), {0xFF00, 0x9000, 0x9000}));
    EXPECT_TRUE(Near(pixel(21, 2), {0xFF00, 0xFF00, 0xE000}));
    EXPECT_TRUE(Near(pixel(200, 50), kBlack));
    EXPECT_TRUE(Near(pixel(250, 50), CWSBackgroundPainter::kOutsideGrey));
}
