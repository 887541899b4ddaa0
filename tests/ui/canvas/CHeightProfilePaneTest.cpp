/*
 * Exercises the height profile that lies below a worksheet canvas: the vertical zoom it picks, the
 * pixels where tracks appear and the height that a mouse row stands for. The fixture puts a canvas
 * and a profile into one root view and links them by pane ID. Tests then add tracks, scroll or
 * zoom the canvas, and read pixels from a raster port as large as that root. The vertical zoom is
 * fitted to the highest point, so tests relying on it call SetZAxisZoomFactor after setting
 * heights or the pane's size.
 */
#include "CanvasPaintFixture.h"

#include "ui/canvas/HeightProfile/CHeightProfilePane.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr RGBColor kBlue{0, 0, 0xFFFF};

// The worksheet window's lower part: the canvas 40 pixels from the window's left edge
// and the profile, 216 pixels high, below it across the whole width.
class HeightProfile : public WorksheetFixture
{
protected:
    // Window pixels; kBottom is 150 + 216 = 366, and the rows expected in the tests are counted up
    // from it.
    static constexpr std::int32_t kMargin = 40;
    static constexpr std::int32_t kTop = 150;
    static constexpr std::int32_t kProfileHeight = 216;
    static constexpr std::int32_t kBottom = kTop + kProfileHeight;

    void SetUp() override
    {
        WorksheetFixture::SetUp();
        SPaneInfo rootInfo;
        rootInfo.width = 500;
        rootInfo.height = 400;
        mRoot = std::make_unique<LView>(rootInfo, SViewInfo{{500, 400}, {}});
        SPaneInfo canvasInfo;
        canvasInfo.paneID = 1001;
        canvasInfo.left = kMargin;
        canvasInfo.width = 460;
        canvasInfo.height = kTop;
        // The root takes ownership through AdoptSubPane; mCanvas and mProfile are plain pointers,
        // valid only while mRoot holds the panes.
        mCanvas = new CTestCanvas(canvasInfo, SViewInfo{{3000, 2000}, {}});
        mRoot->AdoptSubPane(std::unique_ptr<LPane>(mCanvas));
        SPaneInfo profileInfo;
        profileInfo.paneID = kHeightProfilePane;
        profileInfo.top = kTop;
        profileInfo.width = 500;
        profileInfo.height = kProfileHeight;
        mProfile = new CHeightProfilePane(profileInfo);
        mRoot->AdoptSubPane(std::unique_ptr<LPane>(mProfile));
        EData.edCanvas = mCanvas;
        Worksheet().SetZoomFactor(1.0);
        // 1001 is the pane ID given to the canvas above; through it the profile gets its worksheet
        // view and its left margin.
        mProfile->AttachWorksheetView(1001);
    }

    void TearDown() override
    {
        WorksheetFixture::TearDown();
        // The canvas goes with mRoot when the fixture is destroyed, so the global pointer must not
        // outlive it.
        EData.edCanvas = nullptr;
    }

    // A straight of 100 mm at (x, 10) at the height, in blue.
    CDDItem* Straight(double x, double z)
    {
        CDDItem* pane = Add(*ElementBuilders::StraightElement(100.0), x, 10.0);
        pane->SetZPosition(z);
        pane->SetColor(kBlue);
        // A selected track is drawn with a red lower edge, so the tests start from an unselected
        // one.
        pane->Deselect(1);
        return pane;
    }

    std::unique_ptr<CRasterDrawPort> Render()
    {
        // The port has the root's size, so a window position can be used directly as a pixel
        // position.
        auto port = std::make_unique<CRasterDrawPort>(SDimension32{500, 400});
        StDrawPortSetter current(port.get());
        mProfile->Draw(nullptr);
        return port;
    }

    // Channels are 16 bits wide. The slack lets a slightly rounded colour pass, while a darkened
    // or mixed one fails.
    static bool IsBlue(const RGBColor& c) { return c.red < 0x0100 && c.green < 0x0100 && c.blue > 0xF000; }
    static bool IsRed(const RGBColor& c) { return c.red > 0xF000 && c.green < 0x0100 && c.blue < 0x0100; }

    std::unique_ptr<LView> mRoot;
    CTestCanvas* mCanvas = nullptr;
    CHeightProfilePane* mProfile = nullptr;
};
} // namespace

TEST_F(HeightProfile, TheVerticalZoomFitsTheHighestPointAndStaysWithinItsLimits)
{
    struct Case
    {
        std::int32_t paneHeight;
        double highest;
        double zoom;
    };
    // With 216 pixels, 16 are reserved and 200 remain. A highest point of 400 asks for room for
    // 440, giving 200 / 440; one of 150 fits already, and the zoom does not go above 1.
    const Case cases[] = {
        {216, 0.0, 1.0},
        {216, 150.0, 1.0},
        {216, 400.0, 200.0 / 440.0},
        // Lower than the reserved 16 pixels: one usable pixel, not a zoom of 0 or less.
        {10, 400.0, 1.0 / 440.0},
        {0, 400.0, 1.0 / 440.0},
        // Far too high for the pane: the smallest zoom.
        {216, 1e9, 0.001},
    };
    CDDItem* pane = Straight(10.0, 0.0);
    for (const Case& c : cases) {
        // Frame height and highest point both enter the fit, so they are set before the zoom is
        // worked out again.
        mProfile->ResizeFrameTo(500, c.paneHeight, false);
        pane->SetZPosition(c.highest);
        // The argument is not taken over as the zoom: 123 must leave the fitted value unchanged.
        mProfile->SetZAxisZoomFactor(123.0);
        EXPECT_NEAR(mProfile->GetVerticalZoom(), c.zoom, 1e-12) << c.paneHeight << ", " << c.highest;
    }
}

