/*
 * Checks the operations on flex tracks: bending, straightening, shortening, measuring, searching
 * for a bend that fits a maximum length, and attaching an end to a joint. The curve is defined by
 * its control points, so most results are checked through the points and compared with lengths
 * worked out by geometry. Tests of the pure geometry use a bare track from Track, while those
 * about joints place the track in an element, because joints have positions on the worksheet. The
 * fixture loads the English texts and empties the shared service recorder before each test.
 */
#include "Source/Elements/Utilities/UFlextrack.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/ElementBuilders.h"
#include "support/FakePointEditCanvas.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ElementBuilders;

namespace
{
// SpecifyFlexGeometry receives only the two ends and the maximum length. SetPoints comes after it,
// so that the track ends up with exactly the given control points, including the middle ones. The
// list must not be empty, since its front and back are read.
std::unique_ptr<CFlexTrackBIG> Track(const std::vector<CPoint>& points, double maxLength = 500.0)
{
    auto f = std::make_unique<CFlexTrackBIG>();
    f->SpecifyFlexGeometry(0.0, 0.0, points.front(), points.back(), maxLength, kGauge, kTrackbed, true, true);
    f->SetPoints(points);
    return f;
}

// The result is null if the first component is not a flex track.
CFlexTrackBIG* FlexOf(CCompositeItemGeometry& e)
{
    return dynamic_cast<CFlexTrackBIG*>(e.GetBIGAtIndex(0));
}

const std::vector<CPoint> kStraight120 = {{0, 0, 0}, {60, 0, 0}, {120, 0, 0}};
// As a cubic curve this is exactly 200 long: its speed is 300 (1 - 2t(1 - t)), which integrates to
// 300 (1 - 1/3).
const std::vector<CPoint> kU = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
const std::vector<CPoint> kFive = {{0, 0, 0}, {30, 10, 0}, {60, 15, 0}, {90, 10, 0}, {120, 0, 0}};

// The turn of the track at a control point, in degrees.
double TurnAt(const std::vector<CPoint>& p, std::size_t i)
{
    // Direction of the leg after the point minus that of the leg before it, so i needs a neighbour
    // on both sides. Normalizing keeps a turn across the zero direction small: 350 degrees become
    // -10.
    return VKUNum::NormalizeAnglePlusMinus180(p[i].CalcAngle(p[i + 1]) - p[i - 1].CalcAngle(p[i]));
}

class UFlextrackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder is one instance for the whole program; without clearing it, alerts from an
        // earlier test would be counted in a later one.
        CServiceRecorder::Instance().Clear();
        ASSERT_TRUE(mTexts.Loaded());
    }

    CEnglishTexts mTexts;
};
} // namespace

TEST_F(UFlextrackTest, BendingFollowsTheArcFromTheFirstControlPoint)
{
    const double radius = 300.0;
    const double arc = 30.0;
    for (const auto& points : {kStraight120, kU}) {
        const auto f = Track(points);
        UFlextrack::BendFlexTrack(f.get(), radius, arc);
        const std::vector<CPoint>& p = f->GetPoints();
        // A bent track has three control points whatever it had before; the U started with four.
        ASSERT_EQ(p.size(), 3u);
        // Compared exactly, because the first control point is the fixed point of the bend.
        EXPECT_EQ(p[0].x, 0.0);
        EXPECT_EQ(p[0].y, 0.0);
        // Both legs are tangents of the arc, turning by its angle; the ends lie a chord apart.
        EXPECT_NEAR(std::fabs(TurnAt(p, 1)), arc, 1e-6);
        // With radius 300 and 30 degrees a leg is 300 tan 15°, about 80.4, and the chord in the
        // next check is 600 sin 15°, about 155.3.
        EXPECT_NEAR(p[0].CalcDistance2D(p[1]), radius * std::tan(arc / 2 * std::numbers::pi / 180), 1e-6);
        EXPECT_NEAR(p[0].CalcDistance2D(p[2]), 2 * radius * std::sin(arc / 2 * std::numbers::pi / 180), 1e-6);
        // Three control points describe a parabola, not a circle, so the length only comes close
        // to the arc's 157.1.
        EXPECT_NEAR(f->GetTrackLength(), radius * arc * std::numbers::pi / 180, 0.2);
    }
}

