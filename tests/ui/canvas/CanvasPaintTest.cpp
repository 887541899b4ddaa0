// What the worksheet window's canvas paints, sampled in a raster port: the grey beyond the
// worksheet, the colour scheme, the grid, and the semaphore and painter state of a pass.
#include "support/WorksheetWindowFixture.h"

#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "ui/canvas/Painters/CWSBackgroundPainter.h"

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

namespace
{
// Draws the worksheet window into a raster port and compares sampled pixels with the colours of
// the scheme, the grid and the grey beyond the sheet. Sample points are given in image pixels and
// converted to port coordinates, which takes in the scroll position. The last tests look at the
// state around a pass instead: it must wait for the drawing semaphore, clip the painter to the
// update rectangle, and give both back even when a pane throws.
class CanvasPaintTest : public WorksheetWindowFixture
{
protected:
    void SetUp() override
    {
        // Written before the window is built, so that it comes up in millimetres. The preference
        // outlives the test, so TearDown() writes the system default back.
        SetUnit(UUnits::kMillimetre);
        WorksheetWindowFixture::SetUp();
        // Away from every element: the top right of the worksheet.
        Worksheet().Settings().showGrid = false;
    }
    void TearDown() override
    {
        WorksheetWindowFixture::TearDown();
        SetUnit(UUnits::GetSystemDefaultUnit());
    }
    static void SetUnit(int unit) { VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, unit); }

    void Zoom(double zoom)
    {
        // Read before the worksheet changes, because ApplyZoom() needs the former zoom.
        const double old = Worksheet().GetZoomFactor();
        Worksheet().SetZoomFactor(zoom);
        mCanvas->ApplyZoom(old);
        // Back to the origin, so a test that wants another scroll position must scroll after
        // calling Zoom().
        mCanvas->ScrollImageTo(0, 0, false);
    }

    static bool Same(const RGBColor& a, const RGBColor& b)
    {
        // Channels have 16 bits and only the upper 8 are compared, so 0x8000 and 0x80FF count as
        // the same.
        return (a.red >> 8) == (b.red >> 8) && (a.green >> 8) == (b.green >> 8) && (a.blue >> 8) == (b.blue >> 8);
    }

    // Image columns 600 ... 700 (pixels) on which any of ten rows near the top holds the
    // grid colour.
    std::set<std::int32_t> GridColumns(const CRasterDrawPort& port, const RGBColor& grid) const
    {
        std::set<std::int32_t> columns;
        for (std::int32_t h = 600; h < 700; ++h) {
            // At a step of 20 pixels these rows lie between the horizontal lines at 20 and 40. A
            // horizontal line among them would put all 100 columns into the set.
            for (std::int32_t v = 30; v < 40; ++v) {
                const SPoint32 p = PortOfImage(h, v);
                if (Same(port.GetPixel(p.h, p.v), grid)) {
                    columns.insert(h);
                }
            }
        }
        return columns;
    }

    SPoint32 PortOfImage(std::int32_t h, std::int32_t v) const
    {
        SPoint32 p{h, v};
        mCanvas->LocalToPortPoint(p);
        return p;
    }
};

TEST_F(CanvasPaintTest, BeyondTheWorksheetIsGreyAndTheWorksheetShowsItsScheme)
{
    // The image is now 500 x 400 pixels, so (450, 50) lies on the sheet, (600, 50) to its right
    // and (50, 450) below it.
    Zoom(0.5);
    auto port = Render();
    const SPoint32 inside = PortOfImage(450, 50);
    const SPoint32 right = PortOfImage(600, 50);
    const SPoint32 below = PortOfImage(50, 450);
    RGBColor grid;
    RGBColor background;
    UColorScheme::GetSchemeColors(Worksheet().Settings().colorScheme, grid, background);
    EXPECT_TRUE(Same(port->GetPixel(inside.h, inside.v), background));
    EXPECT_TRUE(Same(port->GetPixel(right.h, right.v), CWSBackgroundPainter::kOutsideGrey));
    EXPECT_TRUE(Same(port->GetPixel(below.h, below.v), CWSBackgroundPainter::kOutsideGrey));
}

