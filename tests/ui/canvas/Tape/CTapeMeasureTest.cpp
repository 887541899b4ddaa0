/*
 * Tests the tape measure by sending it pointer positions in canvas pixels and reading back its
 * joints, its pane's read-out and geometry, and the drawn pixels. The tape is a single shared
 * object, so SetUp and TearDown both reset it. The joints mA and mB give it something to snap to,
 * and PixelOf turns a joint's position into the pixel to send. A test sets the start point before
 * it moves the end point. Sounds, help tags and status texts are read from the service recorder.
 */
#include "../CanvasPaintFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/system/services/CServiceRecorder.h"
#include "ui/canvas/Rulers/URuler.h"
#include "ui/canvas/Tape/CTapeMeasure.h"
#include "ui/canvas/Tape/CTapeMeasurePane.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Two straights of 50 mm on a worksheet of 100 x 80 mm at zoom 2, their open joints apart.
class CTapeMeasureTest : public CanvasPaintFixture
{
protected:
    void SetUp() override
    {
        CanvasPaintFixture::SetUp();
        CTapeMeasure::ResetForTesting();
        mFirst = Add(*ElementBuilders::StraightElement(30.0, "G30"), 10.0, 10.0);
        mSecond = Add(*ElementBuilders::StraightElement(30.0, "G30"), 50.0, 50.0);
        mA = JointsOf(mFirst).front();
        mB = JointsOf(mSecond).back();
        // Cleared last, so that a test's exact lists of sounds and status texts hold nothing from
        // placing the two straights.
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        CTapeMeasure::ResetForTesting();
        CanvasPaintFixture::TearDown();
    }

    CTapeMeasure& Tape() { return CTapeMeasure::Instance(); }
    CTapeMeasurePane* Pane() { return Tape().GetPane(); }

    // The joint's pixel on the canvas image, moved by (dh, dv).
    static CPoint PixelOf(const CJoint* joint, double dh = 0.0, double dv = 0.0)
    {
        // Positions are in millimetres and the offsets in pixels: at zoom 2 a joint at x = 60 with
        // dh = 1 gives pixel 121, which stands for 60.5 mm.
        const double zoom = Worksheet().GetZoomFactor();
        return CPoint(joint->GetAbsolutePos().x * zoom + dh, joint->GetAbsolutePos().y * zoom + dv, 0.0);
    }

    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> sounds;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            sounds.push_back(entry.text);
        }
        return sounds;
    }
    static CServiceRecorder::Entry LastTag()
    {
        const auto tags = CServiceRecorder::Instance().EntriesOf("tooltip");
        // With no tag recorded this gives an empty entry, so that a comparison fails in the normal
        // way; back() on an empty list would be undefined.
        return tags.empty() ? CServiceRecorder::Entry{} : tags.back();
    }

    CDDItem* mFirst = nullptr;
    CDDItem* mSecond = nullptr;
    CJoint* mA = nullptr;
    CJoint* mB = nullptr;
};

TEST_F(CTapeMeasureTest, MeasuresExactlyFromOneOpenJointToAnother)
{
    Tape().HandleStartPoint(PixelOf(mA, 1.0, -1.0), 0);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(Tape().GetStartJoint(), mA);
    EXPECT_TRUE(Pane()->IsStartSnapped());
    Tape().HandleEndPoint(PixelOf(mB, -1.0, 1.0), 0);
    EXPECT_EQ(Tape().GetEndJoint(), mB);
    EXPECT_TRUE(Pane()->IsEndSnapped());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"2", "2"}));

    // The expected length comes from the joints themselves. Had the tape kept the raw pixels, the
    // end would lie 1 mm off in x and y against the start (two pixels of error at zoom 2), and
    // three decimals would show it.
    const double distance = mA->GetAbsolutePos().CalcDistance2D(mB->GetAbsolutePos());
    EXPECT_EQ(Pane()->GetReadout(), VKUStr::Format("%.3f mm", distance));
    EXPECT_EQ(LastTag().text, Pane()->GetReadout());

    const auto statuses = CServiceRecorder::Instance().EntriesOf("status");
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses.back().text, "Measuring from a joint of G30 :  G30");
}

