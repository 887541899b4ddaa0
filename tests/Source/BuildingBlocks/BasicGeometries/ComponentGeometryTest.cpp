/*
 * Checks the geometry that track and shape components compute: joints, outlines, areas, bounding
 * boxes, angles, heights and drag handles. Small builders supply a straight and a curve of known
 * size, and the expected values follow from these sizes by hand. Joints are handed out as pointers
 * into the component, so a test can place them once and watch what later calculations do to them.
 * Kept bounding boxes are compared with those of a fresh copy after a sequence of changes. Tests
 * that read the service recorder, a singleton, clear it first.
 */
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

namespace
{
// Leaves room for the rounding of sines and cosines and nothing more; the units are those of the
// geometry.
constexpr double kTolerance = 1e-9;

// Leaving out z still checks it, against 0. A local joint position compared this way must
// therefore carry no height, even when the component itself is placed at a height of 3.
void ExpectPoint(const CPoint& p, double x, double y, double z = 0.0)
{
    EXPECT_NEAR(p.x, x, kTolerance);
    EXPECT_NEAR(p.y, y, kTolerance);
    EXPECT_NEAR(p.z, z, kTolerance);
}

// Unturned and with no offsets: the centre line runs at y 16.5 from x 0 to 100 and the trackbed
// covers y 0 to 33. The expected numbers of several tests rest on this.
std::unique_ptr<CStraightBIG> Straight100()
{
    auto s = std::make_unique<CStraightBIG>();
    s->SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 16.5, 33.0, true, true);
    return s;
}

// A curve of radius 360 and 15 degrees with gauge 16.5 and trackbed 33.
std::unique_ptr<CCurveBIG> Curve360()
{
    auto c = std::make_unique<CCurveBIG>();
    c->SpecifyCurveGeometry(0.0, 0.0, 360.0, 15.0, 0.0, 16.5, 33.0, true, true);
    return c;
}

double Sin(double degrees)
{
    return std::sin(degrees * std::numbers::pi / 180.0);
}
double Cos(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180.0);
}
} // namespace

TEST(ComponentGeometry, StraightJointsFollowTheElementAngleAndPosition)
{
    struct Case
    {
        double angle;
        CPoint position;
        CPoint joint0;
        CPoint joint1;
        double angle0;
        double angle1;
    };
    // At 90 degrees the middle (50, 16.5) stays put. Joint 0 lies 50 to its left and swings to 50
    // above it, (50, -33.5), while joint 1 goes to (50, 66.5). In the last row the position leaves
    // the local places as they are and shows up in the absolute ones.
    const Case cases[] = {
        {0.0, {0, 0, 0}, {0, 16.5, 0}, {100, 16.5, 0}, 0.0, 180.0},
        // Turned about the middle of the centre line.
        {90.0, {0, 0, 0}, {50, -33.5, 0}, {50, 66.5, 0}, 90.0, 270.0},
        {0.0, {10, 20, 3}, {0, 16.5, 0}, {100, 16.5, 0}, 0.0, 180.0},
    };
    for (const Case& c : cases) {
        auto s = Straight100();
        std::vector<CJoint*> joints;
        s->GetJoints(c.position, c.angle, CGradeVector::ZeroGrade, joints, true);
        ASSERT_EQ(joints.size(), 2u);
        ExpectPoint(joints[0]->GetLocalPos(), c.joint0.x, c.joint0.y);
        ExpectPoint(joints[1]->GetLocalPos(), c.joint1.x, c.joint1.y);
        // The absolute place is the local one plus the component's position. With a zero grade the
        // height comes from the position alone.
        ExpectPoint(joints[0]->GetAbsolutePos(), c.joint0.x + c.position.x, c.joint0.y + c.position.y, c.position.z);
        EXPECT_NEAR(joints[0]->GetAngle(), c.angle0, kTolerance);
        // Joint 1 faces the opposite way to joint 0, so its angle is the element angle plus 180.
        EXPECT_NEAR(joints[1]->GetAngle(), c.angle1, kTolerance);
        EXPECT_TRUE(joints[0]->GetContinuationFlag());
        EXPECT_TRUE(joints[1]->GetContinuationFlag());
    }
}

