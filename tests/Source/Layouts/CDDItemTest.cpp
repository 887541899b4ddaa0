/*
 * Checks single panes against what surrounds them: the canvas that frames and hits them, the raw
 * record they are copied through, the joints registry and the drawing ports. The fixture puts
 * panes on a worksheet, and a canvas with two switches stands in for the current tool. Most tests
 * add a pane, change one condition such as zoom, tool, layer or selection, and look at the result.
 * One runs a second thread to show that a hit test waits for the element semaphore.
 */
#include "Source/Layouts/CDDItem.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "Source/Utilities/Geometry/CPictFromCDDItem.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/LView.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

using namespace ElementBuilders;

namespace
{
// A canvas whose current tool clicks the panes or not, and looks through them or not.
class CToolCanvas : public CHeadlessElementPaneCanvas
{
public:
    // The starting values are those of a tool that hits elements, so tests not concerned with
    // tools need not set them.
    bool clicks = true;
    bool seesThrough = false;
    bool ToolClicksElements() const override { return clicks; }
    bool ToolSeesThroughElements() const override { return seesThrough; }
};

class CDDItemTest : public CanvasWorksheetFixture
{
protected:
    void SetUp() override
    {
        CanvasWorksheetFixture::SetUp();
        // Comes after the base SetUp, so that the questions about the tool go to mTool from here
        // on.
        ElementPaneCanvas::Install(&mTool);
    }

