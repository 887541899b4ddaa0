// The tape measure of tool 2 driven through the worksheet window: the mouse-down starts it,
// moves carry its end, and it goes at the next move over the canvas after the mouse-up.
#include "support/WorksheetWindowFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/Program.h"
#include "ui/canvas/Tape/CTapeMeasure.h"
#include "ui/canvas/Tape/CTapeMeasurePane.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
class CanvasTapeTest : public WorksheetWindowFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it makes the canvas that is scrolled below.
        WorksheetWindowFixture::SetUp();
        // The tape is one shared instance, so a tape left by an earlier test would still be there.
        CTapeMeasure::ResetForTesting();
        SetUnit(UUnits::kMillimetre);
        CToolMode::Instance().SetMode(kToolTapeMeasure);
        // Scrolled, so that port, local and image points all differ.
        mCanvas->ScrollImageTo(40, 20, false);
    }

    void TearDown() override
    {
        // Undoes the set-up in reverse: the tape goes while the canvas that holds its pane still
        // exists, and the base is torn down last.
        CTapeMeasure::ResetForTesting();
        // The unit is a stored preference that outlasts the fixture, so it is put back for other
        // tests.
        SetUnit(UUnits::GetSystemDefaultUnit());
        LCommander::SetUpdateCommandStatus(false);
        WorksheetWindowFixture::TearDown();
    }

    static void SetUnit(int unit) { VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, unit); }

    static CTapeMeasure& Tape() { return CTapeMeasure::Instance(); }

    // The joint's place is converted first and then shifted, so dh and dv are pixels whatever the
    // zoom.
    SPoint32 PortOfJoint(const CJoint* joint, std::int32_t dh, std::int32_t dv) const
    {
        SPoint32 point = PortOf(joint->GetAbsolutePos().x, joint->GetAbsolutePos().y);
        return SPoint32{point.h + dh, point.v + dv};
    }

    // Mouse-down at the first point, moves through the others, mouse-up at the last; the
    // read-out and the snapped joints are noted while the button is still down.
    void Measure(const std::vector<SPoint32>& points, std::uint16_t moveModifiers = 0)
    {
        CEventScript script;
        script.MouseDown(*mWindow, points.front());
        // Starts at 1 because the first point was used for the press, which carries no modifiers.
        for (std::size_t i = 1; i < points.size(); ++i) {
            script.MouseMove(*mWindow, points[i], moveModifiers);
        }
        script.Then([this] {
            CTapeMeasurePane* pane = Tape().GetPane();
            // Without a tape the read-out is empty and the index 0, so a missing pane shows up as
            // a failed comparison and not as a crash.
            mReadout = pane ? pane->GetReadout() : "";
            mStartJoint = Tape().GetStartJoint();
            mEndJoint = Tape().GetEndJoint();
            mPaneIndex = pane ? mCanvas->GetSubPaneIndex(pane) : 0;
        });
        script.MouseUp(*mWindow, points.back(), moveModifiers);
        Play(script);
    }

    std::string mReadout;
    CJoint* mStartJoint = nullptr;
    CJoint* mEndJoint = nullptr;
    std::int32_t mPaneIndex = 0;
};

TEST_F(CanvasTapeTest, ATapeFromOneJointToAnotherReadsTheirExactDistance)
{
    const auto joints = JointsOf(mElements[0]);
    ASSERT_EQ(joints.size(), 2u);
    // Counted before the tape exists. The overlay is last, at this very index counting from 1; the
    // tape takes that index and pushes the overlay one further.
    const std::int32_t panes = mCanvas->CountSubPanes();
    const SPoint32 middle = PortOf(150.0, 130.0);
    // Both ends are one pixel off their joints in each direction, so the exact distance can come
    // out only if both snap.
    Measure({PortOfJoint(joints[0], 1, -1), middle, PortOfJoint(joints[1], -1, 1)});

    EXPECT_EQ(mStartJoint, joints[0]);
    EXPECT_EQ(mEndJoint, joints[1]);
    const double distance = joints[0]->GetAbsolutePos().CalcDistance2D(joints[1]->GetAbsolutePos());
    EXPECT_EQ(mReadout, VKUStr::Format("%.3f mm", distance));
    EXPECT_EQ(mPaneIndex, panes) << "the tape lies just below the overlay pane";
    EXPECT_EQ(Worksheet().GetElements().size(), 3u) << "measuring places nothing";
}

