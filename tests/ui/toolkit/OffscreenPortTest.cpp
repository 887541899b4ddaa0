/*
 * Checks the two ways of drawing without a window: an offscreen image that is copied in one go,
 * and a recorded picture that can be replayed. Both take over the current port between their begin
 * and end calls and then put the earlier one back.
 */
#include "ui/toolkit/ToolkitPixels.h"

#include "platform/framework/CRasterDrawPort.h"
#include "platform/qt/LGWorld.h"
#include "ui/toolkit/drawing/CPictCreator.h"

#include <gtest/gtest.h>

TEST(GWorld, DrawsInLocalCoordinatesOffscreenAndCopiesAtOnce)
{
    CToolkitPixels window(100, 60);
    LGWorld world(SRect32{100, 200, 140, 260}); // a pane's local frame, 60 by 40
    world.BeginDrawing();
    EXPECT_EQ(UDrawPort::Current(), &world.GetPort());
    UDrawPort::Current()->RGBForeColor(RGBColor{0xFFFF, 0, 0});
    // Top 100 and left 200 are the frame's corner, so this fills the image's pixels 0 to 29 across
    // and 0 to 19 down.
    UDrawPort::Current()->PaintRect(SRect32{100, 200, 120, 230});
    // Outside the frame nothing lands.
    UDrawPort::Current()->PaintRect(SRect32{0, 0, 100, 200});
    world.EndDrawing();
    EXPECT_EQ(UDrawPort::Current(), &window.Port());
    // Nothing reached the window until the copy.
    EXPECT_TRUE(window.Is(5, 5, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(qRed(world.GetImage().pixel(10, 10)), 0xFF);
    EXPECT_EQ(qGreen(world.GetImage().pixel(10, 10)), 0);
    EXPECT_EQ(qGreen(world.GetImage().pixel(40, 30)), 0xFF);

    // Same size as the frame, so nothing is scaled: image pixel (5, 5) lands at (25, 15), and (22,
    // 5) lies above the target rectangle.
    world.CopyImage(window.Port(), SRect32{10, 20, 50, 80});
    EXPECT_TRUE(window.Is(25, 15, RGBColor{0xFFFF, 0, 0}));
    EXPECT_TRUE(window.Is(60, 40, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_TRUE(window.Is(22, 5, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));

    // The copy goes through the port's own image call, so a port of plain pixels takes it too.
    CRasterDrawPort raster(SDimension32{100, 60});
    world.CopyImage(raster, SRect32{10, 20, 50, 80});
    EXPECT_EQ(raster.GetPixel(25, 15), (RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(raster.GetPixel(22, 5), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST(PictCreator, RecordsWhatIsDrawnAndReplaysItAnywhere)
{
    CToolkitPixels before(50, 50);
    CPictCreator creator(SRect32{0, 0, 40, 40}, 300.0);
    // There is no picture until the recording is finished.
    EXPECT_EQ(creator.GetPicture(), nullptr);
    creator.BeginPICT();
    EXPECT_NE(UDrawPort::Current(), &before.Port());
    UDrawPort::Current()->RGBForeColor(RGBColor{0, 0, 0xFFFF});
    UDrawPort::Current()->PaintRect(SRect32{5, 5, 15, 25});
    creator.FinishPICT();
    EXPECT_EQ(UDrawPort::Current(), &before.Port());
    EXPECT_TRUE(before.Is(10, 10, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    ASSERT_NE(creator.GetPicture(), nullptr);
    EXPECT_EQ(creator.GetResolution(), 300.0);

    CToolkitPixels target(50, 50);
    creator.GetPicture()->Replay(target.Port());
    EXPECT_TRUE(target.Is(10, 10, RGBColor{0, 0, 0xFFFF}));
    // The rectangle ends at 25 across, so 30 is outside: the resolution of 300 does not stretch
    // the replay.
    EXPECT_TRUE(target.Is(30, 10, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST(PictCreatorDeathTest, FinishingWithoutARecordingEndsTheProgram)
{
    // The creator is built inside the block, so it lives in the child process that is expected to
    // die; the text is matched against its error output.
    EXPECT_DEATH(
        {
            CPictCreator creator(SRect32{0, 0, 10, 10}, 72.0);
            creator.FinishPICT();
        },
        "PicHandle not yet opened");
}
