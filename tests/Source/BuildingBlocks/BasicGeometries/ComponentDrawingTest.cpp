/*
 * Draws straights, curves, circles and flexible tracks into a recording port and compares the
 * recorded primitives, colours and pen states with worked-out values. A test gives a component its
 * geometry, draws it with a position, zoom, angle and options, then reads the port's records
 * directly or sorted by Summarise. The fixture makes its own port the current one, which is how
 * drawing calls that name no port end up in it. The painter is a singleton that outlives a test,
 * so the fixture resets it before and after.
 */
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "platform/framework/CRecordingDrawPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
const RGBColor kComponentFill{0xDDDD, 0xDDDD, 0xDDDD};
const RGBColor kComponentLine{0, 0, 0};
const RGBColor kComponentSelected{0xFFFF, 0, 0};

struct SLine
{
    SPoint32 from;
    SPoint32 to;
    // Direction counts: a line recorded from right to left does not equal the same line from left
    // to right.
    friend bool operator==(const SLine&, const SLine&) = default;
};

// Lets a failed comparison print coordinates. It has to stand in the namespace of SLine, where
// googletest finds it by argument lookup.
std::ostream& operator<<(std::ostream& os, const SLine& l)
{
    return os << "(" << l.from.h << "," << l.from.v << ")-(" << l.to.h << "," << l.to.v << ")";
}

// What a drawing pass left in the port, by kind.
struct SSummary
{
    std::vector<SLine> lines;
    std::vector<SShape> paintedPolys;
    std::vector<SRect32> framedOvals;
    std::vector<SRect32> paintedOvals;
    std::vector<RGBColor> colours;
};

// Keeps the drawing order within each list, so front() and back() are the first and last primitive
// of that kind. A shape that fits no branch, such as a framed polygon, leaves just its colour.
SSummary Summarise(const CRecordingDrawPort& port)
{
    SSummary s;
    for (const SDrawRecord& r : port.Records()) {
        s.colours.push_back(r.state.fore);
        if (r.kind == SDrawRecord::EKind::Line) {
            s.lines.push_back({r.from, r.to});
        } else if (r.shape.kind == EShapeKind::Poly && r.verb == EShapeVerb::Paint) {
            s.paintedPolys.push_back(r.shape);
        } else if (r.shape.kind == EShapeKind::Oval && r.verb == EShapeVerb::Frame) {
            s.framedOvals.push_back(r.shape.rect);
        } else if (r.shape.kind == EShapeKind::Oval && r.verb == EShapeVerb::Paint) {
            s.paintedOvals.push_back(r.shape.rect);
        }
    }
    return s;
}

class ComponentDrawingTest : public testing::Test
{
protected:
    void SetUp() override { C2DPainterIF::Instance()->Reset(); }
    void TearDown() override { C2DPainterIF::Instance()->Reset(); }

    CRecordingDrawPort mPort;
    // Takes the address of mPort, so it must stay declared after it: members are built in order
    // and destroyed in reverse, and the port then exists for as long as the setter does.
    StDrawPortSetter mCurrent{&mPort};
};
} // namespace

// A straight of length 100, gauge 16.5 and trackbed 33 at the origin, zoom 1: its centre
// line runs at y 16.5, its rails at 8.25 and 24.75, its trackbed edges at 0 and 33.
TEST_F(ComponentDrawingTest, EachTrackStyleBitDrawsItsPrimitives)
{
    struct Case
    {
        const char* name;
        SInt32 style;
        SInt32 midRail;
        std::vector<SLine> lines;
        int paintedPolys;
        int framedOvals;
        int paintedOvals;
    };
    // Expected coordinates are rounded to whole pixels: 16.5 becomes 17, 8.25 becomes 8 and 24.75
    // becomes 25. The straight's long lines are recorded from x 100 back to 0. With style 0x4 a
    // mid rail value of 2 adds no second centre line, while with style 0 the same value draws one.
    const Case cases[] = {
        {"nothing", 0, 1, {}, 0, 0, 0},
        {"trackbed fill", 0x1, 1, {}, 1, 0, 0},
        {"track fill", 0x2, 1, {}, 1, 0, 0},
        {"centre line in the fill colour", 0x4, 1, {{{100, 17}, {0, 17}}}, 0, 0, 0},
        {"no centre line even for a mid rail", 0x4, 2, {{{100, 17}, {0, 17}}}, 0, 0, 0},
        {"track marks", 0x8, 1, {{{0, 0}, {0, 33}}, {{100, 33}, {100, 0}}}, 0, 0, 0},
        {"joint circles", 0x10, 1, {}, 0, 2, 0},
        {"trackbed edges", 0x20, 1, {{{100, 0}, {0, 0}}, {{100, 33}, {0, 33}}}, 0, 0, 0},
        {"rails", 0x40, 1, {{{100, 8}, {0, 8}}, {{100, 25}, {0, 25}}}, 0, 0, 0},
        {"centre line", 0x80, 1, {{{100, 17}, {0, 17}}}, 0, 0, 0},
        {"mid rail draws the centre line", 0, 2, {{{100, 17}, {0, 17}}}, 0, 0, 0},
        {"open joint markers", 0x100, 1, {}, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPort.Clear();
        CStraightBIG s;
        s.SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 16.5, 33.0, true, true);
        s.SetMidRailFlag(c.midRail);
        // The joints get their places here, before the drawing, for the cases that expect one
        // circle per joint.
        s.DefineJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, 1);
        const CDrawingOptions options(c.style, true);
        // Paint and Frame both run for each case, so a count covers the two passes together and
        // would show a primitive drawn twice.
        s.Paint(CPoint::ZeroPos, 1.0, 0.0, options);
        s.Frame(CPoint::ZeroPos, 1.0, 0.0, options, false);
        const SSummary got = Summarise(mPort);
        EXPECT_EQ(got.lines, c.lines);
        EXPECT_EQ(static_cast<int>(got.paintedPolys.size()), c.paintedPolys);
        EXPECT_EQ(static_cast<int>(got.framedOvals.size()), c.framedOvals);
        EXPECT_EQ(static_cast<int>(got.paintedOvals.size()), c.paintedOvals);
    }
}