TEST(ComponentGeometry, StraightAreaAndBox)
{
    auto straight = Straight100();
    CStraightBIG& s = *straight;
    std::vector<CPoint> area;
    // At zoom 2 the centre line is at y 33 and the band of 16.5 is 33 wide, so it reaches 16.5 to
    // either side and 200 along. Corners 0 and 2 are diagonal opposites.
    s.DefineTrackItemArea(2.0, 0.0, 16.5, area);
    ASSERT_EQ(area.size(), 4u);
    ExpectPoint(area[0], 0.0, 33.0 - 16.5);
    ExpectPoint(area[2], 200.0, 33.0 + 16.5);
    // However small the zoom, the band stays 2 pixels wide.
    area.clear();
    s.DefineTrackItemArea(0.01, 0.0, 33.0, area);
    // 33 * 0.01 would be a band of 0.33. Corner 3 is below corner 0, so their distance in y is the
    // width.
    EXPECT_NEAR(area[3].y - area[0].y, 2.0, kTolerance);

    DRect box;
    // The box encloses the trackbed and not just the gauge, hence 33 high.
    s.CalcBoundingBox(box, 1.0, 0.0);
    EXPECT_NEAR(box.left, 0.0, kTolerance);
    EXPECT_NEAR(box.top, 0.0, kTolerance);
    EXPECT_NEAR(box.right, 100.0, kTolerance);
    EXPECT_NEAR(box.bottom, 33.0, kTolerance);
}

TEST(ComponentGeometry, CurveLengthJointsAndBox)
{
    CCurveBIG fresh;
    // A curve nobody has specified already has a length: 360 * pi / 12, that of radius 360 over 15
    // degrees.
    EXPECT_NEAR(fresh.GetTrackLength(), 94.2477796076938, 1e-12);

    auto curve = Curve360();
    CCurveBIG& c = *curve;
    std::vector<CJoint*> joints;
    c.GetJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, joints, true);
    // The arc's centre lies below joint 0; the track end box starts at the offsets.
    const CPoint centre = c.GetCenterPoint(1.0, 0.0);
    ExpectPoint(centre, 0.0, 376.5);
    ExpectPoint(joints[0]->GetAbsolutePos(), 0.0, 16.5);
    ExpectPoint(joints[1]->GetAbsolutePos(), 360.0 * Sin(15), 376.5 - 360.0 * Cos(15));
    EXPECT_NEAR(joints[0]->GetAngle(), 0.0, kTolerance);
    // The far joint looks outwards from the end of the arc: 180 plus the 15 degrees turned on the
    // way.
    EXPECT_NEAR(joints[1]->GetAngle(), 195.0, kTolerance);
    // Unlike on the straight, the two ends of a curve differ in this flag.
    EXPECT_FALSE(joints[0]->GetContinuationFlag());
    EXPECT_TRUE(joints[1]->GetContinuationFlag());

    DRect box;
    c.CalcBoundingBox(box, 1.0, 0.0);
    EXPECT_NEAR(box.left, 0.0, kTolerance);
    EXPECT_NEAR(box.top, 0.0, kTolerance);
    // The trackbed reaches 16.5 to either side of the radius, from 343.5 to 376.5. The right edge
    // comes from the outer arc's end, 376.5 * sin 15, about 97.4. The bottom comes from the inner
    // arc's end, 376.5 - 343.5 * cos 15, about 44.7.
    EXPECT_NEAR(box.right, 376.5 * Sin(15), kTolerance);
    EXPECT_NEAR(box.bottom, 376.5 - 343.5 * Cos(15), kTolerance);

    // Every point of the trackbed band lies in the box, at any zoom and angle.
    for (double zoom : {0.5, 1.0, 3.0}) {
        for (double angle : {0.0, 45.0, 200.0}) {
            c.CalcBoundingBox(box, zoom, angle);
            std::vector<CPoint> area;
            c.DefineTrackItemArea(zoom, angle, 33.0, area);
            ASSERT_GT(area.size(), 4u);
            for (const CPoint& p : area) {
                EXPECT_GE(p.x, box.left - 1e-6);
                EXPECT_LE(p.x, box.right + 1e-6);
                EXPECT_GE(p.y, box.top - 1e-6);
                EXPECT_LE(p.y, box.bottom + 1e-6);
            }
        }
    }
}

TEST(ComponentGeometry, CurveOutlinesLieAtTheirRadiusAroundTheCentre)
{
    auto curve = Curve360();
    CCurveBIG& c = *curve;
    // The offsets shift the centre and the outline alike, so the distances stay 2 * (360 +
    // offset), for example 703.5 for -8.25. An offset applied to just one of them would show here.
    c.SetItemXOffset(7.0);
    c.SetItemYOffset(-3.0);
    for (double offset : {-8.25, 0.0, 8.25}) {
        std::vector<CPoint> outline;
        c.DefineTrackItemOutline(2.0, 30.0, offset, outline);
        const CPoint centre = c.GetCenterPoint(2.0, 30.0);
        ASSERT_GE(outline.size(), 3u);
        for (const CPoint& p : outline) {
            EXPECT_NEAR(p.CalcDistance2D(centre), 2.0 * (360.0 + offset), 0.01); // chords of the arc
        }
    }
}

