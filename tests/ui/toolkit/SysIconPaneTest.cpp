/*
 * Draws a system icon pane on a white pixel canvas and counts what is no longer white, for a type
 * that has an icon and one that has none.
 */
#include "ui/toolkit/ToolkitPixels.h"

#include "ui/toolkit/controls/CSysIconPane.h"

#include <gtest/gtest.h>

namespace
{
int CountNonWhite(CToolkitPixels& pixels, int width, int height)
{
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            count += pixels.Is(x, y, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, 0) ? 0 : 1;
        }
    }
    return count;
}
} // namespace

TEST(SysIconPane, DrawsTheSystemIconOfItsTypeCentredAndNothingForUnknownTypes)
{
    EXPECT_TRUE(CSysIconPane::HasIcon(MakeFourCharCode("caut")));
    EXPECT_FALSE(CSysIconPane::HasIcon(MakeFourCharCode("zzzz")));

    CToolkitPixels caution(48, 32);
    CSysIconPane pane(SPaneInfo{1, 48, 32}, MakeFourCharCode("caut"));
    pane.Draw(nullptr);
    EXPECT_GT(CountNonWhite(caution, 48, 32), 20);
    // Centred: the square of the frame's height in its middle, nothing at the sides.
    for (int y = 0; y < 32; ++y) {
        // In a 48 by 32 frame the centred square runs from column (48 - 32) / 2 = 8 to 39, so
        // columns 2 and 45 lie clear of it.
        EXPECT_TRUE(caution.Is(2, y, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, 0)) << y;
        EXPECT_TRUE(caution.Is(45, y, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, 0)) << y;
    }

    // Draw is given no port, so a new canvas is made first to catch the second pane's output.
    CToolkitPixels unknown(48, 32);
    CSysIconPane none(SPaneInfo{2, 48, 32}, MakeFourCharCode("zzzz"));
    none.Draw(nullptr);
    EXPECT_EQ(CountNonWhite(unknown, 48, 32), 0);
}