TEST_F(UFlextrackTest, TracksThatCannotBeBentStayAsTheyWere)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        double arc;
    };
    const Case cases[] = {
        {"two control points", {{0, 0, 0}, {100, 0, 0}}, 30},
        {"five control points", kFive, 30},
        {"an arc whose ends never face each other", kStraight120, 200},
        {"a half circle: the ends' directions never meet", kStraight120, 180},
        {"no arc at all", kStraight120, 0},
    };
    for (const Case& c : cases) {
        const auto f = Track(c.points);
        UFlextrack::BendFlexTrack(f.get(), 300.0, c.arc);
        EXPECT_EQ(f->GetPoints().size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // Compared without tolerance: a refused bend must leave the points alone, not compute
            // them anew.
            EXPECT_EQ(f->GetPoints()[i].x, c.points[i].x) << c.name;
            EXPECT_EQ(f->GetPoints()[i].y, c.points[i].y) << c.name;
        }
    }
}

TEST_F(UFlextrackTest, SearchesFindABendWithinTheMaximumLength)
{
    // The track is 120 long but may only be 100, so a search that went by the present length would
    // give a different bend.
    const auto f = Track(kStraight120, 100.0);

    const double arc = UFlextrack::GetArcAngleForRadius(f.get(), 300.0);
    // An arc of length 100 at radius 300 spans 100 / 300 radians, about 19.1 degrees.
    EXPECT_NEAR(arc, 100.0 * 180.0 / 300.0 / std::numbers::pi, 0.1);
    CFlexTrackBIG bent(f.get());
    UFlextrack::BendFlexTrack(&bent, 300.0, arc);
    EXPECT_LE(bent.GetTrackLength(), 100.0);
    // The lower bound matters as much as the upper one: any tiny bend would fit, but the search
    // has to come within one percent of the maximum.
    EXPECT_GT(bent.GetTrackLength(), 99.0);

    const double radius = UFlextrack::GetRadiusForArcAngle(f.get(), 45.0);
    // The same relation solved for the radius: 100 long at 45 degrees gives about 127.3.
    EXPECT_NEAR(radius, 100.0 * 180.0 / 45.0 / std::numbers::pi, 1.0);
    UFlextrack::BendFlexTrack(&bent, radius, 45.0);
    EXPECT_LE(bent.GetTrackLength(), 100.0);
    EXPECT_GT(bent.GetTrackLength(), 99.0);
    // The searches bend copies.
    EXPECT_EQ(f->GetPoints().size(), 3u);
    // A changed middle point would betray a search that bent the original.
    EXPECT_EQ(f->GetPoints()[1].y, 0.0);
}

TEST_F(UFlextrackTest, SearchesEnd)
{
    // The old searches ran forever when no bend was ever short enough.
    const auto f = Track(kStraight120, 100.0);
    // 0 means that nothing was found, so callers have to test for it before they bend with the
    // result.
    EXPECT_EQ(UFlextrack::GetRadiusForArcAngle(f.get(), 0.0), 0.0);
    EXPECT_EQ(UFlextrack::GetArcAngleForRadius(f.get(), 0.0), 0.0);
    EXPECT_EQ(UFlextrack::GetArcAngleForRadius(f.get(), -50.0), 0.0);

    // No bend of that arc can be built: not found.
    EXPECT_EQ(UFlextrack::GetRadiusForArcAngle(f.get(), 200.0), 0.0);
}