// Computing a box, an outline or a centre used to define the joints on the way, at the
// zoom and angle of that computation; the connect search reads joints meanwhile.
TEST(ComponentGeometry, BoxesAndOutlinesLeaveTheJointsAlone)
{
    auto curve = Curve360();
    auto straight = Straight100();
    auto flex = std::make_unique<CFlexTrackBIG>();
    flex->SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 40, 0}, 500.0, 16.5, 33.0, true, true);
    // The three pointers have different types, so the list names the base class explicitly.
    for (CBasicItemGeometry* c : std::initializer_list<CBasicItemGeometry*>{curve.get(), straight.get(), flex.get()}) {
        SCOPED_TRACE(c->GetType());
        std::vector<CJoint*> joints;
        // Places the joints at an angle and position that none of the calculations below use. A
        // calculation that wrote to the joints would move them visibly.
        c->GetJoints(CPoint(1000.0, 2000.0, 5.0), 10.0, CGradeVector::ZeroGrade, joints, true);
        // These are copies. The vector holds pointers to the component's own joints, so reading
        // them again later shows their state at that time.
        const CPoint local0 = joints[0]->GetLocalPos();
        const CPoint absolute1 = joints[1]->GetAbsolutePos();
        const double angle1 = joints[1]->GetAngle();

        DRect box;
        c->CalcBoundingBox(box, 3.0, 45.0);
        std::vector<CPoint> points;
        c->DefineTrackItemOutline(2.0, 90.0, 4.0, points);
        c->DefineTrackItemArea(2.0, 90.0, 33.0, points);
        CPoint a0, b0, a1, b1;
        c->CalcTrackMarks(3.0, 120.0, a0, b0, a1, b1);
        CPoint centre;
        c->GetCenter(centre, 4.0, 60.0);

        ExpectPoint(joints[0]->GetLocalPos(), local0.x, local0.y);
        ExpectPoint(joints[1]->GetAbsolutePos(), absolute1.x, absolute1.y, absolute1.z);
        EXPECT_NEAR(joints[1]->GetAngle(), angle1, kTolerance);
    }
}

