// The canvas of the worksheet window: its subpanes follow the worksheet's element order with
// the overlay last, and zooming keeps the centre.
#include "support/WorksheetWindowFixture.h"

#include "ui/canvas/Painters/COverlayPane.h"

#include <random>

namespace
{
// Checks that two lists stay in step: the worksheet's elements and the canvas's subpanes, which
// also hold the overlay. Elements count from 0 and panes from 1, so the shared helper compares
// them with a shift of one after additions, moves and refused moves. The last test leaves the
// order alone and follows the visible centre through changes of zoom.
class CanvasOrderTest : public WorksheetWindowFixture
{
protected:
    // Subpane i shows element i - 1, and the overlay is last.
    void ExpectOrderShared() const
    {
        const auto& elements = Worksheet().GetElements();
        // With 3 elements there are 4 panes: 1 to 3 show elements 0 to 2, and 4 is the overlay. A
        // failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_EQ(mCanvas->CountSubPanes(), static_cast<std::int32_t>(elements.size()) + 1);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            EXPECT_EQ(mCanvas->GetSubPaneAt(static_cast<std::int32_t>(i) + 1), elements[i]) << "element " << i;
        }
        EXPECT_NE(dynamic_cast<COverlayPane*>(mCanvas->GetSubPaneAt(mCanvas->CountSubPanes())), nullptr);
    }
};

TEST_F(CanvasOrderTest, TheWindowHoldsItsPanesAndANewElementGoesBelowTheOverlay)
{
    for (PaneIDT id : {1001, 1006, 1008, 1009, 1010, 1011}) {
        EXPECT_NE(mWindow->FindPaneByID(id), nullptr) << id;
    }
    EXPECT_EQ(EData.edCanvas, mCanvas);
    EXPECT_EQ(mCanvas->GetImageSize().width, kWorksheetWidth);
    ExpectOrderShared();
    CDDItem* added = Add(*ElementBuilders::Circle(5.0), 600.0, 600.0);
    // The overlay keeps the last index, so the new pane gets the one before it: with 4 elements
    // and 5 panes, index 4.
    EXPECT_EQ(mCanvas->GetSubPaneIndex(added), mCanvas->CountSubPanes() - 1);
    ExpectOrderShared();
}

TEST_F(CanvasOrderTest, RandomOrderChangesKeepPanesAndElementsInStep)
{
    for (int i = 0; i < 5; ++i) {
        Add(*ElementBuilders::Circle(5.0), 500.0 + 20.0 * i, 500.0);
    }
    // The fixed seed gives the same sequence of moves in every run, so a failing step can be
    // repeated.
    std::mt19937 random(7);
    for (int step = 0; step < 60; ++step) {
        const auto& elements = Worksheet().GetElements();
        CDDItem* pane = elements[random() % elements.size()];
        const std::int32_t count = static_cast<std::int32_t>(elements.size());
        switch (random() % 3) {
        case 0:
            EXPECT_GT(mCanvas->MoveItemToFront(pane), 0);
            // Front means the end of the element list and back its beginning.
            EXPECT_EQ(Worksheet().GetElements().back(), pane);
            break;
        case 1:
            EXPECT_GT(mCanvas->MoveItemToBack(pane), 0);
            EXPECT_EQ(Worksheet().GetElements().front(), pane);
            break;
        default: {
            std::int32_t old = -1;
            // The target runs from 1 to count, so the overlay's own index, count + 1, is not asked
            // for here.
            const std::int32_t to = 1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(count));
            mCanvas->MoveItemAndPaneToIndex(pane, to, old);
            EXPECT_EQ(mCanvas->GetSubPaneIndex(pane), to);
            break;
        }
        }
        // Checked after each step, so a mismatch shows at the move that caused it.
        ExpectOrderShared();
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CanvasOrderTest, APaneOutsideTheCanvasIsRefusedAndNothingMoves)
{
    CDDItem stray(nullptr, 10.0, 10.0, ElementBuilders::Circle(3.0).get());
    // A copy, since a reference would compare the list with itself afterwards.
    const std::vector<CDDItem*> before = Worksheet().GetElements();

    EXPECT_EQ(mCanvas->MoveItemToFront(&stray), -1);
    EXPECT_EQ(mCanvas->MoveItemToBack(&stray), -1);
    EXPECT_EQ(mCanvas->GetPaneIndexForItem(&stray), -1);
    // Starts at 2 so that the -1 expected below must come from the call.
    std::int32_t old = 2;
    mCanvas->MoveItemAndPaneToIndex(&stray, 1, old);
    EXPECT_EQ(old, -1);

    const auto alerts = Alerts();
    // Must hold before alerts[0] and alerts[2] are read.
    ASSERT_EQ(alerts.size(), 3u) << "one alert each, and the move stops after its alert";
    EXPECT_NE(alerts[0].text.find("Requested element unknown in superview unsupported."), std::string::npos);
    EXPECT_NE(alerts[2].text.find("MoveItemAndPaneToIndex() called for item not inside the BGV"), std::string::npos);
    EXPECT_EQ(Worksheet().GetElements(), before);
    ExpectOrderShared();
}