    CToolCanvas mTool;
};

TEST_F(CDDItemTest, FrameHasATenPixelMarginAroundTheElement)
{
    Worksheet().SetZoomFactor(0.5);
    CDDItem* pane = Add(*StraightElement(188.0), 100.5, 100.25);
    DRect box;
    pane->GetElement()->CalcBoundingBox(box, 0.5);
    EXPECT_EQ(pane->GetSuperView(), &mCanvas);
    // At zoom 0.5 the position (100.5, 100.25) becomes (50.25, 50.125). It is rounded to whole
    // pixels first, and the margin of 10 is taken off afterwards.
    EXPECT_EQ(pane->GetLocationInSuperImage(), (SPoint32{VKUNum::d2i(50.25) - 10, VKUNum::d2i(50.125) - 10}));
    EXPECT_EQ(pane->GetFrameSize(),
              (SDimension32{VKUNum::d2i(box.right - box.left) + 20, VKUNum::d2i(box.bottom - box.top) + 20}));
    // A new zoom places and sizes every pane again.
    Worksheet().SetZoomFactor(1.0);
    // At zoom 1 the x of 100.5 rounds up to 101 and the y of 100.25 down to 100, which less the
    // margin gives (91, 90). The width is 188 plus 10 on either side.
    EXPECT_EQ(pane->GetLocationInSuperImage(), (SPoint32{91, 90}));
    EXPECT_EQ(pane->GetFrameSize().width, 208);
    EXPECT_EQ(pane->GetElement()->GetLayer(), Worksheet().GetLayerList()->GetActiveLayer());
}

TEST_F(CDDItemTest, RawRecordIsAHeaderAndTheElementsRawBlock)
{
    CDDItem* pane = Add(*Turnout(), 300.0, 200.0);
    pane->SetDragOffset({-7, 12});
    // Pane indices are 32-bit.
    pane->SetPaneIndex(40000);
    // Taken after the drag offset and the index are set, since both have to come back out of the
    // record.
    const std::size_t size = pane->GetRawRecordSize();
    ASSERT_EQ(size, 16u + static_cast<std::size_t>(pane->GetElement()->GetParameterRawSize()));
    // Three bytes more than needed, to show that reading stops at the record's own length and not
    // at the end of the buffer.
    std::vector<std::uint8_t> record(size + 3);
    // The pointer returned is just past the record, where a further one could be written.
    EXPECT_EQ(pane->GetRawRecord(record.data()), record.data() + size);
    std::int32_t sizeWord = 0;
    // The word at offset 8 holds the length of the whole record, its 16 byte header included.
    std::memcpy(&sizeWord, record.data() + 8, 4);
    EXPECT_EQ(static_cast<std::size_t>(sizeWord), size);

    std::size_t consumed = 0;
    auto pasted = CDDItem::FromRawRecord(nullptr, record.data(), record.size(), &consumed);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(consumed, size);
    EXPECT_EQ(pasted->GetPaneIndex(), 40000);
    EXPECT_EQ(pasted->GetDragOffset(), (SPoint32{-7, 12}));
    EXPECT_EQ(pasted->GetElement()->GetName(), "WL 15");
    EXPECT_EQ(pasted->GetElement()->GetPosition().x, 300.0);

    // Bytes from outside: a record cut anywhere gives no pane.
    CServiceRecorder::Instance().Clear();
    // The cuts leave nothing, part of the header, part of the element's block, and all but the
    // last byte. Each gives null and one alert, hence the four alerts.
    for (std::size_t cut : {std::size_t(0), std::size_t(10), size / 2, size - 1}) {
        EXPECT_EQ(CDDItem::FromRawRecord(nullptr, record.data(), cut), nullptr) << cut;
    }
    EXPECT_EQ(Alerts().size(), 4u);
}

// Which tools these are the canvas's tests show (CanvasClickTest).
TEST_F(CDDItemTest, OnlyAToolThatClicksElementsHitsThemAndOneThatLooksThroughFindsNone)
{
    CDDItem* pane = Add(*Rectangle(120.0, 80.0), 100.0, 100.0);
    const struct
    {
        // A hit needs a tool that clicks elements and does not look through them. Contains ignores
        // the clicking, so the second tool finds the pane without hitting it.
        bool clicks, seesThrough, hit, contains;
    } tools[] = {{true, false, true, true}, {false, false, false, true}, {true, true, false, false}};
    for (const auto& t : tools) {
        mTool.clicks = t.clicks;
        mTool.seesThrough = t.seesThrough;
        EXPECT_EQ(pane->IsHitBy(150, 130), t.hit) << t.clicks << t.seesThrough;
        EXPECT_EQ(pane->Contains(150, 130), t.contains) << t.clicks << t.seesThrough;
    }
    // Back to a tool that hits, or the layer cases below would get false whatever the layer's
    // state.
    mTool.clicks = true;
    mTool.seesThrough = false;
    EXPECT_EQ(mCanvas.FindSubPaneHitBy(150, 130), pane);
    EXPECT_FALSE(pane->IsHitBy(300, 300));

    CLayer* layer = pane->GetElement()->GetLayer();
    const struct
    {
        // A pane can be hit only while its layer is both unlocked and visible.
        bool locked, visible, hit;
    } layers[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const auto& l : layers) {
        layer->SetLocked(l.locked);
        layer->SetVisible(l.visible);
        EXPECT_EQ(pane->IsHitBy(150, 130), l.hit);
    }
}

TEST_F(CDDItemTest, HitTestWaitsForTheSearchToLetGoOfTheElements)
{
    CDDItem* pane = Add(*Rectangle(120.0, 80.0), 100.0, 100.0);
    // -1 means that the tester has not answered yet, as its answers are 0 or 1. Atomic because
    // both threads use it.
    std::atomic<int> result{-1};
    // Must be taken before the thread starts, or the tester could finish before anything holds it
    // up.
    CQVMPSemaphores::Instance().Wait(CQVMPSemaphores::kElementDrawing);
    std::thread tester([&] { result = pane->PointIsOnElement(150, 130) ? 1 : 0; });
    // Time enough for a hit test that does not wait to give its answer. A slow thread start cannot
    // fail the check, as the result is then still -1.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(result.load(), -1);
    // Has to come before the join: the tester cannot end while the semaphore is held, so joining
    // first would block for good.
    CQVMPSemaphores::Instance().Signal(CQVMPSemaphores::kElementDrawing);
    tester.join();
    EXPECT_EQ(result.load(), 1);
    // The tester took the semaphore in its turn, and must have given it back.
    EXPECT_TRUE(CQVMPSemaphores::Instance().IsAvailable(CQVMPSemaphores::kElementDrawing));
}

TEST_F(CDDItemTest, MoreThan32767JointsRegisterAndConnect)
{
    // A line of straights end to end, installed without the selection pass of each add.
    constexpr int kPieces = 17000;
    const auto piece = StraightElement(100.0);
    for (int i = 0; i < kPieces; ++i) {
        // Each piece is 100 long and starts where the one before ends, so neighbouring joints
        // coincide. Two joints a piece make 34000.
        CDDItem* pane = Worksheet().AddItem(std::make_unique<CDDItem>(nullptr, 100.0 * i, 50.0, piece.get()));
        pane->InstallInCanvas();
    }
    CWSJointsManager& joints = *CWSJointsManager::Instance();
    ASSERT_EQ(joints.GetNumberOfJoints(), 2 * kPieces);
    // A line of 17000 pieces has 16999 places where two meet, and each of them counts as two
    // snapped joints.
    EXPECT_EQ(joints.SnapCloseJoints(0, true), kPieces - 1);
    EXPECT_EQ(joints.GetNumberOfSnappedJoints(), 2 * (kPieces - 1));

    // One in the middle leaves: both its neighbours are free again.
    CDDItem* middle = Worksheet().GetElements()[kPieces / 2];
    std::unique_ptr<CDDItem> removed = middle->RemoveFromWorksheet(1);
    EXPECT_EQ(joints.GetNumberOfJoints(), 2 * kPieces - 2);
    // The middle piece takes two connections with it, leaving 16997 of them and 33994 snapped
    // joints. Its own two joints leave the registry on removal, while the pane still exists in the
    // caller's hands.
    EXPECT_EQ(joints.GetNumberOfSnappedJoints(), 2 * (kPieces - 3));
    removed.reset();
    Worksheet().ClearItemVec();
    EXPECT_EQ(joints.GetNumberOfJoints(), 0);
}

TEST_F(CDDItemTest, SelectedElementIsDrawnOnTheInverseOfItsColour)
{
    CDDItem* pane = Add(*Rectangle(120.0, 80.0), 100.0, 100.0);
    pane->SetColor({0xFFFF, 0, 0x1000});
    CRecordingDrawPort port;
    // Makes the recording port the current one until the end of the test. It is declared after the
    // port and so goes before it.
    StDrawPortSetter current(&port);
    pane->Select(1);
    pane->DrawElement(1.0);
    ASSERT_FALSE(port.Records().empty());
    // Each channel is taken from 0xFFFF, for example 0xFFFF - 0x1000 = 0xEFFF.
    const RGBColor inverse{0, 0xFFFF, 0xEFFF};
    EXPECT_EQ(port.Records().front().state.back, inverse);
    // The inverse is set for the drawing only, and the port has its white background back
    // afterwards.
    EXPECT_EQ(port.GetBackColor(), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));