// Boxes are kept between queries. After any change, by whichever path (a point changed
// through the pointer GetPoint hands out too), the box must be the one a fresh copy computes,
// and asking again must give it again.
TEST(ComponentGeometry, AKeptBoxIsTheFreshOneAfterEveryChange)
{
    using Change = std::function<void(CBasicItemGeometry&)>;
    // One change to a component, with a name for the trace of a failure. A change may also alter
    // the zoom or angle of the query instead of the component.
    struct Step
    {
        const char* name;
        Change change;
    };
    // A component to be changed step by step, the means to copy it, and the steps that make sense
    // for its type alone.
    struct Kind
    {
        std::unique_ptr<CBasicItemGeometry> component;
        // Of the same kind, every field different: what a load reads.
        std::unique_ptr<CBasicItemGeometry> stored;
        std::function<std::unique_ptr<CBasicItemGeometry>(CBasicItemGeometry&)> copy;
        std::vector<Step> own;
    };
    auto curveOf = [](CBasicItemGeometry& c) -> CCurveBIG& { return static_cast<CCurveBIG&>(c); };
    // The cast is unchecked, so these helpers may be used just in the step lists of a matching
    // kind. The flexible track's list uses this one too, as its points are reached through
    // CPolyBIG.
    auto polyOf = [](CBasicItemGeometry& c) -> CPolyBIG& { return static_cast<CPolyBIG&>(c); };
    // Shared by the straight and the curve; the flexible track takes the trackbed step alone. A
    // step added to a kind must change that kind's box, since the loop at the end insists on it.
    const Step track[] = {
        {"the gauge", [](CBasicItemGeometry& c) { c.SetGauge(12.0); }},
        {"the trackbed", [](CBasicItemGeometry& c) { c.SetTrackbedWidth(40.0); }},
        {"a joint's place", [](CBasicItemGeometry& c) { c.SetJointPos(1, -20.0, 30.0); }},
    };
    std::vector<Kind> kinds;
    {
        auto stored = std::make_unique<CStraightBIG>();
        stored->SpecifyStraightGeometry(3.0, -4.0, 250.0, 12.0, 9.0, 20.0, true, false);
        // A Kind owns its components through unique pointers and can be moved but not copied,
        // hence the std::move.
        kinds.push_back(
            {Straight100(),
             std::move(stored),
             [](CBasicItemGeometry& c) { return std::make_unique<CStraightBIG>(&static_cast<CStraightBIG&>(c)); },
             {track[0],
              track[1],
              track[2],
              {"the length", [](CBasicItemGeometry& c) { static_cast<CStraightBIG&>(c).SetLength(140.0); }},
              {"the whole geometry", [](CBasicItemGeometry& c) {
                   static_cast<CStraightBIG&>(c).SpecifyStraightGeometry(1.0, 2.0, 64.0, 45.0, 16.5, 33.0, true, true);
               }}}});
    }
    {
        auto stored = std::make_unique<CCurveBIG>();
        stored->SpecifyCurveGeometry(-2.0, 5.0, 228.0, 30.0, 7.0, 12.0, 25.0, false, true);
        kinds.push_back({Curve360(),
                         std::move(stored),
                         [](CBasicItemGeometry& c) { return std::make_unique<CCurveBIG>(&static_cast<CCurveBIG&>(c)); },
                         {track[0],
                          track[1],
                          track[2],
                          {"the radius", [curveOf](CBasicItemGeometry& c) { curveOf(c).SetRadius(502.0); }},
                          {"the arc", [curveOf](CBasicItemGeometry& c) { curveOf(c).SetArcAngle(7.5); }}}});
    }
    {
        auto polygon = std::make_unique<CPolyBIG>();
        polygon->SpecifyPolyGeometry(0.0, 0.0, {{0, 0, 0}, {40, 0, 0}, {20, 35, 0}}, 0.0, 1, kPolySubTypePolygon);
        auto stored = std::make_unique<CPolyBIG>();
        stored->SpecifyPolyGeometry(4.0, 2.0, {{0, 0, 0}, {10, 70, 0}, {-30, 5, 0}, {3, -8, 0}}, 20.0, 2,
                                    kPolySubTypePolygon);
        // These steps build on each other, so their order matters. SetPoints leaves four points,
        // the added one gets index 4, and that is the one DelPoint(4) removes. Moving a step can
        // turn an index into a bad one or leave the box unchanged.
        kinds.push_back(
            {std::move(polygon),
             std::move(stored),
             [](CBasicItemGeometry& c) { return std::make_unique<CPolyBIG>(&static_cast<CPolyBIG&>(c)); },
             {{"a point through its pointer", [polyOf](CBasicItemGeometry& c) { polyOf(c).GetPoint(1)->x = 55.0; }},
              {"the points",
               [polyOf](CBasicItemGeometry& c) {
                   polyOf(c).SetPoints({{0, 0, 0}, {30, 10, 0}, {25, 45, 0}, {-5, 20, 0}});
               }},
              {"a point added",
               [polyOf](CBasicItemGeometry& c) {
                   // Lies to the left of and above the four points just set, so the box has to
                   // grow.
                   polyOf(c).AddPoint({-40, -10, 0});
               }},
              {"a point taken away", [polyOf](CBasicItemGeometry& c) { polyOf(c).DelPoint(4); }},
              {"a mirroring", [polyOf](CBasicItemGeometry& c) { polyOf(c).MirrorPointsVertically(); }},
              {"a scaling", [polyOf](CBasicItemGeometry& c) { polyOf(c).Scale(1.5, false); }},
              {"a point inserted at",
               [polyOf](CBasicItemGeometry& c) {
                   polyOf(c).InsertPointAtIdx(2, {90, 90, 0});
               }},
              {"a mirroring across", [polyOf](CBasicItemGeometry& c) { polyOf(c).MirrorPointsHorizontally(); }},
              {"a merge",
               [polyOf](CBasicItemGeometry& c) {
                   CPolyBIG other;
                   other.SpecifyPolyGeometry(10.0, 10.0, {{0, 0, 0}, {-120, 15, 0}}, 0.0, 1, kPolySubTypeLine);
                   polyOf(c).Merge(&other);
               }},
              {"a rounding",
               [polyOf](CBasicItemGeometry& c) {
                   // Gives the rounding a point with fractions to move, one that also sticks out
                   // on the left.
                   polyOf(c).AddPoint({-130.6, 0.4, 0});
                   polyOf(c).RoundPointPositions();
               }},
              {"a point lent out before a box and changed after it",
               [polyOf](CBasicItemGeometry& c) {
                   // The pointer is fetched first, then a box is computed and may be kept, and
                   // after that the point changes with no further call to the polygon. Discarding
                   // the kept box inside GetPoint would not be enough to pass this.
                   CPoint* p = polyOf(c).GetPoint(0);
                   DRect box;
                   c.CalcBoundingBox(box, 1.0, 0.0);
                   p->x = -250.0;
               }},
              {"the whole geometry", [polyOf](CBasicItemGeometry& c) {
                   polyOf(c).SpecifyPolyGeometry(2.0, 3.0, {{0, 0, 0}, {15, 5, 0}, {5, 25, 0}}, 10.0, 1,
                                                 kPolySubTypePolygon);
               }}}});
    }
    {
        auto flex = std::make_unique<CFlexTrackBIG>();
        flex->SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 40, 0}, 500.0, 16.5, 33.0, true, true);
        auto stored = std::make_unique<CFlexTrackBIG>();
        stored->SpecifyFlexGeometry(6.0, 1.0, {0, 0, 0}, {-60, 90, 0}, 400.0, 9.0, 20.0, true, true);
        kinds.push_back(
            {std::move(flex),
             std::move(stored),
             [](CBasicItemGeometry& c) { return std::make_unique<CFlexTrackBIG>(&static_cast<CFlexTrackBIG&>(c)); },
             {track[1],
              {"a point through its pointer", [polyOf](CBasicItemGeometry& c) { polyOf(c).GetPoint(1)->y = -70.0; }},
              {"the points", [polyOf](CBasicItemGeometry& c) {
                   // Four points instead of three, so the number of control points changes as well
                   // as their places.
                   polyOf(c).SetPoints({{0, 0, 0}, {50, 60, 0}, {90, -10, 0}, {150, 20, 0}});
               }}}});
    }
    // The zoom and angle of the queries. Two of the common steps change them through references,
    // so they have to be declared before the steps and outlive them.
    double zoom = 1.0;
    double angle = 0.0;
    const Step common[] = {
        {"the x offset", [](CBasicItemGeometry& c) { c.SetItemXOffset(7.5); }},
        {"the y offset", [](CBasicItemGeometry& c) { c.SetItemYOffset(-3.25); }},
        {"a move", [](CBasicItemGeometry& c) { c.MoveItemBy(1.5, 2.5); }},
        {"the angle", [](CBasicItemGeometry& c) { c.SetAngle(33.0); }},
        {"a turn", [](CBasicItemGeometry& c) { c.RotateBy(10.0); }},
        {"a quarter turn", [](CBasicItemGeometry& c) { c.RotateBy90(); }},
        {"the centre", [](CBasicItemGeometry& c) { c.SetCenter(50.0, 60.0); }},
        {"the zoom", [&](CBasicItemGeometry&) { zoom = 2.5; }},
        {"the element angle", [&](CBasicItemGeometry&) { angle = -33.3; }},
    };
    for (Kind& kind : kinds) {
        CBasicItemGeometry& c = *kind.component;
        SCOPED_TRACE(c.GetType());
        // The steps of the previous kind left 2.5 and -33.3 behind. Within one kind those values
        // stay in force for its own steps and the load, which follow the common ones.
        zoom = 1.0;
        angle = 0.0;
        std::vector<Step> steps(std::begin(common), std::end(common));
        steps.insert(steps.end(), kind.own.begin(), kind.own.end());
        // Comes last, because it replaces the whole state with that of the stored component. The
        // assertions inside leave the lambda and not the test, and they need it to return void.
        steps.push_back({"a load", [&](CBasicItemGeometry& target) {
                             std::FILE* file = std::tmpfile();
                             ASSERT_TRUE(file);
                             ASSERT_TRUE(kind.stored->Save(file));
                             // Besides going back to the start, C streams require a repositioning
                             // call between writing and reading.
                             std::rewind(file);
                             int type = 0;
                             // Takes the type entry off the file first, so that Load goes on from
                             // behind it.
                             ASSERT_TRUE(CTaggedFile(file).Read(300, type));
                             ASSERT_TRUE(target.Load(file, 4));
                             std::fclose(file);
                         }});
        DRect before;
        // Also gives the component a box to keep before the first step, so that there is something
        // to become outdated.
        c.CalcBoundingBox(before, zoom, angle);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.change(c);
            DRect fresh;
            // The reference comes from a copy made after the change, and the component itself is
            // asked later. Whatever it kept from the step before is still in place when its turn
            // comes.
            kind.copy(c)->CalcBoundingBox(fresh, zoom, angle);
            EXPECT_FALSE(fresh.left == before.left && fresh.top == before.top && fresh.right == before.right &&
                         fresh.bottom == before.bottom)
                << "a change the box does not show tests nothing";
            // The first query has to notice the change; the second may be answered from the box
            // kept by the first. The edges are compared exactly, since the same calculation on the
            // same values gives the same bits.
            for (int again = 0; again < 2; ++again) {
                DRect box;
                c.CalcBoundingBox(box, zoom, angle);
                EXPECT_EQ(box.left, fresh.left);
                EXPECT_EQ(box.top, fresh.top);
                EXPECT_EQ(box.right, fresh.right);
                EXPECT_EQ(box.bottom, fresh.bottom);
            }
            // The next step is measured against this state and not against the starting one.
            before = fresh;
        }
    }
}