TEST_F(ComponentDrawingTest, FillsUseTheBandOfTheirStyleAndTheFillColour)
{
    struct Case
    {
        SInt32 style;
        std::int32_t top;
        std::int32_t bottom;
    };
    // The gauge band wins over the trackbed band.
    for (const Case& c : {Case{0x1, 0, 33}, Case{0x2, 8, 25}, Case{0x3, 8, 25}}) {
        mPort.Clear();
        CStraightBIG s;
        s.SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 16.5, 33.0, true, true);
        s.Paint(CPoint(10.0, 20.0, 0.0), 1.0, 0.0, CDrawingOptions(c.style, true));
        // One record even for style 0x3, which sets both band bits: the bands are not painted one
        // over the other. The assertion also guards the index below.
        ASSERT_EQ(mPort.Records().size(), 1u);
        const SDrawRecord& r = mPort.Records()[0];
        EXPECT_EQ(r.state.fore, kComponentFill);
        auto [minV, maxV] = std::minmax_element(r.shape.polygon.points.begin(), r.shape.polygon.points.end(),
                                                [](SPoint32 a, SPoint32 b) { return a.v < b.v; });
        // The component is placed at y 20, so the gauge band from 8.25 to 24.75 lands on 28.25 to
        // 44.75, recorded as 28 and 45.
        EXPECT_EQ(minV->v, 20 + c.top);
        EXPECT_EQ(maxV->v, 20 + c.bottom);
        EXPECT_EQ(mPort.GetPenPat(), SPattern::Black()); // the pen is normal again
    }
    // Nothing at all without the fill flag.
    mPort.Clear();
    CStraightBIG s;
    s.SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 16.5, 33.0, true, true);
    // 0x7 sets both band bits and the centre line in the fill colour, so the missing flag has to
    // suppress all three.
    s.Paint(CPoint::ZeroPos, 1.0, 0.0, CDrawingOptions(0x7, false));
    EXPECT_TRUE(mPort.Records().empty());
}

TEST_F(ComponentDrawingTest, SelectionChangesPatternAndOutlineColour)
{
    CStraightBIG s;
    s.SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 16.5, 33.0, true, true);
    // 0x41 joins the trackbed fill (0x1) and the rails (0x40). Draw then leaves one polygon and
    // Frame two lines, which makes the three records expected below.
    CDrawingOptions options(0x41, true);
    const SPattern selection = SPattern::Gray();
    // The options hold a pointer to the pattern, so the local must live until the last drawing
    // call.
    options.selectionPattern = &selection;
    options.selected = true;
    s.Draw(CPoint::ZeroPos, 1.0, 0.0, options);
    s.Frame(CPoint::ZeroPos, 1.0, 0.0, options, false);
    const auto& r = mPort.Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].state.pattern, SPattern::Gray());
    EXPECT_EQ(r[1].state.fore, kComponentSelected);
    // The selection pattern belongs to the fill; the outline shows the selection by colour and
    // goes back to solid black.
    EXPECT_EQ(r[1].state.pattern, SPattern::Black());
    options.selected = false;
    mPort.Clear();
    s.Frame(CPoint::ZeroPos, 1.0, 0.0, options, false);
    EXPECT_EQ(mPort.Records()[0].state.fore, kComponentLine);
}