TEST_F(CTapeMeasureTest, TheCommandKeyMeasuresWithoutSnapping)
{
    const CPoint start = PixelOf(mA, 1.0, 0.0);
    Tape().HandleStartPoint(start, cmdKey);
    EXPECT_EQ(Tape().GetStartJoint(), nullptr);
    EXPECT_FALSE(Pane()->IsStartSnapped());
    EXPECT_DOUBLE_EQ(Pane()->GetStartPoint().x, start.x / 2.0);
    Tape().HandleEndPoint(PixelOf(mB), cmdKey);
    EXPECT_EQ(Tape().GetEndJoint(), nullptr);
    EXPECT_FALSE(Pane()->IsEndSnapped());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(CTapeMeasureTest, ShiftShowsTheComponentsAndOptionPutsTheTagLeft)
{
    // From (20, 140) to (80, 60) is 60 pixels right and 80 up; at zoom 2 that is 30 and 40 mm, so
    // the distance is exactly 50 mm. The command key keeps joints from changing these numbers.
    Tape().HandleStartPoint(CPoint(20.0, 140.0, 0.0), cmdKey);
    Tape().HandleEndPoint(CPoint(80.0, 60.0, 0.0), cmdKey);
    EXPECT_EQ(Pane()->GetReadout(), "50.000 mm");
    const std::string right = LastTag().title;
    // Five pixels right of the end, in the canvas's port.
    SPoint32 expected;
    mCanvas->ImageToLocalPoint(SPoint32{85, 60}, expected);
    mCanvas->LocalToPortPoint(expected);
    EXPECT_EQ(right, VKUStr::Format("%d %d", expected.h, expected.v));

    Tape().HandleEndPoint(CPoint(80.0, 60.0, 0.0), cmdKey | shiftKey);
    EXPECT_EQ(Pane()->GetReadout(), "H: 30.000 mm\nV: -40.000 mm\nZ: 0.000 mm");

    Tape().HandleEndPoint(CPoint(80.0, 60.0, 0.0), cmdKey | optionKey);
    EXPECT_EQ(Pane()->GetReadout(), "50.000 mm");
    int h = 0;
    int hRight = 0;
    ASSERT_EQ(std::sscanf(LastTag().title.c_str(), "%d", &h), 1);
    ASSERT_EQ(std::sscanf(right.c_str(), "%d", &hRight), 1);
    // The right-hand tag begins 5 pixels after the end and the left-hand one 20 pixels plus the
    // text's width before it, so they lie 25 pixels plus that width apart. The width depends on
    // the font, hence a bound.
    EXPECT_LT(h, hRight - 20) << "left of the end by the text's width and 20 pixels";
}

TEST_F(CTapeMeasureTest, TheEndKeepsItsJointUntilItLeavesTheQuarterSquare)
{
    Tape().HandleStartPoint(PixelOf(mA), 0);
    Tape().HandleEndPoint(PixelOf(mB), 0);
    ASSERT_EQ(Tape().GetEndJoint(), mB);
    CServiceRecorder::Instance().Clear();

    Tape().HandleEndPoint(PixelOf(mB, 1.0, 1.0), 0);
    EXPECT_EQ(Tape().GetEndJoint(), mB);
    EXPECT_TRUE(Sounds().empty());

    // Sixty pixels down is 30 mm at zoom 2. The end lets go of the joint, plays one sound and
    // follows the pointer again.
    Tape().HandleEndPoint(PixelOf(mB, 0.0, 60.0), 0);
    EXPECT_EQ(Tape().GetEndJoint(), nullptr);
    EXPECT_FALSE(Pane()->IsEndSnapped());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"3"}));
    EXPECT_DOUBLE_EQ(Pane()->GetEndPoint().y, mB->GetAbsolutePos().y + 30.0);
}

TEST_F(CTapeMeasureTest, TheEndNeverSnapsToTheStartsJoint)
{
    Tape().HandleStartPoint(PixelOf(mA), 0);
    Tape().HandleEndPoint(PixelOf(mA, 2.0, 0.0), 0);
    EXPECT_EQ(Tape().GetEndJoint(), nullptr);
    EXPECT_FALSE(Pane()->IsEndSnapped());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"2"}));
}

TEST_F(CTapeMeasureTest, ANewStartReplacesTheShownTape)
{
    Tape().HandleStartPoint(CPoint(30.0, 30.0, 0.0), 0);
    // Counted with the first tape already shown, so an equal count after the second start means
    // that the old pane has gone.
    const std::int32_t panes = mCanvas->CountSubPanes();
    Tape().HandleStartPoint(PixelOf(mB), 0);
    EXPECT_NE(Pane(), nullptr);
    EXPECT_TRUE(Pane()->IsStartSnapped());
    EXPECT_EQ(mCanvas->CountSubPanes(), panes);
    // Subpane positions count from 1: with three panes the tape is at 2 and the overlay at 3.
    EXPECT_EQ(mCanvas->GetSubPaneIndex(Pane()), panes - 1) << "below the overlay pane";
    EXPECT_EQ(mCanvas->GetSubPaneAt(panes), mOverlay);

    Tape().EndMeasurement();
    EXPECT_EQ(Pane(), nullptr);
    EXPECT_EQ(Tape().GetStartJoint(), nullptr);
    EXPECT_EQ(mCanvas->CountSubPanes(), panes - 1);
    Tape().EndMeasurement();
}

