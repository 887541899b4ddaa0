#include "support/WorksheetWindowFixture.h"

#include "output/URenderWorksheet.h"
#include "platform/qt/LGWorld.h"

#include <QImage>

// The canvas of the worksheet window lent to an offscreen world and given back.
class DocumentsPreviewTest : public WorksheetWindowFixture
{
protected:
    static bool IsWhite(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

    // Whether any pixel of the rectangle is not white.
    static bool InkIn(const QImage& image, int left, int top, int right, int bottom)
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (!IsWhite(image, x, y)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(DocumentsPreviewTest, TheWholeWorksheetIsDrawnAtTheZoomAndTheCanvasGoesBack)
{
    mCanvas->ScrollImageTo(200, 150, false);
    Worksheet().SetZoomFactor(2.0);
    mCanvas->ResizeImageTo(2000, 1600, false);
    const SPoint32 scroll = mCanvas->GetScrollPosition();
    const SDimension32 frame = mCanvas->GetFrameSize();
    const SPoint32 location = mCanvas->GetLocationInSuperImage();
    LView* superView = mCanvas->GetSuperView();
    const std::int32_t index = superView->GetSubPaneIndex(mCanvas);
    mElements[1]->Select(1);
    Worksheet().Settings().showGrid = false;

    // Half a pixel a millimetre: the 1000 x 800 worksheet in 500 x 400 pixels.
    LGWorld world(SRect32{0, 0, 400, 500});
    ASSERT_TRUE(URenderWorksheet::RenderWorksheetInGWorld(world, 0.5));

    const QImage& image = world.GetImage();
    // The circle of radius 10 at (300, 100) mm lies round (150, 50) pixels; the rectangle
    // 40 x 20 at (100, 300) mm round (50..70, 150..160); far from both nothing is drawn.
    EXPECT_TRUE(InkIn(image, 142, 42, 160, 60));
    EXPECT_TRUE(InkIn(image, 48, 148, 73, 162));
    EXPECT_FALSE(InkIn(image, 300, 250, 340, 290));

    EXPECT_EQ(Worksheet().GetZoomFactor(), 2.0);
    EXPECT_EQ(mCanvas->GetSuperView(), superView);
    EXPECT_EQ(superView->GetSubPaneIndex(mCanvas), index);
    EXPECT_EQ(mCanvas->GetScrollPosition().h, scroll.h);
    EXPECT_EQ(mCanvas->GetScrollPosition().v, scroll.v);
    EXPECT_EQ(mCanvas->GetFrameSize(), frame);
    EXPECT_EQ(mCanvas->GetLocationInSuperImage().h, location.h);
    EXPECT_EQ(mCanvas->GetImageSize(), (SDimension32{2000, 1600}));
    EXPECT_TRUE(mCanvas->IsVisible());
    EXPECT_FALSE(mCanvas->IsOffscreenRendering());
    EXPECT_TRUE(superView->OwnsSubPane(mCanvas));
    EXPECT_TRUE(mElements[1]->IsSelected());
}

TEST_F(DocumentsPreviewTest, APictureKeepsTheSelectionAndTooLargeSizesAreRefused)
{
    mElements[0]->Select(1);
    Worksheet().Settings().showGrid = false;
    const std::optional<QImage> picture = URenderWorksheet::RenderWorksheetToPicture(128, 102, 0.128, 4);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->size(), QSize(128, 102));
    EXPECT_TRUE(InkIn(*picture, 34, 8, 44, 18));
    EXPECT_TRUE(mElements[0]->IsSelected());
    EXPECT_FALSE(mElements[1]->IsSelected());

    LGWorld world(SRect32{0, 0, 10, 10});
    EXPECT_FALSE(URenderWorksheet::RenderWorksheetInGWorld(world, 40.0));
    EXPECT_FALSE(URenderWorksheet::RenderWorksheetToPicture(10000, 8000, 10.0, 4).has_value());
}
