/*
 * Checks how the shared 2D painter turns model coordinates into pixels and which lines reach the
 * current draw port. The fixture makes a recording port current, so that a test can move the pen,
 * draw and then read back the recorded lines. The painter is a single instance that outlives each
 * test, so it is reset before and after. Clipping is off until a test turns it on.
 */
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/LView.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
class C2DPainterIFTest : public testing::Test
{
protected:
    void SetUp() override { mPainter->Reset(); }
    void TearDown() override { mPainter->Reset(); }

    // Takes the end points of every record, whatever its verb, in the order of the records.
    std::vector<std::pair<SPoint32, SPoint32>> Drawn() const
    {
        std::vector<std::pair<SPoint32, SPoint32>> lines;
        for (const SDrawRecord& r : mPort.Records()) {
            lines.emplace_back(r.from, r.to);
        }
        return lines;
    }
    void ClipTo(const CRect& clip)
    {
        mPainter->SetClipping(true);
        mPainter->SetClipRect(clip);
    }

    C2DPainterIF* mPainter = C2DPainterIF::Instance();
    CRecordingDrawPort mPort;
    // Declared after mPort, so that it is destroyed first, while the port it points to is still
    // alive.
    StDrawPortSetter mCurrent{&mPort};
};

using Lines = std::vector<std::pair<SPoint32, SPoint32>>;
} // namespace

TEST_F(C2DPainterIFTest, HalvesRoundUpwards)
{
    // Halves go up, not away from zero: 2.5 becomes 3 and -2.5 becomes -2. The pen keeps the
    // unrounded numbers, so the next line starts from (-2.5, 2.5), which again gives (-2, 3).
    mPainter->MoveTo(2.5, -2.5);
    mPainter->LineTo(-2.5, 2.5);
    EXPECT_EQ(Drawn(), (Lines{{{3, -2}, {-2, 3}}}));
    EXPECT_EQ(mPainter->GetPen(), (CPoint{-2.5, 2.5, 0}));
    // Ports are 32-bit: far coordinates are not folded into 16 bits.
    mPort.Clear();
    mPainter->LineTo(70000.4, -40000.6);
    EXPECT_EQ(Drawn(), (Lines{{{-2, 3}, {70000, -40001}}}));
}