// A box from a kept one leaves the turned points, which the handles are found by, as
// computing it would have, also after a drawing at another zoom turned them since.
TEST(ComponentGeometry, AKeptFlexTrackBoxLeavesTheTurnedPointsAsComputed)
{
    CFlexTrackBIG flex;
    flex.SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 40, 0}, 500.0, 16.5, 33.0, true, true);
    const int last = flex.GetNumberOfPoints() - 1;
    DRect box;
    flex.CalcBoundingBox(box, 2.0, 30.0);
    std::vector<CPoint> turned;
    flex.CalculateRotatedPointPositions(turned, 2.0, 30.0);
    // Where the last handle should be at zoom 2 and 30 degrees, in whole pixels as a mouse
    // position would be.
    const std::int32_t h = std::int32_t(std::lround(turned.back().x));
    const std::int32_t v = std::int32_t(std::lround(turned.back().y));
    ASSERT_EQ(flex.PointIsCloseToHandle(CPoint::ZeroPos, h, v), last);
    // Drawing the handles at zoom 0.5 turns the points the handles are found by.
    CRecordingDrawPort port;
    flex.DrawPointHandles(CPoint::ZeroPos, 0.5, 0.0, true, &port);
    // Makes sure that the drawing really moved the handles. Without this the last check could pass
    // with nothing restored.
    ASSERT_NE(flex.PointIsCloseToHandle(CPoint::ZeroPos, h, v), last);
    // Same zoom and angle as the first query, with no change to the track between, so a kept box
    // can answer it.
    flex.CalcBoundingBox(box, 2.0, 30.0);
    EXPECT_EQ(flex.PointIsCloseToHandle(CPoint::ZeroPos, h, v), last);
}