TEST_F(CanvasTapeTest, AFreeTapeMeasuresTheMouseAndCommandKeepsItsEndFromSnapping)
{
    const auto joints = JointsOf(mElements[0]);
    // From (600, 400) to (630, 440) is 30 across and 40 down, hence 50; the point between leaves
    // no trace in the length.
    Measure({PortOf(600.0, 400.0), PortOf(620.0, 420.0), PortOf(630.0, 440.0)});
    EXPECT_EQ(mStartJoint, nullptr);
    EXPECT_EQ(mReadout, "50.000 mm");

    // An end held over a joint with the command key stays at the mouse.
    const SPoint32 start = PortOf(160.0, 160.0);
    // Two pixels beside the joint, where the end could snap if the command key were not held.
    const SPoint32 beside = PortOfJoint(joints[1], 2, 0);
    Measure({start, beside}, cmdKey);
    EXPECT_EQ(mEndJoint, nullptr);
    // Worked out from the whole-pixel mouse points, because an end that does not snap is measured
    // where the mouse is.
    const double dh = beside.h - start.h;
    const double dv = beside.v - start.v;
    EXPECT_EQ(mReadout, VKUStr::Format("%.3f mm", std::sqrt(dh * dh + dv * dv)));
}

TEST_F(CanvasTapeTest, TheTapeStaysAfterTheMouseUpUntilTheMouseMovesOverTheCanvas)
{
    const std::int32_t panes = mCanvas->CountSubPanes();
    // Set to false first, so that a true value afterwards comes from the gesture.
    LCommander::SetUpdateCommandStatus(false);
    Measure({PortOf(600.0, 400.0), PortOf(630.0, 440.0)});
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus()) << "the mouse-up asks for the commands' status";
    ASSERT_NE(Tape().GetPane(), nullptr);
    EXPECT_EQ(mCanvas->CountSubPanes(), panes + 1);

    CEventScript script;
    // A move with no button down is what takes the tape away; the tool itself stays chosen.
    script.MouseMove(*mWindow, PortOf(650.0, 450.0));
    Play(script);
    EXPECT_EQ(Tape().GetPane(), nullptr);
    EXPECT_EQ(mCanvas->CountSubPanes(), panes);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolTapeMeasure);
}
TEST_F(CanvasTapeTest, AZoomRedrawsTheTapeStillShownAtTheNewScaleAndPlace)
{
    Measure({PortOf(600.0, 400.0), PortOf(630.0, 440.0)});
    ASSERT_NE(Tape().GetPane(), nullptr);
    // Drops the tags shown while measuring, so those found below come from the zoom.
    CServiceRecorder::Instance().Clear();

    // The worksheet gets its new factor before the canvas applies it; the call is passed 1.0, not
    // the new 2.0.
    Worksheet().SetZoomFactor(2.0);
    mCanvas->ApplyZoom(1.0);

    const CTapeMeasurePane* pane = Tape().GetPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_DOUBLE_EQ(pane->GetZoom(), 2.0);
    // Converted after the zoom, so these are the new places: the 30 by 40 of the model now covers
    // 60 by 80 pixels, with the margin added on each side.
    const SPoint32 start = PortOf(600.0, 400.0);
    const SPoint32 end = PortOf(630.0, 440.0);
    const SRect32 frame = pane->CalcPortFrameRect();
    EXPECT_EQ(frame.left, start.h - CTapeMeasurePane::kFrameMargin);
    EXPECT_EQ(frame.top, start.v - CTapeMeasurePane::kFrameMargin);
    EXPECT_EQ(frame.right, end.h + CTapeMeasurePane::kFrameMargin);
    EXPECT_EQ(frame.bottom, end.v + CTapeMeasurePane::kFrameMargin);
    EXPECT_EQ(pane->GetReadout(), "50.000 mm") << "the length is the model's, whatever the zoom";
    const auto tags = CServiceRecorder::Instance().EntriesOf("tooltip");
    ASSERT_FALSE(tags.empty());
    // The tag sits 5 pixels to the right of the tape's end, at the same height.
    EXPECT_EQ(tags.back().title, std::to_string(end.h + 5) + " " + std::to_string(end.v)) << "beside the end";
}
} // namespace