TEST_F(CanvasOrderTest, AnIndexBeyondTheElementsIsRefused)
{
    std::int32_t old = -1;
    // The pane count is the overlay's index, one more than the highest index an element may take.
    mCanvas->MoveItemAndPaneToIndex(mElements[0], mCanvas->CountSubPanes(), old);
    EXPECT_EQ(old, -1);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("Invalid index in MoveItemAndPaneToIndex()"), std::string::npos);
    ExpectOrderShared();
}

TEST_F(CanvasOrderTest, ZoomingKeepsTheModelPointAtTheCentreUnlessTheSheetFits)
{
    for (double zoom : {2.0, 0.5, 3.0}) {
        SCOPED_TRACE(zoom);
        Worksheet().SetZoomFactor(1.0);
        mCanvas->ApplyZoom(1.0);
        // Scrolling to the same point gives each round the same start, whatever zoom the round
        // before left.
        mCanvas->ScrollToCenterOn(CPoint{400.0, 300.0, 0.0});
        CPoint before;
        mCanvas->GetVisibleCenter(before, 0.0);
        EXPECT_NEAR(before.x, 400.0, 1.0);
        EXPECT_NEAR(before.y, 300.0, 1.0);

        Worksheet().SetZoomFactor(zoom);
        // The argument is the zoom before the change; the new one comes from the worksheet, which
        // must therefore be set first.
        mCanvas->ApplyZoom(1.0);
        EXPECT_EQ(mCanvas->GetImageSize().width, static_cast<std::int32_t>(kWorksheetWidth * zoom));
        CPoint after;
        mCanvas->GetVisibleCenter(after, 0.0);
        // Along a direction in which the whole sheet fits the frame, it lies at the origin.
        const SDimension32 frame = mCanvas->GetFrameSize();
        const SDimension32 image = mCanvas->GetImageSize();
        const SPoint32 scroll = mCanvas->GetScrollPosition();
        // At zoom 0.5 the 1000 mm sheet is 500 pixels wide and fits the frame, so it cannot keep
        // the centre and must not be scrolled.
        if (image.width <= frame.width) {
            EXPECT_EQ(scroll.h, 0);
        } else {
            // One pixel is 1 / zoom in model units, so the tolerance is a pixel and a half unit:
            // 1.0 at zoom 2.
            EXPECT_NEAR(after.x, before.x, 1.0 / zoom + 0.5);
        }
        if (image.height <= frame.height) {
            EXPECT_EQ(scroll.v, 0);
        } else {
            EXPECT_NEAR(after.y, before.y, 1.0 / zoom + 0.5);
        }
    }
}
} // namespace
