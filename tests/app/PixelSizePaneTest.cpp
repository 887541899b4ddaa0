// The output-size picture of the print-settings and image-export dialog.
#include "ui/toolkit/ToolkitPixels.h"

#include "output/Print/CPixelSizePane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace PixelSizePaneTesting
{
struct SRectCase
{
    double width;
    double height;
    SRect32 expected; // top, left, bottom, right
};

TEST(PixelSizePane, TheOutputRectangleKeepsTheProportionsOutsideTenPercentAndIsMovedByFive)
{
    // In a pane of 150 x 120: a = 78, b = 54; centred, then 5 right and 5 down.
    const SRectCase cases[] = {
        {1200.0, 800.0, {38, 41, 92, 119}},  // wide: a x b
        {800.0, 1200.0, {26, 53, 104, 107}}, // tall: b x a
        {1000.0, 950.0, {26, 41, 104, 119}}, // within 10 %: a x a
        {950.0, 1000.0, {26, 41, 104, 119}}, // within 10 % the other way
        {1000.0, 0.0, {38, 41, 92, 119}},    // no height: wide
        {std::numeric_limits<double>::quiet_NaN(), 1.0, {26, 53, 104, 107}},
    };
    CPixelSizePane pane(SPaneInfo{8003, 150, 120});
    for (const SRectCase& c : cases) {
        pane.SetWidth(c.width);
        pane.SetHeight(c.height);
        const SRect32 r = pane.CalcDrawingRect(SRect32{0, 0, 120, 150});
        EXPECT_EQ(r, c.expected) << c.width << " x " << c.height << ": " << r.Width() << " x " << r.Height();
    }
}

TEST(PixelSizePane, WritesWholeNumbersOrOneDecimalAndKeepsAShortUnit)
{
    CPixelSizePane pane(SPaneInfo{8003, 150, 120});
    EXPECT_TRUE(pane.GetIntegerFlag());
    EXPECT_EQ(pane.WidthText(), "100 ");
    pane.SetWidth(7500.9);
    pane.SetHeight(5000.2);
    EXPECT_EQ(pane.WidthText(), "7500 ");
    EXPECT_EQ(pane.HeightText(), "5000");
    pane.SetIntegerFlag(false);
    pane.SetWidth(12.34);
    pane.SetHeight(2000.0);
    EXPECT_EQ(pane.WidthText(), " 12.3 ");
    EXPECT_EQ(pane.HeightText(), "2000.0");
    pane.SetUnitText("a unit name longer than sixteen");
    EXPECT_EQ(pane.GetUnitText().size(), CPixelSizePane::kMaxUnitText);
}

TEST(PixelSizePane, DrawsTheFramedRectangleAndItsDimensionLines)
{
    CToolkitPixels pixels(150, 120);
    CPixelSizePane pane(SPaneInfo{8003, 150, 120});
    pane.SetWidth(1200.0);
    pane.SetHeight(800.0);
    pane.Draw(nullptr);
    const SRect32 r = pane.CalcDrawingRect(SRect32{0, 0, 120, 150});
    constexpr RGBColor black{0, 0, 0};
    constexpr RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    // The 2 x 2 frame, white inside.
    EXPECT_TRUE(pixels.Is(r.left, r.top + 20, black));
    EXPECT_TRUE(pixels.Is(r.left + 1, r.top + 20, black));
    EXPECT_TRUE(pixels.Is(r.right - 1, r.top + 20, black));
    EXPECT_TRUE(pixels.Is(r.left + 20, r.bottom - 1, black));
    EXPECT_TRUE(pixels.Is(r.left + 20, r.top + 20, white));
    // The height's dimension line left of it (below its number box), the width's above it.
    EXPECT_TRUE(pixels.Is(r.left - 15, r.top + 8, black));
    EXPECT_TRUE(pixels.Is(r.left - 15, r.bottom - 8, black));
    EXPECT_TRUE(pixels.Is(r.left + 8, r.top - 15, black));
    EXPECT_FALSE(pixels.Is(r.left - 15 + 3, r.top + 8, black));
}
} // namespace PixelSizePaneTesting