TEST(ComponentGeometry, GradesGiveJointHeightsAboveTheLevelTolerance)
{
    CStraightBIG s;
    s.SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, true, true);
    const CGradeVector barelyLevel({0, 0, 0}, {100, 0, 0}, 0.001);
    const CGradeVector graded({0, 0, 0}, {100, 0, 0}, 2.0);
    std::vector<CJoint*> joints;
    s.GetJoints(CPoint::ZeroPos, 0.0, barelyLevel, joints, true);
    // Compared exactly: the grade of 0.001 counts as level, so the end is at 0 and not slightly
    // above it.
    EXPECT_EQ(joints[1]->GetLocalPos().z, 0.0);
    s.GetJoints(CPoint::ZeroPos, 0.0, graded, joints, true);
    EXPECT_NEAR(joints[0]->GetLocalPos().z, 0.0, kTolerance);
    // The grade is in percent: 2.0 over a length of 100 lifts the far joint by 2.
    EXPECT_NEAR(joints[1]->GetLocalPos().z, 2.0, 1e-3);

    // Outline points take their heights from the grade too.
    std::vector<CPoint> outline;
    s.DefineTrackItemOutlineAndHeight(1.0, 0.0, 0.0, graded, outline);
    ASSERT_EQ(outline.size(), 2u);
    // The outline of a straight starts at its far end, so the raised point comes first and the
    // level one second.
    EXPECT_NEAR(outline[0].z, 2.0, 1e-3);
    EXPECT_NEAR(outline[1].z, 0.0, kTolerance);
}

TEST(ComponentGeometry, RotationsKeepTheSignOfFmod)
{
    CStraightBIG s;
    s.RotateBy(370.0);
    EXPECT_DOUBLE_EQ(s.GetAngle(), 10.0);
    // 10 - 30 would be -20, but turning back gives 340. The negative turn at the end of this test
    // stays at -40 instead, because fmod keeps the sign of its first argument. Callers must be
    // ready for negative angles.
    s.RotateBackBy(30.0);
    EXPECT_DOUBLE_EQ(s.GetAngle(), 340.0);
    s.RotateBy90();
    EXPECT_DOUBLE_EQ(s.GetAngle(), 70.0);
    s.RotateBy270();
    EXPECT_DOUBLE_EQ(s.GetAngle(), 340.0);
    s.SetAngle(-30.0);
    s.RotateBy(-10.0);
    EXPECT_DOUBLE_EQ(s.GetAngle(), -40.0);
}

