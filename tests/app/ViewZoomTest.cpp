/*
 * Checks zooming from its arithmetic up to the drawn window. The UZoomSteps functions are tested
 * alone; the fixture tests then send a factor, a popup item, a key or a fit through the
 * application and read the outcome from the worksheet, rulers, popup, canvas image and scroll
 * bars. One millimetre is one pixel at zoom 1, so the sheet's size in millimetres is the divisor
 * of the expected fits. The height profile tests resize the window and check that the canvas gives
 * up the profile's height and gets it back.
 */
#include "app/ViewWindowFixture.h"

#include "app/QuorvelCommands.h"
#include "app/UZoomSteps.h"
#include "platform/framework/CRasterDrawPort.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LScrollerView.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Painters/CWSBackgroundPainter.h"
#include "ui/canvas/Rulers/CRulerPane.h"

#include <optional>

namespace
{
TEST(ViewZoomSteps, StepsInAndOutFromAndBetweenTheSteps)
{
    struct SCase
    {
        double factor;
        std::optional<double> in;
        std::optional<double> out;
    };
    // A factor between two steps goes to the neighbour in the direction asked: 0.30 steps in to
    // 0.33 and out to 0.25. Above the table 7.0 only steps out, to 5.0. Below it 0.03 steps in to
    // 0.10, as 0.05 does, and not to 0.05.
    const SCase cases[] = {
        {1.0, 1.5, 0.75},           {0.30, 0.33, 0.25}, {5.0, std::nullopt, 4.0}, {0.05, 0.10, std::nullopt},
        {0.03, 0.10, std::nullopt}, {0.33, 0.50, 0.25}, {7.0, std::nullopt, 5.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(UZoomSteps::StepIn(c.factor), c.in);
        EXPECT_EQ(UZoomSteps::StepOut(c.factor), c.out);
    }
}

TEST(ViewZoomSteps, ThePopupShowsTheNearestStepAndTheFlooredPercent)
{
    struct SCase
    {
        double factor;
        int item;
        int percent;
    };
    // Items run from the largest step down: 500% is item 1, 5% is item 14. 0.30 is 3 points from
    // 33 and 5 from 25, so it shows item 10; 0.29 is 4 points from both and takes the lower step,
    // item 11. In binary floating point 0.29 * 100 and 0.57 * 100 fall just short of 29 and 57, so
    // a bare floor would answer 28 and 56.
    const SCase cases[] = {
        {1.0, 7, 100},
        {0.30, 10, 30},
        {0.29, 11, 29},
        {5.0, 1, 500},
        {0.05, 14, 5},
        {0.03, 14, 3},
        {0.333, 10, 33},
        {0.57, 9, 57},
        // No step lies within 1000 percent points: the index stays at the first step.
        {20.0, 14, 2000},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(UZoomSteps::PopupItemOfIndex(UZoomSteps::NearestIndex(c.factor)), c.item);
        EXPECT_EQ(UZoomSteps::Percent(c.factor), c.percent);
    }
}

TEST(ViewZoomSteps, FitsStopAtFiveHundredPercent)
{
    // The frame's size comes first, then the sheet's, and the tighter ratio wins: 800/1600 = 0.5
    // against 600/600 = 1. For a 10 x 10 sheet the ratios 80 and 60 are both cut to 5.0.
    EXPECT_EQ(UZoomSteps::FitAll(800, 600, 1600, 600), 0.5);
    EXPECT_EQ(UZoomSteps::FitAll(800, 600, 800, 1200), 0.5);
    EXPECT_EQ(UZoomSteps::FitAll(800, 600, 10, 10), 5.0);
    EXPECT_EQ(UZoomSteps::FitWidth(800, 1600), 0.5);
    EXPECT_EQ(UZoomSteps::FitHeight(600, 100), 5.0);
    // A sheet without width has no ratio, so there is no factor at all.
    EXPECT_EQ(UZoomSteps::FitAll(800, 600, 0, 10), std::nullopt);
}

class ViewZoomTest : public CViewWindowFixture
{
protected:
    double Zoom() const { return Worksheet().GetZoomFactor(); }
    // Null when the pane is absent or is not a ruler.
    CRulerPane* Ruler(PaneIDT id) const { return dynamic_cast<CRulerPane*>(mWindow->FindPaneByID(id)); }
};

TEST_F(ViewZoomTest, ZoomingSetsTheRulersThePopupAndTheCanvasImage)
{
    // 0.30 is not a step, so three readings differ on purpose: the zoom stays 0.30, the popup
    // selects the nearest item, 10 (33%), and its descriptor shows the real percentage.
    App().Worksheet_ZoomToFactor(0.30);
    EXPECT_DOUBLE_EQ(Zoom(), 0.30);
    EXPECT_DOUBLE_EQ(Ruler(1008)->GetZoom(), 0.30);
    EXPECT_DOUBLE_EQ(Ruler(1009)->GetZoom(), 0.30);
    EXPECT_EQ(mPopup->GetValue(), 10);
    EXPECT_EQ(mPopup->GetDescriptor(), "30%");
    EXPECT_EQ(mCanvasView->GetImageSize().width, 300);

    // Stepping follows the table and does not return to 0.30: in to 0.33, then out to 0.25 and
    // 0.20.
    App().ZoomIn();
    EXPECT_DOUBLE_EQ(Zoom(), 0.33);
    App().ZoomOut();
    App().ZoomOut();
    EXPECT_DOUBLE_EQ(Zoom(), 0.20);
}

TEST_F(ViewZoomTest, TheZoomKeysRunTheirCommandsEvenWhileAShapeIsDrawn)
{
    const auto press = [this](std::uint8_t key) { return App().HandleKeyPress(MakeKeyEvent(0, key, 0, 0)); };
    // The flag starts as false, so a command whose status is not answered counts as disabled.
    const auto enabled = [this](CommandT command) {
        bool on = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        App().ProcessCommandStatus(command, on, usesMark, mark, name);
        return on;
    };
    const double start = Zoom();
    EXPECT_TRUE(press('+'));
    const double in = Zoom();
    EXPECT_GT(in, start);
    EXPECT_TRUE(press('-'));
    EXPECT_DOUBLE_EQ(Zoom(), start);
    // The menu's zoom waits for the shape to be finished; the keys never did.
    CDDItem::sActiveItem = Place(*ElementBuilders::Circle(10.0), 800.0, 600.0);
    // Shows first that the active shape does block the menu command; otherwise the key press below
    // would prove nothing. '=' zooms in like '+', so it reaches the same factor from the same
    // start.
    EXPECT_FALSE(enabled(cmd_ZoomIn));
    EXPECT_TRUE(press('='));
    EXPECT_DOUBLE_EQ(Zoom(), in);
}

TEST_F(ViewZoomTest, TheEndsOfTheTableStay)
{
    // StepIn has no answer at 5.0 and StepOut none at 0.05; the commands must then leave the zoom
    // alone.
    App().Worksheet_ZoomToFactor(5.0);
    App().ZoomIn();
    EXPECT_DOUBLE_EQ(Zoom(), 5.0);
    App().Worksheet_ZoomToFactor(0.05);
    App().ZoomOut();
    EXPECT_DOUBLE_EQ(Zoom(), 0.05);
}

TEST_F(ViewZoomTest, PopupItemsZoomToStepsAndFits)
{
    const SDimension32 frame = mCanvasView->GetFrameSize();
    struct SCase
    {
        int item;
        double zoom;
    };
    // Items 16 and 17 fit the width and the height; 18 fits both and so takes the smaller ratio.
    const SCase cases[] = {
        {1, 5.0},
        {7, 1.0},
        {8, 0.75},
        {14, 0.05},
        {16, frame.width / 1000.0},
        {17, frame.height / 800.0},
        {18, std::min(frame.width / 1000.0, frame.height / 800.0)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Starting each case from 2.0 exposes an item that does nothing.
        App().Worksheet_ZoomToFactor(2.0);
        App().Worksheet_ZoomToIdx(c.item);
        EXPECT_DOUBLE_EQ(Zoom(), c.zoom);
    }
    // The separator and items past the dialog do nothing.
    for (int item : {15, 20, 40}) {
        // Item 18 ran last above, so its fit is the zoom that has to survive here.
        App().Worksheet_ZoomToIdx(item);
        EXPECT_DOUBLE_EQ(Zoom(), std::min(frame.width / 1000.0, frame.height / 800.0));
    }
}

TEST_F(ViewZoomTest, FittingASmallWorksheetGivesAtMostFiveHundredPercent)
{
    Worksheet().SetWidthHeight(20, 10);
    App().ZoomToFit();
    EXPECT_DOUBLE_EQ(Zoom(), 5.0);
}

TEST_F(ViewZoomTest, WithoutAWorksheetNothingHappens)
{
    // The window stays while the worksheet goes, so the commands still have a canvas and a popup
    // they could change.
    EData.edWorksheet.reset();
    App().ZoomIn();
    App().Worksheet_ZoomToIdx(3);
    App().Worksheet_ZoomToFactor(2.0);
    App().ZoomToFit();
    EXPECT_EQ(mPopup->GetValue(), 1);
}

TEST_F(ViewZoomTest, CentringScrollsTheSelectionIntoTheMiddle)
{
    // At 2.0 the image is 2000 x 1600 pixels, which leaves room to scroll.
    App().Worksheet_ZoomToFactor(2.0);
    using namespace ElementBuilders;
    CDDItem* circle = Place(*Circle(10.0), 800.0, 600.0);
    SelectOnly({circle});
    App().CenterOnSelection();
    CPoint centre;
    mCanvasView->GetVisibleCenter(centre, 0.0);
    // The circle's box starts at its position.
    EXPECT_NEAR(centre.x, 810.0, 1.0);
    // Radius 10 puts the middle of the box 10 mm from its corner at (800, 600). Scrolling goes in
    // whole pixels, 0.5 mm each at this zoom, hence the tolerance.
    EXPECT_NEAR(centre.y, 610.0, 1.0);
}

TEST_F(ViewZoomTest, FitShowsTheWholeSheetFromItsOriginWhereverTheViewWas)
{
    // 300 x 200 cm, first looked at closely near its far corner.
    Worksheet().SetWidthHeight(3000, 2000);
    App().Worksheet_ZoomToFactor(2.0);
    mCanvasView->ScrollToCenterOn(CPoint(2800.0, 1900.0, 0.0));
    // Without a scrolled view the later check for the origin would pass even if the fit never
    // reset the position.
    ASSERT_GT(mCanvasView->GetScrollPosition().h, 0);

    App().ZoomToFit();

    const SDimension32 frame = mCanvasView->GetFrameSize();
    const SDimension32 image = mCanvasView->GetImageSize();
    EXPECT_DOUBLE_EQ(Zoom(), std::min(frame.width / 3000.0, frame.height / 2000.0));
    EXPECT_LE(image.width, frame.width);
    EXPECT_LE(image.height, frame.height);
    // The frame shows the image from its origin, where the rulers start.
    EXPECT_EQ(mCanvasView->GetScrollPosition(), (SPoint32{0, 0}));
    for (PaneIDT ruler : {1008, 1009}) {
        EXPECT_EQ(Ruler(ruler)->GetLinkedView(), mCanvasView);
    }
    auto* scroller = dynamic_cast<LScrollerView*>(mCanvasView->GetSuperView());
    ASSERT_NE(scroller, nullptr);
    // A maximum of 0 means nothing is left to scroll, because the image fits the frame both ways.
    EXPECT_EQ(scroller->GetHorizontalBar()->GetMaxValue(), 0);
    EXPECT_EQ(scroller->GetVerticalBar()->GetMaxValue(), 0);

    // Drawn: the sheet at the frame's top-left, the grey beside its right edge.
    const SRect32 canvas = mCanvasView->CalcPortFrameRect();
    CRasterDrawPort port(mWindow->GetFrameSize());
    {
        // The port is current only inside this block; the pixels are read after it ends.
        StDrawPortSetter current(&port);
        mWindow->Draw(nullptr);
    }
    const RGBColor grey = CWSBackgroundPainter::kOutsideGrey;
    EXPECT_FALSE(port.GetPixel(canvas.left + 3, canvas.top + 3) == grey);
    EXPECT_FALSE(port.GetPixel(canvas.left + image.width - 3, canvas.top + image.height - 3) == grey);
    // Grey shows at the right only when the height limits the fit. The margin of 5 keeps the
    // sample at 3 pixels past the sheet within the canvas.
    if (image.width + 5 < frame.width) {
        EXPECT_TRUE(port.GetPixel(canvas.left + image.width + 3, canvas.top + 3) == grey);
    }
}

TEST_F(ViewZoomTest, TheScrollBarsFollowEveryZoom)
{
    auto* scroller = dynamic_cast<LScrollerView*>(mCanvasView->GetSuperView());
    ASSERT_NE(scroller, nullptr);
    // Grows, shrinks and grows again, so a range left over from the previous zoom would show. With
    // a frame 600 wide, for example, the horizontal maximum would be 3000 - 600 = 2400 at 3.0 and
    // 0 at 0.5, where the image is only 500 wide.
    for (double zoom : {3.0, 0.5, 2.0}) {
        SCOPED_TRACE(zoom);
        App().Worksheet_ZoomToFactor(zoom);
        const SDimension32 frame = mCanvasView->GetFrameSize();
        const SDimension32 image = mCanvasView->GetImageSize();
        const SPoint32 scroll = mCanvasView->GetScrollPosition();
        EXPECT_EQ(scroller->GetHorizontalBar()->GetMaxValue(), std::max(0, image.width - frame.width));
        EXPECT_EQ(scroller->GetVerticalBar()->GetMaxValue(), std::max(0, image.height - frame.height));
        EXPECT_EQ(scroller->GetHorizontalBar()->GetValue(), scroll.h);
        EXPECT_EQ(scroller->GetVerticalBar()->GetValue(), scroll.v);
        EXPECT_GE(scroll.h, 0);
        EXPECT_GE(scroll.v, 0);
    }
}

class ViewHeightProfileTest : public CViewWindowFixture
{
protected:
    // The window resized so that the canvas is that many pixels high.
    void SetCanvasHeight(std::int32_t height)
    {
        const SRect32 bounds = mWindow->GetGlobalBounds();
        // The canvas is sized through the window: the bottom edge moves by the missing pixels, and
        // the check below confirms that the canvas followed one for one.
        const std::int32_t change = height - mCanvasView->GetFrameSize().height;
        mWindow->DoSetBounds(SRect32{bounds.top, bounds.left, bounds.bottom + change, bounds.right});
        ASSERT_EQ(mCanvasView->GetFrameSize().height, height);
    }
    LPane* Profile() const { return mWindow->FindPaneByID(1010); }
    LPane* VRuler() const { return mWindow->FindPaneByID(1009); }
};

TEST_F(ViewHeightProfileTest, TheProfileTakesAFifthOfTheCanvasAndAtLeastFifty)
{
    struct SCase
    {
        std::int32_t canvas;
        std::int32_t profile;
    };
    // A fifth is cut to whole pixels: 400 gives 80 and 549 gives 109, from 109.8. 200 would give
    // 40 and is raised to 50.
    for (const SCase& c : {SCase{400, 80}, SCase{200, 50}, SCase{549, 109}}) {
        SCOPED_TRACE(c.canvas);
        SetCanvasHeight(c.canvas);
        // Taken while the profile is hidden, as the baseline: the ruler has to lose and regain the
        // same pixels as the canvas.
        const std::int32_t ruler = VRuler()->GetFrameSize().height;
        ASSERT_FALSE(Profile()->IsVisible());

        App().ShowHideHeightProfile();
        EXPECT_TRUE(Profile()->IsVisible());
        EXPECT_EQ(Profile()->GetFrameSize().height, c.profile);
        EXPECT_EQ(mCanvasView->GetFrameSize().height, c.canvas - c.profile);
        EXPECT_EQ(VRuler()->GetFrameSize().height, ruler - c.profile);
        // Right below the canvas's scroller, inside the window.
        EXPECT_EQ(Profile()->CalcPortFrameRect().top, mCanvasView->GetSuperView()->CalcPortFrameRect().bottom);
        EXPECT_LE(Profile()->CalcPortFrameRect().bottom, mWindow->GetFrameSize().height);

        // The second call must restore both heights exactly; the next case also starts by
        // requiring a hidden profile.
        App().ShowHideHeightProfile();
        EXPECT_FALSE(Profile()->IsVisible());
        EXPECT_EQ(mCanvasView->GetFrameSize().height, c.canvas);
        EXPECT_EQ(VRuler()->GetFrameSize().height, ruler);
    }
}
} // namespace