TEST_F(HeightProfile, TheMarginIsTheCanvasPlaceInTheWindow)
{
    EXPECT_EQ(mProfile->GetWorksheetView(), mCanvas);
    EXPECT_EQ(mProfile->GetLeftMargin(), kMargin);
}

TEST_F(HeightProfile, AFlatTrackIsDrawnTwoAndAHalfPixelsAboveTheBottomAtTheCanvasPlace)
{
    CDDItem* track = Straight(10.0, 0.0);
    mProfile->SetZAxisZoomFactor();
    ASSERT_EQ(mProfile->GetVerticalZoom(), 1.0);
    auto port = Render();
    // From x = 10 to 110 mm at zoom 1, right of the margin; centred on the row whose
    // middle lies 2.5 pixels above the bottom edge.
    const std::int32_t row = kBottom - 3;
    // The track covers columns 50 to 150 of the window, so column 100 lies on it and column 170
    // lies beyond its end.
    EXPECT_TRUE(IsBlue(port->GetPixel(kMargin + 60, row)));
    EXPECT_FALSE(IsBlue(port->GetPixel(kMargin + 60, row - 10)));
    EXPECT_FALSE(IsBlue(port->GetPixel(kMargin + 130, row)));
    // Unselected: a darker edge below; selected: a red one.
    EXPECT_FALSE(IsRed(port->GetPixel(kMargin + 60, kBottom - 1)));
    track->Select(1);
    port = Render();
    EXPECT_TRUE(IsRed(port->GetPixel(kMargin + 60, kBottom - 1)));
    EXPECT_TRUE(IsBlue(port->GetPixel(kMargin + 60, row)));
}

TEST_F(HeightProfile, ScrollingAndZoomingTheCanvasMoveTheProfile)
{
    Straight(10.0, 0.0);
    mProfile->SetZAxisZoomFactor();
    const std::int32_t row = kBottom - 3;
    EXPECT_TRUE(IsBlue(Render()->GetPixel(kMargin + 100, row)));
    // Scrolled by 50, the track would run from column 0 to 100: column 90 is on it, 110 is past
    // it, and 35 would be blue too if the margin were not kept free.
    mCanvas->ScrollImageTo(50, 0, false);
    auto port = Render();
    EXPECT_TRUE(IsBlue(port->GetPixel(kMargin + 50, row)));
    EXPECT_FALSE(IsBlue(port->GetPixel(kMargin + 70, row)));
    // Nothing is drawn into the height scale's margin.
    EXPECT_FALSE(IsBlue(port->GetPixel(kMargin - 5, row)));
    mCanvas->ScrollImageTo(0, 0, false);
    // At zoom 2 the track runs from 40 + 20 = 60 to 40 + 220 = 260, so column 240 is blue and 270
    // is not.
    Worksheet().SetZoomFactor(2.0);
    port = Render();
    EXPECT_TRUE(IsBlue(port->GetPixel(kMargin + 200, row)));
    EXPECT_FALSE(IsBlue(port->GetPixel(kMargin + 230, row)));
}

TEST_F(HeightProfile, HeightsRiseWithTheVerticalZoomAndShapesNeverAppear)
{
    Straight(10.0, 100.0);
    mProfile->SetZAxisZoomFactor();
    ASSERT_EQ(mProfile->GetVerticalZoom(), 1.0);
    // A height of 100 at vertical zoom 1 lifts the track 100 rows above the flat track's row,
    // kBottom - 3.
    EXPECT_TRUE(IsBlue(Render()->GetPixel(kMargin + 60, kBottom - 103)));

    CDDItem* shape = Add(*ElementBuilders::Rectangle(300.0, 300.0), 150.0, 10.0);
    shape->SetColor(kBlue);
    const auto port = Render();
    // The scan starts at the shape's left edge, column 190. The blue track ends at column 150 and
    // so cannot fail it.
    for (std::int32_t h = kMargin + 150; h < 500; ++h) {
        for (std::int32_t v = kTop; v < kBottom; ++v) {
            ASSERT_FALSE(IsBlue(port->GetPixel(h, v))) << h << ", " << v;
        }
    }
}

TEST_F(HeightProfile, WithoutACanvasNothingIsDrawn)
{
    SPaneInfo info;
    info.width = 100;
    info.height = 100;
    // This pane is never attached to a canvas, although the fixture's canvas exists and has a
    // track on it.
    CHeightProfilePane lone(info);
    Straight(10.0, 0.0);
    CRasterDrawPort port({100, 100});
    StDrawPortSetter current(&port);
    lone.Draw(nullptr);
    EXPECT_EQ(port.GetPixel(50, 50), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST_F(HeightProfile, TheHeightUnderTheMouseIsCountedUpFromTheBottomInWholeMillimetres)
{
    mProfile->SetZAxisZoomFactor();
    EXPECT_EQ(mProfile->HeightAtPortRow(kBottom), 0);
    EXPECT_EQ(mProfile->HeightAtPortRow(kBottom - 100), 100);
    CDDItem* track = Straight(10.0, 400.0);
    mProfile->SetZAxisZoomFactor();
    ASSERT_NEAR(mProfile->GetVerticalZoom(), 200.0 / 440.0, 1e-12);
    // 100 rows divided by 200 / 440 make 220; a single row makes 2.2, which is cut to 2.
    EXPECT_EQ(mProfile->HeightAtPortRow(kBottom - 100), 220);
    EXPECT_EQ(mProfile->HeightAtPortRow(kBottom - 1), 2);
    track->SetZPosition(0.0);
}