    port.Clear();
    pane->Deselect(1);
    pane->DrawElement(1.0);
    // Every record is checked, so that no part of a deselected element keeps the inverse
    // background.
    for (const SDrawRecord& r : port.Records()) {
        EXPECT_EQ(r.state.back, (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    }
}

TEST_F(CDDItemTest, PictureCentresTheElementInItsFrame)
{
    CDDItem pane(nullptr, 0.0, 0.0, Rectangle(40.0, 20.0).get());
    // The order is top, left, bottom, right, so this frame is 100 wide and 60 high.
    const SRect32 frame{0, 0, 60, 100};
    auto picture = CPictFromCDDItem(&pane).CreatePict(1.0, frame, false);
    ASSERT_FALSE(picture->Records().empty());
    // Starts inside out, so that the first point sets all four sides.
    SRect32 drawn{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const auto widen = [&drawn](SPoint32 p) {
        drawn = {std::min(drawn.top, p.v), std::min(drawn.left, p.h), std::max(drawn.bottom, p.v),
                 std::max(drawn.right, p.h)};
    };
    for (const SDrawRecord& r : picture->Records()) {
        if (r.kind == SDrawRecord::EKind::Line) {
            widen(r.from);
            widen(r.to);
        }
        for (SPoint32 p : r.shape.polygon.points) {
            widen(p);
        }
    }
    // The 40 x 20 box sits in the middle of the 100 x 60 frame, a pixel either way.
    EXPECT_NEAR(drawn.left + drawn.right, frame.left + frame.right, 2);
    // The sum of two opposite sides is twice the middle, so a tolerance of 2 allows one pixel. For
    // a box from 20 to 40 in a frame from 0 to 60 both sums are 60.
    EXPECT_NEAR(drawn.top + drawn.bottom, frame.top + frame.bottom, 2);
}
} // namespace