TEST_F(UFlextrackTest, StraighteningKeepsTheDirectionAndSpacesThePointsEvenly)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        double length;
        std::vector<CPoint> expected;
    };
    // The new end lies on the line from the first to the last old point: (3, 4) gives the
    // direction (0.6, 0.8), and at length 100 the end is (60, 80). The height of the first point
    // is taken over by all the others. The old middle points have no influence on the result.
    const Case cases[] = {
        {"two", {{0, 0, 2}, {3, 4, 0}}, 100, {{0, 0, 2}, {60, 80, 2}}},
        {"three: the midpoint", {{0, 0, 2}, {50, 40, 0}, {100, 0, 0}}, 80, {{0, 0, 2}, {40, 0, 2}, {80, 0, 2}}},
        {"four: the thirds",
         {{0, 0, 0}, {10, 30, 0}, {40, 30, 0}, {30, 40, 0}},
         150,
         {{0, 0, 0}, {30, 40, 0}, {60, 80, 0}, {90, 120, 0}}},
        {"five: the quarters", kFive, 200, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {150, 0, 0}, {200, 0, 0}}},
    };
    for (const Case& c : cases) {
        const auto f = Track(c.points);
        UFlextrack::StraightenFlexTrack(f.get(), c.length);
        const std::vector<CPoint>& p = f->GetPoints();
        ASSERT_EQ(p.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].x, c.expected[i].x, 1e-9) << c.name << ", point " << i;
            EXPECT_NEAR(p[i].y, c.expected[i].y, 1e-9) << c.name << ", point " << i;
            EXPECT_NEAR(p[i].z, c.expected[i].z, 1e-9) << c.name << ", point " << i;
        }
        // Evenly spaced points on a line make the curve run at constant speed, so its measured
        // length is the requested one.
        EXPECT_NEAR(UFlextrack::CalcBezierLength(f.get()), c.length, 1e-6) << c.name;
    }
}

TEST_F(UFlextrackTest, ShorteningCutsTheCurveBackToTheMaximum)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        double maximum;
        // When false, the track is only measured and keeps its length.
        bool apply;
        // The expected return value: whether the track was longer than its maximum. It stays true
        // after the track has been cut.
        bool longer;
        double measured;
        double after;
    };
    const Case cases[] = {
        {"a straight of 120 to 100", kStraight120, 100, true, true, 100, 100},
        {"only asked", kStraight120, 100, false, true, 100, 120},
        {"short enough", kStraight120, 150, true, false, 120, 120},
        {"no maximum", kStraight120, 0, true, false, 0, 120},
        // The old behaviour moved the end onto the start.
        {"a negative maximum", kStraight120, -5, true, false, 0, 120},
        // Cut back, the U would turn back on itself: straightened to the maximum instead.
        {"a U of 200 to 100", kU, 100, true, true, 100, 100},
    };
    for (const Case& c : cases) {
        const auto f = Track(c.points);
        // Starts outside the tolerance of the expected values: where 0 is expected, a value left
        // at -1 is off by more than 0.9 and fails.
        double measured = -1.0;
        EXPECT_EQ(UFlextrack::ShortenFlexTrack(f.get(), c.maximum, c.apply, measured), c.longer) << c.name;
        // The measure stops at the first of 250 samples past the maximum.
        EXPECT_NEAR(measured, c.measured, 0.9) << c.name;
        // Measuring stops past the maximum and not before it, so the value must not fall short of
        // it. On the straight of 120 one of the 250 steps is 0.48 long, which is why 0.9 is enough
        // as tolerance.
        EXPECT_GE(measured, std::min(c.measured, c.maximum)) << c.name;
        EXPECT_NEAR(UFlextrack::CalcBezierLength(f.get()), c.after, 0.9) << c.name;
        EXPECT_NEAR(f->GetTrackLength(), c.after, 0.9) << c.name;
        // The tolerance above would let a shortened track of 100.5 pass; this check holds it to
        // the maximum of 100.
        EXPECT_LE(UFlextrack::CalcBezierLength(f.get()), std::max(c.after, c.maximum)) << c.name;
        EXPECT_TRUE(UPointVec::HasNoSharpBends(f->GetPoints())) << c.name;
    }
}