TEST_F(ComponentDrawingTest, CurveRailsDrawAsPolylinesOfTheArc)
{
    CCurveBIG c;
    c.SpecifyCurveGeometry(0.0, 0.0, 360.0, 15.0, 0.0, 16.5, 33.0, true, true);
    c.Frame(CPoint::ZeroPos, 1.0, 0.0, CDrawingOptions(0x40, true), false);
    const SSummary got = Summarise(mPort);
    // A straight needs two lines for its rails, so more than four proves that the arc is split
    // into chords.
    ASSERT_GT(got.lines.size(), 4u);
    // The inner rail starts at (0, 16.5 + 8.25), the outer at (0, 8.25), both at x 0.
    EXPECT_EQ(got.lines.front().from, (SPoint32{0, 25}));
    const SLine& lastOuter = got.lines.back();
    const CPoint centre = c.GetCenterPoint(1.0, 0.0);
    // The outer rail is drawn last and lies at 360 + 8.25 = 368.25 from the centre. Recorded
    // points are whole pixels, hence the tolerance of 1.
    EXPECT_NEAR(std::hypot(lastOuter.to.h - centre.x, lastOuter.to.v - centre.y), 368.25, 1.0);
}

TEST_F(ComponentDrawingTest, CirclesDrawWithTheirOwnPen)
{
    COvalBIG oval;
    oval.SpecifyOvalGeometry(5.0, 5.0, 10.0, 2);
    CDrawingOptions options;
    oval.Draw(CPoint(100.0, 0.0, 0.0), 2.0, 0.0, options);
    options.fill = false;
    oval.Draw(CPoint(100.0, 0.0, 0.0), 2.0, 0.0, options);
    const auto& r = mPort.Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].verb, EShapeVerb::Paint);
    // The rectangle is top, left, bottom, right. Left is 100 + 5 * 2 = 110, and the diameter of 20
    // doubles to 40, so right is 150; top and bottom are 10 and 50.
    EXPECT_EQ(r[0].shape.rect, (SRect32{10, 110, 50, 150}));
    EXPECT_EQ(r[0].state.size, (SDimension32{2, 2}));
    EXPECT_EQ(r[1].verb, EShapeVerb::Frame);
    // The framed circle's pen is its thickness of 2 times the zoom of 2. Afterwards the port's pen
    // must be back at 1 by 1.
    EXPECT_EQ(r[1].state.size, (SDimension32{4, 4}));
    EXPECT_EQ(mPort.GetPenSize(), (SDimension32{1, 1}));
}

TEST_F(ComponentDrawingTest, ASelectedFlexTrackShowsItsControlPolygon)
{
    CFlexTrackBIG flex;
    flex.SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 40, 0}, 500.0, 16.5, 33.0, true, true);
    // Filling is off, so the gauge band of style 0x2 stays away and the selection alone accounts
    // for what is recorded.
    CDrawingOptions options(0x2, false);
    options.selected = true;
    flex.Paint(CPoint(10.0, 10.0, 0.0), 1.0, 0.0, options);
    const SSummary got = Summarise(mPort);
    // Two ends give three control points, the third halfway at (50, 20), and so two connecting
    // lines. They are recorded one pixel up and left of the placed points: (9, 9) for (10, 10) and
    // (109, 49) for (110, 50).
    ASSERT_EQ(got.lines.size(), 2u);
    EXPECT_EQ(got.lines[0].from, (SPoint32{9, 9}));
    EXPECT_EQ(got.lines[1].to, (SPoint32{109, 49}));
    const SDrawRecord& r = mPort.Records()[0];
    EXPECT_EQ(r.state.mode, EPenMode::Blend);
    EXPECT_EQ(r.state.size, (SDimension32{3, 3}));
    EXPECT_EQ(r.state.fore, (RGBColor{0xDD00, 0xDD00, 0}));
    EXPECT_EQ(mPort.GetForeColor(), kComponentLine); // set back after the highlight
}

TEST_F(ComponentDrawingTest, JointFlagsDrawOnlyForKnownFlags)
{
    CStraightBIG s;
    s.SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 16.5, 33.0, true, true);
    s.DefineJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, 1);
    s.GetJoint(0)->SetFlag(3);
    s.GetJoint(1)->SetFlag(6);
    // Both flags count, although just one of the two values leads to a painted circle below.
    EXPECT_EQ(CJoint::GetFlaggedJointCount(), 2);
    s.DrawJointFlags(1.0);
    const SSummary got = Summarise(mPort);
    ASSERT_EQ(got.paintedOvals.size(), 1u);
    EXPECT_EQ(mPort.Records().back().state.fore, (RGBColor{0x6600, 0x6600, 0xFF00}));
    // 1.5 times the trackbed across.
    EXPECT_EQ(got.paintedOvals[0].right - got.paintedOvals[0].left, 50);
    // The count belongs to the class and not to one joint, so flags left set here would still be
    // counted in later tests.
    s.GetJoint(0)->ClearFlag();
    s.GetJoint(1)->ClearFlag();
    EXPECT_EQ(CJoint::GetFlaggedJointCount(), 0);
}