TEST(ComponentGeometry, CirclesUseRadiusXAndScale)
{
    COvalBIG oval;
    oval.SpecifyOvalGeometry(5.0, 5.0, 10.0, 1);
    EXPECT_FALSE(oval.IsJointAllowed(0));
    EXPECT_FALSE(oval.IsJointAllowed(1));
    // Scales the offset along with the radius: 5 becomes 10 and 10 becomes 20. At zoom 0.5 the box
    // then runs from 5 to 5 + 40 * 0.5 = 25.
    oval.Scale(2.0, true);
    EXPECT_DOUBLE_EQ(oval.GetItemXOffset(), 10.0);
    EXPECT_DOUBLE_EQ(oval.GetRadX(), 20.0);
    DRect box;
    oval.CalcBoundingBox(box, 0.5, 0.0);
    EXPECT_DOUBLE_EQ(box.left, 5.0);
    EXPECT_DOUBLE_EQ(box.right, 25.0);
    EXPECT_DOUBLE_EQ(box.bottom - box.top, 20.0);
    EXPECT_EQ(oval.ToString(UUnits::kMillimetre), "Circle");
}

TEST(ComponentGeometry, FlexTrackFromTwoEnds)
{
    CFlexTrackBIG flex;
    flex.SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 0, 0}, 500.0, 16.5, 33.0, true, true);
    // Two ends are enough: the track adds a control point halfway between them.
    EXPECT_EQ(flex.GetPoints(), (std::vector<CPoint>{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}));
    EXPECT_NEAR(flex.GetTrackLength(), 100.0, kTolerance);
    std::vector<CJoint*> joints;
    flex.GetJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, joints, true);
    EXPECT_NEAR(joints[0]->GetAngle(), 0.0, kTolerance);
    EXPECT_NEAR(joints[1]->GetAngle(), 180.0, kTolerance);
    ExpectPoint(joints[1]->GetLocalPos(), 100.0, 0.0);

    // Both setters have no effect on a flexible track: the close flag stays true and the thickness
    // stays 1.
    flex.SetPolyCloseFlag(false);
    EXPECT_TRUE(flex.GetPolyCloseFlag());
    flex.SetLineThickness(7);
    EXPECT_EQ(flex.GetLineThickness(), 1);
    EXPECT_EQ(flex.ToString(UUnits::kMillimetre), "Flex " + UUnits::BuildMeasureUnitString(UUnits::kMillimetre, 500.0));

    // Its outline at +d lies on the other side than a straight's running the same way.
    std::vector<CPoint> flexOutline;
    flex.DefineTrackItemOutline(1.0, 0.0, 5.0, flexOutline);
    ASSERT_EQ(flexOutline.size(), 26u);
    // Index 13 is well inside the 26 points, away from the ends. The track runs along y 0, so
    // offset 5 appears as -5, where the straight below gives +5. Code that draws both kinds must
    // not assume one side for a positive offset.
    EXPECT_NEAR(flexOutline[13].y, -5.0, kTolerance);
    CStraightBIG straight;
    straight.SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 0.0, 33.0, true, true);
    std::vector<CPoint> straightOutline;
    straight.DefineTrackItemOutline(1.0, 0.0, 5.0, straightOutline);
    EXPECT_NEAR(straightOutline[0].y, 5.0, kTolerance);

    std::vector<CPoint> area;
    flex.DefineTrackItemArea(1.0, 0.0, 33.0, area);
    // Two outlines of 26 points, one for each side of the band.
    EXPECT_EQ(area.size(), 52u);
    // Takes no zoom or angle, so the calculation that came before decides what it returns. Here
    // that is the area of width 33 at zoom 1, reaching 16.5 to either side of y 0.
    const DRect box = flex.GetMostCurrentFlexBoundingBox();
    EXPECT_NEAR(box.top, -16.5, kTolerance);
    EXPECT_NEAR(box.bottom, 16.5, kTolerance);
}

// The sampled curve used to live in tables shared by every flexible track, so a second
// track's computation changed what the first one drew.
TEST(ComponentGeometry, EachFlexTrackKeepsItsOwnCurve)
{
    CFlexTrackBIG a;
    CFlexTrackBIG b;
    a.SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 0, 0}, 500.0, 16.5, 33.0, true, true);
    b.SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {0, 300, 0}, 500.0, 16.5, 33.0, true, true);
    std::vector<CPoint> before;
    a.AddBezierCurveWithOffset(before, 0.0, nullptr);
    // Runs between the two readings of the first track. With shared tables its end at (0, 300)
    // would replace the first track's end at x 100.
    b.CalcBezierCurve(1.0);
    std::vector<CPoint> after;
    a.AddBezierCurveWithOffset(after, 0.0, nullptr);
    EXPECT_EQ(before, after);
    EXPECT_NEAR(after.back().x, 100.0, kTolerance);
}