TEST_F(UFlextrackTest, ChecksTellWhatIsWrongWithATrack)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        double maximum;
        SInt32 unit;
        bool fault;
        const char* text;
    };
    // The limit is told in the chosen unit: 101.6 mm are 4.0 inches. The sharp track may be 500
    // long, so its length cannot be the reason; its second leg runs almost straight back. The U
    // with its two right angles is still accepted.
    const Case cases[] = {
        {"too long", kStraight120, 100, UUnits::kCentimetre, true, "Too long: this flex track is at most 10.0 cm long"},
        {"too long in inches", kStraight120, 101.6, UUnits::kInch, true,
         "Too long: this flex track is at most 4.0 \" long"},
        {"too sharp",
         {{0, 0, 0}, {100, 0, 0}, {0, 10, 0}},
         500,
         UUnits::kMillimetre,
         true,
         "Too sharp a bend for a flex track"},
        {"fine", kU, 500, UUnits::kMillimetre, false, "untouched"},
    };
    for (const Case& c : cases) {
        const auto f = Track(c.points, c.maximum);
        // A preset text shows that the string is written only when there is a fault.
        std::string text = "untouched";
        EXPECT_EQ(UFlextrack::CheckFlexTrack(f.get(), c.unit, text), c.fault) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(UFlextrackTest, CurveLengthsOver250Segments)
{
    const auto straight = Track(kStraight120);
    EXPECT_NEAR(UFlextrack::CalcBezierLength(straight.get()), 120.0, 1e-9);
    // y = x (1 - x / 100): 50 (sqrt(2) + asinh(1)).
    const auto arch = Track({{0, 0, 0}, {50, 50, 0}, {100, 0, 0}});
    // The curve is x = 100t, y = 100t(1 - t), and the formula gives about 114.78. The chords
    // between the samples cut the bends slightly, hence the tolerance.
    EXPECT_NEAR(UFlextrack::CalcBezierLength(arch.get()), 50.0 * (std::sqrt(2.0) + std::asinh(1.0)), 0.01);
    // Turning the track does not change it.
    arch->SetAngle(70.0);
    EXPECT_NEAR(UFlextrack::CalcBezierLength(arch.get()), 50.0 * (std::sqrt(2.0) + std::asinh(1.0)), 0.01);
}

TEST_F(UFlextrackTest, AnEndHandleFindsTheJointItWouldAttachTo)
{
    auto e = Flex({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    e->SetPosition({200, 100, 0});
    e->DefineAllJoints();
    CFlexTrackBIG* f = FlexOf(*e);
    CJoint* own0 = f->GetJoint(0);
    CJoint* own1 = f->GetJoint(1);
    const CPoint end0 = own0->GetAbsolutePos();
    const CPoint end1 = own1->GetAbsolutePos();

    // The open joints are free, busy0 is taken by a joint that has nothing to do with the track,
    // and peer1 is already connected to the track's own last end.
    CJoint open0;
    CJoint open1;
    CJoint busy0;
    CJoint elsewhere;
    CJoint peer1;
    open0.SetAbsolutePos(end0);
    busy0.SetAbsolutePos(end0);
    busy0.ConnectToJoint(&elsewhere);
    open1.SetAbsolutePos(end1);
    peer1.SetAbsolutePos(end1);
    peer1.ConnectToJoint(own1);

    CFakePointEditCanvas canvas(e.get());
    canvas.zoom = 2.0;
    // The order is part of the test. The track's own joints and busy0 come before open0, and open1
    // comes before peer1, so simply taking the first joint at the place would give a wrong answer.
    canvas.joints = {own0, own1, &busy0, &open0, &open1, &peer1};
    // Pixels are worksheet positions times the zoom of 2.
    const CPoint atEnd0 = end0 * 2.0;
    // Three pixels off in both directions: the pointer need not hit the joint exactly.
    const CPoint atEnd1 = end1 * 2.0 + CPoint(3, -3, 0);

    struct Case
    {
        const char* name;
        CFlexTrackBIG* track;
        int handle;
        CPoint pixel;
        CJoint* expected;
    };
    // The track has handles 0 to 2. Numbers outside that range count as the nearest end here,
    // whereas MoveFlexHandle refuses them.
    const Case cases[] = {
        {"first handle: the open joint, not its own nor a connected one", f, 0, atEnd0, &open0},
        {"below the first handle", f, -1, atEnd0, &open0},
        {"last handle: the joint it is connected to first", f, 2, atEnd1, &peer1},
        {"beyond the last handle", f, 3, atEnd1, &peer1},
        {"a middle handle", f, 1, atEnd0, nullptr},
        {"nothing there", f, 0, CPoint(0, 0, 0), nullptr},
        {"no track", nullptr, 0, atEnd0, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UFlextrack::GetConnectedJointAtHandle(c.track, c.handle, c.pixel), c.expected) << c.name;
    }
}

TEST_F(UFlextrackTest, AMovedEndLiesOnTheJointAndLeavesItInItsDirection)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        int handle;
        double jointAngle;
        int movedHandle;
    };
    // Tracks with fewer than four control points are extended to four, so the last handle moves
    // from 2 or 1 to 3; with four or five points the numbers stay. The angle 765 is 45 after two
    // full turns, and -700 is 20, so the joint angle need not be normalized first.
    const Case cases[] = {
        {"three, first", {{0, 0, 0}, {50, 10, 0}, {100, 0, 0}}, 0, 45, 0},
        {"three, last: renumbered", {{0, 0, 0}, {50, 10, 0}, {100, 0, 0}}, 2, 200, 3},
        {"four, last, a joint angle past two turns", {{0, 0, 0}, {30, 10, 0}, {60, 10, 0}, {90, 0, 0}}, 3, 765, 3},
        {"four, first, a joint angle two turns back", {{0, 0, 0}, {30, 10, 0}, {60, 10, 0}, {90, 0, 0}}, 0, -700, 0},
        {"five, last", kFive, 4, 90, 4},
        {"two, last: points next to it", {{0, 0, 0}, {100, 0, 0}}, 1, 0, 3},
    };
    for (const Case& c : cases) {
        auto e = Flex(c.points);
        e->SetPosition({100, 50, 0});
        CFlexTrackBIG* f = FlexOf(*e);
        CJoint target;
        target.SetAbsolutePos({300, 150, 12});
        target.SetAngle(c.jointAngle);
        // Remembered before the move, because the opposite end has to stay exactly where it is.
        const CPoint farEnd = c.handle == 0 ? f->GetPoints().back() : f->GetPoints().front();

        // A copy, since MoveFlexHandle changes the number it is given when points are added. A
        // caller that goes on with the old number would hold the wrong point.
        int handle = c.handle;
        // The offsets passed are the element's position (100, 50) plus the component's own offset
        // within it; they relate the track's local points to the worksheet position of the joint.
        ASSERT_TRUE(
            UFlextrack::MoveFlexHandle(f, handle, target, 100 + f->GetItemXOffset(), 50 + f->GetItemYOffset(), 0.0))
            << c.name;
        EXPECT_EQ(handle, c.movedHandle) << c.name;
        const std::vector<CPoint>& p = f->GetPoints();
        // Two and three points become four, while five are kept.
        EXPECT_EQ(p.size(), std::max<std::size_t>(c.points.size(), 4)) << c.name;
        EXPECT_EQ(handle == 0 ? p.back() : p.front(), farEnd) << c.name;
        // The moved end also takes over the height of the joint.
        EXPECT_EQ(p[handle].z, 12.0) << c.name;

        // The joints are defined again from the moved points before their positions and angles are
        // read.
        e->DefineAllJoints();
        // Joint 0 belongs to the first control point and joint 1 to the last, however many points
        // lie between them.
        const CJoint* moved = f->GetJoint(handle == 0 ? 0 : 1);
        EXPECT_NEAR(moved->GetAbsolutePos().x, 300.0, 1e-9) << c.name;
        EXPECT_NEAR(moved->GetAbsolutePos().y, 150.0, 1e-9) << c.name;
        EXPECT_TRUE(moved->AppropriateAngleForConnection(&target)) << c.name << ": " << moved->GetAngle();
    }
}

TEST_F(UFlextrackTest, OnlyAnEndIsAttached)
{
    auto e = Flex({{0, 0, 0}, {50, 10, 0}, {100, 0, 0}});
    CFlexTrackBIG* f = FlexOf(*e);
    const std::vector<CPoint> before = f->GetPoints();
    CJoint target;
    // Handle 1 is the middle point; -1 and 3 lie just outside the valid range 0 to 2.
    for (int handle : {1, -1, 3}) {
        int h = handle;
        EXPECT_FALSE(UFlextrack::MoveFlexHandle(f, h, target, 0, 0, 0)) << handle;
        // A refusal leaves the handle number and the points as they were, so the caller can go on
        // with both.
        EXPECT_EQ(h, handle);
        EXPECT_EQ(f->GetPoints(), before) << handle;
    }
    // One alert for each of the three refusals. The count relies on SetUp having cleared the
    // recorder.
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 3u);
}
