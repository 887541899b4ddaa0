#include "ui/toolkit/ToolkitPixels.h"

#include "app/Dialogs/CSnapRegionPane.h"

#include <gtest/gtest.h>

TEST(SnapRegionPane, TakesTheSnapSizeOfPopupItemsOneToSixOnly)
{
    CSnapRegionPane pane(SPaneInfo{1, 300, 80});
    EXPECT_EQ(pane.GetSnapSize(), 100);
    const std::int32_t sizes[] = {25, 50, 100, 150, 200, 250};
    for (std::int32_t item = 1; item <= 6; ++item) {
        pane.ListenToMessage(CSnapRegionPane::msg_SnapSize, &item);
        EXPECT_EQ(pane.GetSnapSize(), sizes[item - 1]) << item;
    }
    for (std::int32_t item : {0, 7, -1, 30907}) {
        pane.ListenToMessage(CSnapRegionPane::msg_SnapSize, &item);
        EXPECT_EQ(pane.GetSnapSize(), 250) << item;
    }
    pane.ListenToMessage(CSnapRegionPane::msg_SnapSize, nullptr);
    std::int32_t two = 2;
    pane.ListenToMessage(CSnapRegionPane::msg_SnapSize + 1, &two);
    EXPECT_EQ(pane.GetSnapSize(), 250);
}

TEST(SnapRegionPane, DrawsTheSnapCircleAroundThePiecesEnd)
{
    CToolkitPixels pixels(150, 80);
    CSnapRegionPane pane(SPaneInfo{1, 150, 80});
    std::int32_t item = 5;
    pane.ListenToMessage(CSnapRegionPane::msg_SnapSize, &item);
    EXPECT_DOUBLE_EQ(pane.SnapRadius(), 16.5);
    pane.Draw(nullptr);

    // 175 mm at zoom 0.5 is 87.5 pixels, centred between 30 and 120.
    const SPoint32 joint = pane.GetJointPoint();
    EXPECT_NEAR(joint.h, 75 + 44, 2);
    // Inside the circle, right of the piece: yellowish; outside it: white.
    QRgb inside = pixels.Pixel(joint.h + 12, joint.v + 1);
    EXPECT_GT(qRed(inside), 0xC0);
    EXPECT_LT(qBlue(inside), 0xA0);
    EXPECT_TRUE(pixels.Is(joint.h + 22, joint.v + 1, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    // The piece shows darker in its middle than where it fades in at its left end, and
    // not at all left of the narrowed frame.
    EXPECT_LT(qGray(pixels.Pixel(joint.h - 40, joint.v)), qGray(pixels.Pixel(34, joint.v)));
    EXPECT_LT(qGray(pixels.Pixel(34, joint.v)), 0xFF);
    EXPECT_TRUE(pixels.Is(29, joint.v, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}