TEST(ComponentGeometry, HandlesNextToAConnectedEndAreLocked)
{
    CFlexTrackBIG flex;
    flex.SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 0, 0}, 500.0, 16.5, 33.0, true, true);
    flex.SetPoints({{0, 0, 0}, {30, 0, 0}, {70, 0, 0}, {100, 0, 0}});
    const CPoint origin(10.0, 10.0, 0.0);
    // The handle sits at (10, 10), so a click 4 to the right and 2 below still hits it.
    EXPECT_EQ(flex.PointIsCloseToHandle(origin, 14, 12), 0);
    // Two handles within reach: the later one.
    flex.SetPoints({{0, 0, 0}, {4, 0, 0}, {70, 0, 0}, {100, 0, 0}});
    EXPECT_EQ(flex.PointIsCloseToHandle(origin, 12, 10), 1);

    CJoint other;
    flex.GetJoint(0)->ConnectToJoint(&other);
    // The click that found handle 1 now finds none: connecting joint 0 locks the end point and
    // also its neighbour, which sets the direction of the track there. The far end stays free, as
    // the next line shows.
    EXPECT_EQ(flex.PointIsCloseToHandle(origin, 12, 10), -1);
    EXPECT_EQ(flex.PointIsCloseToHandle(origin, 110, 10), 3);
    // The recorder is shared by the whole program, so icons from earlier tests must go before
    // these are counted.
    CServiceRecorder::Instance().Clear();
    CRecordingDrawPort port;
    flex.DrawPointHandle(0, false, origin, 1.0, 0.0, false, &port);
    flex.DrawPointHandle(3, true, origin, 1.0, 0.0, false, &port);
    // Handle 0 gets the lock icon (0) after its handle icon (1); handle 3 only its handle.
    std::vector<std::string> icons;
    for (const auto& e : CServiceRecorder::Instance().EntriesOf("icon")) {
        icons.push_back(e.title + " " + e.text);
    }
    // Boxes are top, left, bottom, right. Handle 3 lies at x 110, so its box starts at 106, just
    // as the box of handle 0 starts at 6 for x 10. Passing true as the second argument shows up as
    // transform 256.
    EXPECT_EQ(icons, (std::vector<std::string>{"1 box 6 6 13 13 transform 0 alignment 0",
                                               "0 box 4 4 16 16 transform 0 alignment 0",
                                               "1 box 6 106 13 113 transform 256 alignment 0"}));
}

TEST(ComponentGeometry, BadIndicesGetSafeAnswers)
{
    CServiceRecorder::Instance().Clear();
    auto straight = Straight100();
    CStraightBIG& s = *straight;
    EXPECT_EQ(s.GetJoint(2), nullptr);
    EXPECT_EQ(s.GetJointConnection(-1), nullptr);
    EXPECT_FALSE(s.IsJointAllowed(5));
    // Starts at 1 so that the 0 written for a bad index can be told from an untouched value.
    double x = 1.0;
    double y = 1.0;
    s.GetJointPos(7, x, y);
    EXPECT_EQ(x, 0.0);
    s.SetJointPos(3, 10.0, 10.0);
    s.DisableJoint(-1);
    // Moving a joint that does not exist must not move the component either.
    EXPECT_DOUBLE_EQ(s.GetItemXOffset(), 0.0);

    CPolyBIG poly;
    poly.SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // Three points have the indices 0 to 2, so 3 is the first bad one.
    EXPECT_EQ(poly.GetPoint(3), nullptr);
    poly.DelPoint(-1);
    poly.InsertPointAfter(3);
    poly.InsertPointBefore(9);
    poly.InsertPointAtIdx(5, {1, 1, 0});
    // A recognisable value: for a bad index this method leaves its output alone, whereas
    // GetJointPos above sets it to zero. Callers cannot rely on one behaviour for both.
    CPoint out(7, 7, 7);
    poly.GetScaledRotatedPoint(out, 4, 1.0, 0.0);
    EXPECT_EQ(poly.GetNumberOfPoints(), 3);
    ExpectPoint(out, 7, 7, 7);
    // Each was reported as the caller's fault.
    EXPECT_FALSE(CServiceRecorder::Instance().EntriesOf("alert").empty());
}