TEST_F(CTapeMeasureTest, ALongTapeAtAHighZoomHasAFrameOnly200PixelsLarger)
{
    ShowWorksheet(5000, 3000, 10.0);
    Tape().HandleStartPoint(CPoint(0.0, 0.0, 0.0), cmdKey);
    Tape().HandleEndPoint(CPoint(30000.0, 10000.0, 0.0), cmdKey);
    EXPECT_EQ(Pane()->GetFrameSize().width, 30200);
    EXPECT_EQ(Pane()->GetFrameSize().height, 10200);
    Render();
    const auto& labels = Pane()->GetTickLabels();
    // The loop below would pass on an empty list. The tape is about 3162 mm long (30000 by 10000
    // pixels at zoom 10), so 30 labels from 0 fit with a step of up to 109 mm.
    ASSERT_GE(labels.size(), 30u);
    // A label at every labelled tick: whole millimetres here, the tick step times the ticks per label.
    const double tick = URuler::CalculateTickSpacing(URuler::CalculateTickVal(1), 10.0) / 10.0;
    const int step = int(std::lround(tick * URuler::GetTicksPerLabel(1)));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ASSERT_EQ(labels[i], std::to_string(step * int(i)) + "mm") << i;
    }
}

TEST_F(CTapeMeasureTest, TheShapeRunsFromStartToEndWithLongTicksAtTheLabels)
{
    Tape().HandleStartPoint(CPoint(20.0, 20.0, 0.0), cmdKey);
    // Right, down, and left past the image's edge: each end is 100 pixels from the start, the last
    // by 80 and 60.
    const std::vector<CPoint> ends{CPoint(120.0, 20.0, 0.0), CPoint(20.0, 120.0, 0.0), CPoint(-60.0, 80.0, 0.0)};
    for (const CPoint& end : ends) {
        Tape().HandleEndPoint(end, cmdKey);
        std::vector<CPoint> outline;
        std::vector<CPoint> ticks;
        CPoint startPixel;
        CPoint endPixel;
        Pane()->CalculateTapeShape(outline, ticks, startPixel, endPixel);
        ASSERT_EQ(outline.size(), 8u);
        EXPECT_NEAR(startPixel.x, 20.0, 1e-9);
        EXPECT_NEAR(endPixel.x, end.x, 1e-9);
        EXPECT_NEAR(endPixel.y, end.y, 1e-9);
        // The band's far edge lies 3 and 6 pixels to either side of the end.
        for (int corner : {2, 3, 4, 5}) {
            const double off = outline[corner].CalcDistance2D(endPixel);
            // (A vertical direction is taken a hair off 90 degrees.)
            EXPECT_TRUE(std::fabs(off - 3.0) < 1e-3 || std::fabs(off - 6.0) < 1e-3) << corner << ": " << off;
        }
        // The list holds ticks as pairs of points, so four points are two ticks: the long one at
        // the start, 8 pixels, and the short one after it, 2 pixels.
        ASSERT_GE(ticks.size(), 4u);
        // At zoom 2 the ticks stand 10 mm (20 pixels) apart: every tenth is a long one.
        EXPECT_NEAR(ticks[0].CalcDistance2D(ticks[1]), 8.0, 1e-6);
        EXPECT_NEAR(ticks[2].CalcDistance2D(ticks[3]), 2.0, 1e-6);
    }
}

TEST_F(CTapeMeasureTest, DrawsTheTapeBlendedAndItsEndsMarked)
{
    Tape().HandleStartPoint(CPoint(40.0, 150.0, 0.0), cmdKey);
    Tape().HandleEndPoint(CPoint(240.0, 150.0, 0.0), cmdKey);
    auto port = Render();
    const SRect32 canvas = mCanvas->CalcPortFrameRect();
    // Inside the band below the line, away from ticks and labels.
    const RGBColor band = port->GetPixel(canvas.left + 140, canvas.top + 154);
    EXPECT_GT(band.red, band.blue + 0x2000);
    EXPECT_LT(band.blue, 0xE000);
    // The end marker's circle is black.
    bool black = false;
    // Searches the column through the end from 4 pixels above to 4 below, so that the circle's
    // radius need not be known exactly.
    for (int dv = -4; dv <= 4; ++dv) {
        const RGBColor c = port->GetPixel(canvas.left + 240, canvas.top + 150 + dv);
        black = black || (c.red < 0x1000 && c.green < 0x1000 && c.blue < 0x1000);
    }
    EXPECT_TRUE(black);
}

TEST_F(CTapeMeasureTest, ASnappedEndGetsAYellowDisc)
{
    const CPoint start = PixelOf(mA);
    Tape().HandleStartPoint(start, 0);
    // The command key frees only this end, and the distance keeps its marker away from the pixel
    // that is read.
    Tape().HandleEndPoint(CPoint(start.x + 60.0, start.y + 40.0, 0.0), cmdKey);
    ASSERT_TRUE(Pane()->IsStartSnapped());
    auto port = Render();
    SPoint32 local;
    mCanvas->ImageToLocalPoint(SPoint32{std::int32_t(std::lround(start.x)), std::int32_t(std::lround(start.y))}, local);
    mCanvas->LocalToPortPoint(local);
    const RGBColor disc = port->GetPixel(local.h, local.v);
    EXPECT_GT(disc.red, disc.blue + 0x2000);
    EXPECT_GT(disc.green, disc.blue + 0x2000);
}
} // namespace