TEST_F(C2DPainterIFTest, CoordinatesRoundAsTheNumberRoundingDoesWithinTheFarthestPixels)
{
    const double values[] = {-2.5,
                             -1.5,
                             -0.5000000000000001,
                             -0.5,
                             -0.49999999999999994,
                             0.0,
                             -0.0,
                             0.49999999999999994,
                             0.5,
                             1.4999999999999998,
                             1.5,
                             2.5,
                             536870911.5,
                             536870912.7,
                             -536870912.5,
                             -536870913.2,
                             1e12,
                             -1e12,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (double v : values) {
        SPoint32 local;
        // Each value goes in as x and negated as y, so both signs of a half are tried.
        mPainter->ModelToLocal(v, -v, local);
        // This is 536870912. The value 536870912.7 rounds to 536870913 and is pulled back to it,
        // while 536870911.5 just reaches it.
        const std::int32_t farthest = 1 << 29;
        EXPECT_EQ(local.h, std::clamp(VKUNum::d2i(v), -farthest, farthest)) << v;
        EXPECT_EQ(local.v, std::clamp(VKUNum::d2i(-v), -farthest, farthest)) << -v;
    }
}

TEST_F(C2DPainterIFTest, ATargetViewConvertsItsImageCoordinates)
{
    LView view(SPaneInfo{}, SViewInfo{{1000, 1000}, {0, 0}});
    view.ScrollImageTo(200, 300, false);
    mPainter->SetTargetView(&view);
    SPoint32 local;
    // Rounding comes before the view's conversion: 250.2 and 349.5 become the image point (250,
    // 350).
    mPainter->ModelToLocal(250.2, 349.5, local);
    SPoint32 expected;
    view.ImageToLocalPoint(SPoint32{250, 350}, expected);
    EXPECT_EQ(local, expected);
    SRect32 r;
    mPainter->MakeRect(r, 1.0, 2.0, 3.0, 4.0);
    SPoint32 topLeft;
    view.ImageToLocalPoint(SPoint32{1, 2}, topLeft);
    EXPECT_EQ(r.left, topLeft.h);
    EXPECT_EQ(r.top, topLeft.v);
}

TEST_F(C2DPainterIFTest, ClippedRectsAreRefusedOnlyWhenTheyMissTheClip)
{
    SRect32 r{1, 2, 3, 4};
    EXPECT_TRUE(mPainter->MakeClippedRect(r, 500.0, 500.0, 600.0, 600.0));
    EXPECT_EQ(r, (SRect32{500, 500, 600, 600}));
    ClipTo(CRect(0.0, 0.0, 100.0, 100.0));
    // Touching the edge counts, and the rectangle is not cut.
    EXPECT_TRUE(mPainter->MakeClippedRect(r, 100.0, 50.0, 180.0, 70.0));
    // The arguments run left, top, right, bottom, but SRect32 is written top, left, bottom, right,
    // hence 50, 100, 70, 180.
    EXPECT_EQ(r, (SRect32{50, 100, 70, 180}));
    SRect32 untouched{1, 2, 3, 4};
    // Left 100.5 lies past the edge at 100, so the call returns false and leaves the rectangle as
    // it was.
    EXPECT_FALSE(mPainter->MakeClippedRect(untouched, 100.5, 50.0, 180.0, 70.0));
    EXPECT_EQ(untouched, (SRect32{1, 2, 3, 4}));
}

TEST_F(C2DPainterIFTest, LinesAreClippedButThePenMovesOn)
{
    ClipTo(CRect(0.0, 0.0, 100.0, 100.0));
    mPainter->MoveTo(200.0, 200.0);
    mPainter->LineTo(300.0, 250.0); // wholly outside
    EXPECT_TRUE(mPort.Records().empty());
    mPainter->LineTo(0.0, 0.0); // from the new pen (300, 250), into the window at x 100
    // The line changes by 250 in y over 300 in x, so at x 100 it is at y 83.33, drawn as 83.
    EXPECT_EQ(Drawn(), (Lines{{{100, 83}, {0, 0}}}));
    mPort.Clear();
    // A segment whose ends lie at +-100000 pixels is drawn between its two crossings only.
    mPainter->MoveTo(-100000.0, 50.0);
    mPainter->LineTo(100000.0, 50.0);
    EXPECT_EQ(Drawn(), (Lines{{{0, 50}, {100, 50}}}));
    EXPECT_EQ(mPainter->GetPen(), (CPoint{100000.0, 50.0, 0}));
}

TEST_F(C2DPainterIFTest, PolylinesDrawAtTheirOffsetAndNeedTwoPoints)
{
    mPainter->DrawPolyline({{1, 1, 0}}, CPoint::ZeroPos, false);
    EXPECT_TRUE(mPort.Records().empty());
    mPainter->DrawPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, CPoint(5, 5, 0), true);
    // Closed only tells the clipper: without clipping the figure is drawn as given.
    EXPECT_EQ(Drawn(), (Lines{{{5, 5}, {15, 5}}, {{15, 5}, {15, 15}}}));
    // The pen is not carried to the polyline's last point, as LineTo would do.
    EXPECT_EQ(mPainter->GetPen(), CPoint::ZeroPos);

    mPort.Clear();
    ClipTo(CRect(0.0, 0.0, 100.0, 100.0));
    mPainter->DrawPolyline({{200, 0, 0}, {300, 50, 0}}, CPoint::ZeroPos, false);
    EXPECT_TRUE(mPort.Records().empty());
    mPainter->DrawPolyline({{50, 50, 0}, {50, 500, 0}}, CPoint::ZeroPos, false);
    EXPECT_EQ(Drawn(), (Lines{{{50, 50}, {50, 100}}}));
}

TEST_F(C2DPainterIFTest, NothingIsDrawnWithoutAPort)
{
    // Takes the place of the fixture's port within this test; LineTo still moves the pen to (10,
    // 10) though nothing is drawn.
    StDrawPortSetter none(nullptr);
    mPainter->MoveTo(0.0, 0.0);
    mPainter->LineTo(10.0, 10.0);
    mPainter->DrawPolyline({{0, 0, 0}, {10, 0, 0}}, CPoint::ZeroPos, false);
    EXPECT_TRUE(mPort.Records().empty());
    EXPECT_EQ(mPainter->GetPen(), (CPoint{10.0, 10.0, 0}));
}
