/*
 * Joints are the ends at which track pieces meet, and these tests cover when two of them fit, how
 * they are linked and how they are drawn. A link is mutual: both sides point at each other and are
 * inactive while connected, and every way of breaking it has to update both. The drawing tests run
 * against a recording port and compare the recorded shapes.
 */
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "platform/framework/CRecordingDrawPort.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CJoint, AnglesFitWhenOpposedWithinAHundredthOfADegree)
{
    struct Case
    {
        double a;
        double b;
        bool fits;
    };
    // The difference must be 180 degrees, give or take 0.01, with whole turns ignored: 190.009 -
    // 10 is off by 0.009 and fits, 190.02 - 10 is off by 0.02 and does not. Negative angles and
    // either order of the joints work alike.
    const Case cases[] = {
        {10.0, 190.0, true},    {10.0, 190.009, true}, {10.0, 190.02, false}, {0.0, 179.995, true},
        {359.995, 180.0, true}, {190.0, 10.0, true},   {-170.0, 10.0, true},  {10.0, 10.0, false},
    };
    for (const Case& c : cases) {
        CJoint a;
        CJoint b;
        a.SetAngle(c.a);
        b.SetAngle(c.b);
        EXPECT_EQ(a.AppropriateAngleForConnection(&b), c.fits) << c.a << " / " << c.b;
    }
}

TEST(CJoint, ConnectingAndDisconnectingChangesBothJoints)
{
    CJoint a;
    CJoint b;
    a.ConnectToJoint(&b);
    EXPECT_EQ(a.GetConnection(), &b);
    EXPECT_EQ(b.GetConnection(), &a);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Either side may break the link; here b does, and a must be released too.
    b.DisconnectJoint();
    EXPECT_EQ(a.GetConnection(), nullptr);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsActive());

    // Disconnecting an open joint only makes it active.
    CJoint lone;
    lone.SetActiveTo(false);
    lone.DisconnectJoint();
    EXPECT_TRUE(lone.IsActive());
}

// Connecting used to overwrite the peers and leave the former partners pointing at joints
// that had moved on (and, once those were deleted, at freed memory).
TEST(CJoint, ConnectingReleasesEarlierPartnersFirst)
{
    CJoint a;
    CJoint b;
    CJoint c;
    CJoint d;
    a.ConnectToJoint(&b);
    c.ConnectToJoint(&d);
    // Both a and c already have partners, so this one call has to free b and d before linking the
    // new pair.
    a.ConnectToJoint(&c);
    EXPECT_EQ(a.GetConnection(), &c);
    EXPECT_EQ(c.GetConnection(), &a);
    EXPECT_EQ(b.GetConnection(), nullptr);
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(d.GetConnection(), nullptr);
    EXPECT_TRUE(d.IsActive());

    // Connecting the same pair again keeps it connected.
    a.ConnectToJoint(&c);
    EXPECT_EQ(c.GetConnection(), &a);
    EXPECT_FALSE(c.IsActive());
}

TEST(CJoint, DestroyingAConnectedJointLeavesItsPeerOpen)
{
    CJoint survivor;
    {
        auto gone = std::make_unique<CJoint>();
        // The temporary joint dies at the end of this block while still linked, so its destructor
        // has to clear the survivor's pointer.
        survivor.ConnectToJoint(gone.get());
    }
    EXPECT_EQ(survivor.GetConnection(), nullptr);
    EXPECT_TRUE(survivor.IsActive());
}

TEST(CJoint, TrackMarksRunAcrossTheJointsDirection)
{
    CJoint j;
    j.SetLocalPos(CPoint(10.0, 20.0, 0.0));
    j.SetAbsolutePos(CPoint(110.0, 220.0, 0.0));
    CPoint a;
    CPoint b;
    // The first argument selects the position: 2 takes the local one, 1 the absolute one. The
    // second is the zoom and the third half the mark's length, which is not zoomed: local y 20 * 2
    // = 40 gives 35 and 45.
    j.CalculateTrackMarkEndpoints(2, 2.0, 5.0, a, b);
    EXPECT_DOUBLE_EQ(a.x, 20.0);
    EXPECT_DOUBLE_EQ(b.x, 20.0);
    EXPECT_DOUBLE_EQ(a.y, 35.0);
    EXPECT_DOUBLE_EQ(b.y, 45.0);
    // A quarter turn carries the offset (0, -5) to (5, 0), so the mark around x 110 runs from 115
    // to 105.
    j.SetAngle(90.0);
    j.CalculateTrackMarkEndpoints(1, 1.0, 5.0, a, b);
    EXPECT_NEAR(a.y, 220.0, 1e-9);
    EXPECT_NEAR(b.y, 220.0, 1e-9);
    EXPECT_NEAR(a.x, 115.0, 1e-9);
    EXPECT_NEAR(b.x, 105.0, 1e-9);
}

TEST(CJoint, MarkersAndCirclesAroundTheAbsolutePosition)
{
    C2DPainterIF::Instance()->Reset();
    CRecordingDrawPort port;
    // The port must be current while the joint draws, since the drawing calls take no port.
    StDrawPortSetter current(&port);
    CJoint j;
    j.SetAbsolutePos(CPoint(10.0, 10.0, 0.0));
    j.FrameJointCircle(2.0, 9.0);
    const RGBColor grey{0x8800, 0x8800, 0x8800};
    j.DrawJointMarker(1.0, 4.0, &grey);
    j.SetFlag(6);
    j.DrawFlagMarker(1.0, 4.0);
    j.ClearFlag();
    const auto& r = port.Records();
    ASSERT_EQ(r.size(), 3u);
    // Zoom moves the centre but does not enlarge the circle: 10 * 2 = 20, while the size stays 9.
    EXPECT_EQ(r[0].shape.rect, (SRect32{16, 16, 25, 25})); // 20 -/+ 4.5, rounded
    EXPECT_EQ(r[1].verb, EShapeVerb::Frame);
    EXPECT_EQ(r[1].state.fore, (RGBColor{0, 0, 0}));
    EXPECT_EQ(r[1].state.mode, EPenMode::Blend);
    EXPECT_EQ(r[2].verb, EShapeVerb::Paint);
    EXPECT_EQ(r[2].state.fore, grey);
    EXPECT_EQ(r[2].shape.rect, (SRect32{8, 8, 12, 12}));
    // The Blend mode used on the way must not remain set on the port.
    EXPECT_EQ(port.GetPenMode(), EPenMode::Copy);
}