TEST_F(CanvasPaintTest, EveryPixelBeyondTheWorksheetIsGreyAndTheWorksheetEndsAtItsFrame)
{
    struct SCase
    {
        double zoom;
        std::int32_t scrollH;
        std::int32_t scrollV;
        // Whether some part of the canvas lies beyond the sheet. At zoom 0.7 the image is 700 x
        // 560 pixels, so only the right side does.
        bool beyond;
    };
    // The canvas is 769 x 549 pixels, the worksheet 1000 x 800 mm: beside and below, beside
    // only, below only, scrolled beyond both edges, and filling the canvas.
    const SCase cases[] = {
        {0.5, 0, 0, true}, {0.7, 0, 0, true}, {1.0, 0, 300, true}, {1.0, 300, 300, true}, {1.0, 0, 0, false}};
    RGBColor grid;
    RGBColor background;
    UColorScheme::GetSchemeColors(Worksheet().Settings().colorScheme, grid, background);
    for (const SCase& c : cases) {
        Zoom(c.zoom);
        mCanvas->ScrollImageTo(c.scrollH, c.scrollV, false);
        const auto port = Render();
        const SDimension32 image = mCanvas->GetImageSize();
        SRect32 frame;
        // The frame is in image coordinates and moves with the scroll: scrolled by 300, its
        // columns run from 300 to 1068.
        mCanvas->CalcLocalFrameRect(frame);
        // Counted over the whole frame, so a bad pass gives one failure per case and not one per
        // pixel.
        int wrong = 0;
        int grey = 0;
        for (std::int32_t v = frame.top; v < frame.bottom; ++v) {
            for (std::int32_t h = frame.left; h < frame.right; ++h) {
                // The worksheet's right and bottom edges are drawn on its first pixels beyond.
                if (h > image.width || v > image.height) {
                    const SPoint32 p = PortOfImage(h, v);
                    grey += 1;
                    wrong += Same(port->GetPixel(p.h, p.v), CWSBackgroundPainter::kOutsideGrey) ? 0 : 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.zoom << " " << c.scrollH << " " << c.scrollV;
        // Keeps the check above from passing merely because no pixel was looked at.
        EXPECT_EQ(grey > 0, c.beyond) << c.zoom << " " << c.scrollH << " " << c.scrollV;
        // The worksheet's last pixel shows its background (no element lies there).
        const std::int32_t lastH = std::min(image.width, frame.right) - 1;
        const std::int32_t lastV = std::min(image.height, frame.bottom) - 1;
        // At zoom 0.5 this is (499, 399). Where the sheet fills the canvas it is the last visible
        // pixel, (768, 548).
        const SPoint32 last = PortOfImage(lastH, lastV);
        EXPECT_TRUE(Same(port->GetPixel(last.h, last.v), background)) << c.zoom << " " << c.scrollH << " " << c.scrollV;
    }
}

TEST_F(CanvasPaintTest, EachSchemeShowsItsBackgroundAndAnUnknownOneAlertsOnceAndShowsTheFirst)
{
    const SPoint32 inside = PortOfImage(700, 50);
    // The rectangle is given as top, left, bottom, right; only these 4 x 4 pixels need repainting
    // for one sample.
    const SRect32 around{inside.v - 2, inside.h - 2, inside.v + 2, inside.h + 2};
    for (int scheme = 0; scheme < UColorScheme::kSchemeCount; ++scheme) {
        Worksheet().Settings().colorScheme = scheme;
        RGBColor grid;
        RGBColor background;
        UColorScheme::GetSchemeColors(scheme, grid, background);
        EXPECT_TRUE(Same(Render(&around)->GetPixel(inside.h, inside.v), background)) << scheme;
    }
    // Nothing reported so far, so the single alert counted below belongs to the unknown scheme.
    EXPECT_TRUE(Alerts().empty());

    RGBColor grid0;
    RGBColor background0;
    UColorScheme::GetSchemeColors(0, grid0, background0);
    Worksheet().Settings().colorScheme = 9;
    EXPECT_TRUE(Same(Render(&around)->GetPixel(inside.h, inside.v), background0));
    // A second pass with the same unknown scheme, which must add no alert.
    Render(&around);
    ASSERT_EQ(Alerts().size(), 1u) << "reported once, not at every repaint";
    EXPECT_NE(Alerts()[0].text.find("Unsupported color scheme 09"), std::string::npos);
}

TEST_F(CanvasPaintTest, GridLinesLie20PixelsApartAtZoom2)
{
    Worksheet().Settings().showGrid = true;
    Worksheet().Settings().gridSpacing = 10;
    Worksheet().Settings().colorScheme = 0;
    Zoom(2.0);
    RGBColor grid;
    RGBColor background;
    UColorScheme::GetSchemeColors(0, grid, background);
    const std::set<std::int32_t> columns = GridColumns(*Render(), grid);
    ASSERT_FALSE(columns.empty());
    for (std::int32_t h : columns) {
        EXPECT_EQ(h % 20, 0) << h;
    }
    // A spacing of 10 at zoom 2 gives lines at 600, 620, 640, 660 and 680; column 700 is no longer
    // scanned.
    EXPECT_EQ(columns.size(), 5u);
}

TEST_F(CanvasPaintTest, NoGridIsDrawnForAStepThatIsZeroOrTooFine)
{
    Worksheet().Settings().showGrid = true;
    Worksheet().Settings().colorScheme = 0;
    RGBColor grid;
    RGBColor background;
    UColorScheme::GetSchemeColors(0, grid, background);
    struct SCase
    {
        int spacing;
        double zoom;
    };
    // The steps come to 0, -20 and 1 pixel.
    for (const SCase& c : {SCase{0, 2.0}, SCase{-10, 2.0}, SCase{10, 0.1}}) {
        Worksheet().Settings().gridSpacing = c.spacing;
        Zoom(c.zoom);
        EXPECT_TRUE(GridColumns(*Render(), grid).empty()) << c.spacing << " at " << c.zoom;
    }
}

TEST_F(CanvasPaintTest, APassWaitsForTheSearchAndGivesSemaphoreAndPainterBack)
{
    std::atomic<bool> holding = false;
    std::atomic<bool> released = false;
    std::thread search([&] {
        CQVMPSemaphores::Instance().Wait(CQVMPSemaphores::kElementDrawing);
        // Set only once the semaphore is held, so the main thread starts its pass while the search
        // has it.
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Set before the signal. In the other order the pass could go on and finish while this was
        // still false, and the test would fail by chance.
        released = true;
        CQVMPSemaphores::Instance().Signal(CQVMPSemaphores::kElementDrawing);
    });
    while (!holding) {
        std::this_thread::yield();
    }
    Render();
    EXPECT_TRUE(released) << "the pass waited for the search's trial";
    search.join();
    EXPECT_TRUE(CQVMPSemaphores::Instance().IsAvailable(CQVMPSemaphores::kElementDrawing));
    EXPECT_EQ(C2DPainterIF::Instance()->GetTargetView(), nullptr);
    EXPECT_FALSE(C2DPainterIF::Instance()->IsClipping());
}

// A pane whose drawing fails.
class CThrowingPane : public LPane
{
public:
    using LPane::LPane;

protected:
    // Thrown in the middle of the canvas's pass, after the semaphore has been taken and the
    // painter's target set.
    void DrawSelf() override { throw std::runtime_error("drawing failed"); }
};

TEST_F(CanvasPaintTest, APassThatThrowsStillGivesSemaphoreAndPainterBack)
{
    SPaneInfo info;
    info.width = 50;
    info.height = 50;
    CThrowingPane pane(info);
    mCanvas->AddSubPane(&pane);
    EXPECT_THROW(Render(), std::runtime_error);
    // The pane lives on the stack and was added by plain pointer, so it must leave the canvas
    // before it goes out of scope.
    mCanvas->RemoveSubPane(&pane);
    EXPECT_TRUE(CQVMPSemaphores::Instance().IsAvailable(CQVMPSemaphores::kElementDrawing));
    EXPECT_EQ(C2DPainterIF::Instance()->GetTargetView(), nullptr);
}

TEST_F(CanvasPaintTest, APassClipsThePainterToTheUpdateRectangleInImageCoordinates)
{
    // Scrolling makes image and frame coordinates differ: image point (200, 150) lies at (100,
    // 100) in the frame, so a clip left in frame coordinates would show.
    mCanvas->ScrollImageTo(100, 50, false);
    // A pane that notes the painter's clip while it draws.
    class CClipSpy : public LPane
    {
    public:
        using LPane::LPane;
        CRect seen;
        LView* target = nullptr;

    protected:
        void DrawSelf() override
        {
            // Noted during the drawing, because the painter's target is gone once the pass ends.
            seen = C2DPainterIF::Instance()->GetClipRect();
            target = C2DPainterIF::Instance()->GetTargetView();
        }
    } spy(SPaneInfo{0, 2000, 2000, true, true, {}, 0, 0, 0});
    mCanvas->AddSubPane(&spy);
    const SPoint32 at = PortOfImage(200, 150);
    // The order is top, left, bottom, right, so the rectangle is 30 wide and 40 high. It is in
    // port coordinates, as the window's Draw() takes it.
    const SRect32 update{at.v, at.h, at.v + 40, at.h + 30};
    auto port = std::make_unique<CRasterDrawPort>(mWindow->GetFrameSize());
    {
        // The inner block ends the setter's scope, so the port is current only for this one
        // drawing.
        StDrawPortSetter current(port.get());
        mWindow->Draw(&update);
    }
    mCanvas->RemoveSubPane(&spy);
    EXPECT_EQ(spy.target, mCanvas);
    EXPECT_DOUBLE_EQ(spy.seen.GetLeft(), 200.0);
    EXPECT_DOUBLE_EQ(spy.seen.GetTop(), 150.0);
    EXPECT_DOUBLE_EQ(spy.seen.GetWidth(), 30.0);
    EXPECT_DOUBLE_EQ(spy.seen.GetHeight(), 40.0);
}
} // namespace
