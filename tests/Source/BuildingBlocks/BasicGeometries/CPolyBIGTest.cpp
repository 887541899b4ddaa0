#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
const RGBColor kFill{0xDDDD, 0xDDDD, 0xDDDD};
const RGBColor kLine{0, 0, 0};
const RGBColor kSelected{0xFFFF, 0, 0};
const std::vector<CPoint> kTriangle{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};

std::vector<std::string> PlottedIcons()
{
    std::vector<std::string> icons;
    for (const auto& e : CServiceRecorder::Instance().EntriesOf("icon")) {
        icons.push_back(e.title + " " + e.text);
    }
    return icons;
}

// The points as turning each one alone puts them (CPoint::Rotate, a sine and a cosine per
// point): about the centre of their box, then scaled and moved by the scaled offsets.
std::vector<CPoint> TurnedOneByOne(const CPolyBIG& poly, double zoom, double angle)
{
    std::vector<CPoint> out = poly.GetPoints();
    if (out.empty()) {
        return out;
    }
    DRect box;
    CCalcBoundingBox(box).Update(out);
    const CPoint centre(box.left + (box.right - box.left) * 0.5, box.top + (box.bottom - box.top) * 0.5, 0.0);
    for (CPoint& p : out) {
        p.Rotate(centre, angle + poly.GetAngle());
        p.x = zoom * p.x + zoom * poly.GetItemXOffset();
        p.y = zoom * p.y + zoom * poly.GetItemYOffset();
    }
    return out;
}

// Equal to the bit, so that -0 and 0 differ too.
void ExpectSameBits(double actual, double expected, const char* what)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << what << ": " << actual << " instead of " << expected;
}

void ExpectSamePoints(const std::vector<CPoint>& actual, const std::vector<CPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ExpectSameBits(actual[i].x, expected[i].x, "x");
        ExpectSameBits(actual[i].y, expected[i].y, "y");
        ExpectSameBits(actual[i].z, expected[i].z, "z");
    }
}

// The box around the points, summed up point by point.
void ExpectBoxOf(const DRect& box, const std::vector<CPoint>& points)
{
    DRect expected;
    CCalcBoundingBox(expected).Update(points);
    ExpectSameBits(box.left, expected.left, "left");
    ExpectSameBits(box.right, expected.right, "right");
    ExpectSameBits(box.top, expected.top, "top");
    ExpectSameBits(box.bottom, expected.bottom, "bottom");
}

class CPolyBIGTest : public testing::Test
{
protected:
    void SetUp() override
    {
        C2DPainterIF::Instance()->Reset();
        CServiceRecorder::Instance().Clear();
    }

    CRecordingDrawPort mPort;
    StDrawPortSetter mCurrent{&mPort};
};
} // namespace

TEST_F(CPolyBIGTest, PointsTurnAboutTheCentreOfTheirBoxThenScale)
{
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(1.0, 1.0, kTriangle, 30.0, 1, kPolySubTypePolygon);
    // Element angle 60 plus the component's 30: a quarter turn about (5, 5), clockwise on
    // the screen, then doubled and moved by the doubled offsets.
    std::vector<CPoint> rotated;
    poly.CalculateRotatedPointPositions(rotated, 2.0, 60.0);
    ExpectPointsNear(rotated, {{22, 2, 0}, {22, 22, 0}, {2, 22, 0}}, 1e-9, {}, true);
    EXPECT_EQ(*poly.GetLastCenterPoint(), CPoint(5, 5, 0));
    CPoint second;
    poly.GetScaledRotatedPoint(second, 1, 2.0, 60.0);
    EXPECT_NEAR(second.x, 22.0, 1e-9);
    EXPECT_NEAR(second.y, 22.0, 1e-9);
    DRect box;
    poly.CalcBoundingBox(box, 2.0, 60.0);
    EXPECT_NEAR(box.left, 2.0, 1e-9);
    EXPECT_NEAR(box.bottom, 22.0, 1e-9);
    // The stored points do not move.
    EXPECT_EQ(poly.GetPoints(), kTriangle);
}

TEST_F(CPolyBIGTest, PointsAndBoxesAreThoseOfTurningEachPointAlone)
{
    const double angles[] = {0.0,   90.0,   180.0, 270.0,     -90.0,     360.0, 30.0,
                             1e-12, -157.4, 79.9,  359.99999, 12345.678, -0.0,  45.0};
    const double zooms[] = {1.0, 0.5, 2.0, 0.37, 13.3};
    const double scales[] = {1.0, 1000.0, 1e-3, 1e6};
    std::mt19937 random(13);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> count(1, 64);
    // Kept from polygon to polygon, as a polygon keeps the points it turned last.
    std::vector<CPoint> turned;
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        const double scale = scales[n % 4];
        std::vector<CPoint> points(static_cast<std::size_t>(count(random)));
        for (CPoint& p : points) {
            p = CPoint(scale * unit(random), scale * unit(random), unit(random));
        }
        const double elementAngle = n % 3 == 0 ? 360.0 * unit(random) : angles[n % std::size(angles)];
        const double zoom = zooms[n % std::size(zooms)];
        CPolyBIG poly;
        poly.SpecifyPolyGeometry(100.0 * unit(random), 100.0 * unit(random), points,
                                 angles[(n / 3) % std::size(angles)], 1, kPolySubTypePolygon);
        const std::vector<CPoint> expected = TurnedOneByOne(poly, zoom, elementAngle);
        poly.CalculateRotatedPointPositions(turned, zoom, elementAngle);
        ExpectSamePoints(turned, expected);
        DRect box;
        poly.CalcBoundingBox(box, zoom, elementAngle);
        ExpectBoxOf(box, expected);
    }
}

TEST_F(CPolyBIGTest, OnePolygonTurnedAgainAndAgainMatchesEveryTurn)
{
    // The same polygon through a row of angles, repeated ones among them, and both zeros,
    // whose sines differ in sign.
    const double angles[] = {30.0, 30.0, -0.0, 0.0, 0.0, -0.0, 211.7, 211.7 + 360.0, 30.0, -148.3};
    const std::vector<CPoint> points{{0, 0, 0}, {0, 12.5, 1}, {-7.25, 3, 0}, {9, -4.5, 0}, {0, 0, 2}};
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(3.0, -2.0, points, 0.0, 1, kPolySubTypePolygon);
    for (int componentAngle = 0; componentAngle < 2; ++componentAngle) {
        poly.SetAngle(componentAngle == 0 ? 0.0 : -0.0);
        for (const double angle : angles) {
            SCOPED_TRACE(angle);
            const std::vector<CPoint> expected = TurnedOneByOne(poly, 1.5, angle);
            DRect box;
            poly.CalcBoundingBox(box, 1.5, angle);
            std::vector<CPoint> turned;
            poly.CalculateRotatedPointPositions(turned, 1.5, angle);
            ExpectSamePoints(turned, expected);
            ExpectBoxOf(box, expected);
        }
    }
}

// A triangle (0, 0), (10, 0), (10, 10) at zoom 1 and the origin: its polyline is two lines,
// the closing edge a third.
TEST_F(CPolyBIGTest, EachKindOfPolygonDrawsAsItsPassesSay)
{
    enum class ECall
    {
        Paint,
        Frame,
        Draw
    };
    struct Case
    {
        const char* name;
        SInt32 subType;
        bool closed;
        std::size_t points;
        bool fill;
        ECall call;
        int lines;
        int paintedPolys;
        int framedPolys;
        RGBColor colour;
    };
    const Case cases[] = {
        {"closed polygon painted", 1, true, 3, true, ECall::Paint, 0, 1, 0, kFill},
        {"closed polygon painted without fill is framed", 1, true, 3, false, ECall::Paint, 0, 0, 1, kFill},
        {"closed polygon drawn with fill", 1, true, 3, true, ECall::Draw, 0, 1, 0, kFill},
        {"closed polygon drawn without fill", 1, true, 3, false, ECall::Draw, 3, 0, 0, kLine},
        {"closed polygon framed", 1, true, 3, true, ECall::Frame, 3, 0, 0, kLine},
        {"closed polygon of two points painted is a line", 1, true, 2, true, ECall::Paint, 2, 0, 0, kFill},
        {"open line painted in the fill colour", 2, false, 3, true, ECall::Paint, 2, 0, 0, kFill},
        {"open line drawn without fill is still painted", 2, false, 3, false, ECall::Draw, 2, 0, 0, kFill},
        {"open line framed draws nothing", 2, false, 3, true, ECall::Frame, 0, 0, 0, kLine},
        {"closed line framed", 2, true, 3, true, ECall::Frame, 3, 0, 0, kLine},
        {"open polygon framed", 1, false, 3, true, ECall::Frame, 2, 0, 0, kLine},
        {"rectangle of two points framed", 3, true, 2, true, ECall::Frame, 2, 0, 0, kLine},
        {"rectangle of three points drawn", 3, true, 3, true, ECall::Draw, 0, 1, 0, kFill},
        {"polygon without points painted", 1, true, 0, true, ECall::Paint, 0, 0, 0, kFill},
        {"polygon without points drawn", 1, true, 0, false, ECall::Draw, 0, 0, 0, kFill},
        {"polygon without points framed", 1, true, 0, true, ECall::Frame, 0, 0, 0, kLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool visible : {true, false}) {
            mPort.Clear();
            CPolyBIG poly;
            std::vector<CPoint> points(kTriangle.begin(), kTriangle.begin() + c.points);
            poly.SpecifyPolyGeometry(0.0, 0.0, points, 0.0, 1, c.subType);
            poly.SetPolyCloseFlag(c.closed);
            poly.SetPoly2DVisibilityFlag(visible);
            const CDrawingOptions options(CDrawingOptions::kDefaultTrackStyle, c.fill);
            switch (c.call) {
            case ECall::Paint:
                poly.Paint(CPoint::ZeroPos, 1.0, 0.0, options);
                break;
            case ECall::Frame:
                poly.Frame(CPoint::ZeroPos, 1.0, 0.0, options, false);
                break;
            case ECall::Draw:
                poly.Draw(CPoint::ZeroPos, 1.0, 0.0, options);
                break;
            }
            int lines = 0;
            int painted = 0;
            int framed = 0;
            for (const SDrawRecord& r : mPort.Records()) {
                EXPECT_EQ(r.state.fore, c.colour);
                lines += r.kind == SDrawRecord::EKind::Line;
                painted += r.kind == SDrawRecord::EKind::Shape && r.verb == EShapeVerb::Paint;
                framed += r.kind == SDrawRecord::EKind::Shape && r.verb == EShapeVerb::Frame;
            }
            if (!visible) {
                EXPECT_TRUE(mPort.Records().empty()) << "an invisible polygon draws nothing";
                continue;
            }
            EXPECT_EQ(lines, c.lines);
            EXPECT_EQ(painted, c.paintedPolys);
            EXPECT_EQ(framed, c.framedPolys);
        }
    }
}

// The element view and the worksheet draw with clipping on: the figure keeps its edges, an
// open one gains no closing edge from the clipper, whatever its sub-type.
TEST_F(CPolyBIGTest, ClippingKeepsOpenPolygonsOpenAndClosedOnesClosed)
{
    struct Case
    {
        const char* name;
        SInt32 subType;
        bool closed;
    };
    const Case cases[] = {
        {"open polygon (a curved line, an SVG polyline)", kPolySubTypePolygon, false},
        {"open line", kPolySubTypeLine, false},
        {"closed polygon", kPolySubTypePolygon, true},
    };
    C2DPainterIF* painter = C2DPainterIF::Instance();
    painter->SetClipRect(CRect(-100, -100, 300, 300));
    painter->SetClipping(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPort.Clear();
        CPolyBIG poly;
        poly.SpecifyPolyGeometry(0.0, 0.0, kTriangle, 0.0, 1, c.subType);
        poly.SetPolyCloseFlag(c.closed);
        poly.DrawPolyLine(CPoint::ZeroPos, 1.0, 0.0);
        int lines = 0;
        bool closing = false;
        for (const SDrawRecord& r : mPort.Records()) {
            if (r.kind == SDrawRecord::EKind::Line) {
                ++lines;
                closing = closing || (r.from == SPoint32{10, 10} && r.to == SPoint32{0, 0});
            }
        }
        EXPECT_EQ(closing, c.closed);
        if (!c.closed) {
            EXPECT_EQ(lines, 2);
        }
    }
    painter->SetClipping(false);
}

TEST_F(CPolyBIGTest, AThickPenIsCentredOnTheLine)
{
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(0.0, 0.0, kTriangle, 0.0, 3, kPolySubTypePolygon);
    poly.Frame(CPoint(100.0, 100.0, 0.0), 2.0, 0.0, CDrawingOptions(), false);
    ASSERT_EQ(mPort.Records().size(), 3u);
    const SDrawRecord& first = mPort.Records()[0];
    EXPECT_EQ(first.state.size, (SDimension32{6, 6}));
    EXPECT_EQ(first.from, (SPoint32{97, 97}));
    EXPECT_EQ(first.to, (SPoint32{117, 97}));
    // The closing edge runs from the last point back to the first.
    EXPECT_EQ(mPort.Records()[2].from, (SPoint32{117, 117}));
    EXPECT_EQ(mPort.Records()[2].to, (SPoint32{97, 97}));
    EXPECT_EQ(mPort.GetPenSize(), (SDimension32{1, 1}));
}

TEST_F(CPolyBIGTest, SelectionPaintsWithThePatternAndFramesInTheSelectionColour)
{
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(0.0, 0.0, kTriangle, 0.0, 1, kPolySubTypePolygon);
    const SPattern pattern = SPattern::Gray();
    CDrawingOptions options;
    options.selected = true;
    options.selectionPattern = &pattern;
    poly.Draw(CPoint::ZeroPos, 1.0, 0.0, options);
    ASSERT_EQ(mPort.Records().size(), 1u);
    EXPECT_EQ(mPort.Records()[0].state.pattern, pattern);
    EXPECT_EQ(mPort.GetPenPat(), SPattern::Black());

    mPort.Clear();
    options.fill = false;
    poly.Draw(CPoint::ZeroPos, 1.0, 0.0, options);
    ASSERT_FALSE(mPort.Records().empty());
    EXPECT_EQ(mPort.Records()[0].state.fore, kSelected);
}

TEST_F(CPolyBIGTest, HandlesArePlottedAsIconsAndFoundLastFirst)
{
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(0.0, 0.0, kTriangle, 0.0, 1, kPolySubTypePolygon);
    const CPoint origin(10.0, 10.0, 0.0);
    CRecordingDrawPort port;
    poly.DrawPointHandles(origin, 1.0, 0.0, true, &port);
    poly.DrawPointHandle(1, true, origin, 1.0, 0.0, false, &port);
    EXPECT_EQ(PlottedIcons(), (std::vector<std::string>{"1 box 6 6 13 13 transform 0 alignment 0",
                                                        "1 box 6 16 13 23 transform 0 alignment 0",
                                                        "1 box 16 16 23 23 transform 0 alignment 0",
                                                        "1 box 6 16 13 23 transform 256 alignment 0"}));

    // Reach is 6 pixels either way, edges included.
    EXPECT_EQ(poly.PointIsCloseToHandle(origin, 26, 26), 2);
    EXPECT_EQ(poly.PointIsCloseToHandle(origin, 27, 20), -1);
    // Two handles within reach: the later one.
    EXPECT_EQ(poly.PointIsCloseToHandle(origin, 15, 10), 1);
    // The handles are where the last drawing put them, until the next drawing.
    poly.MoveItemBy(100.0, 0.0);
    EXPECT_EQ(poly.PointIsCloseToHandle(origin, 10, 10), 0);

    CServiceRecorder::Instance().Clear();
    poly.SetPoly2DVisibilityFlag(false);
    poly.DrawPointHandles(origin, 1.0, 0.0, true, &port);
    EXPECT_TRUE(PlottedIcons().empty());
}

// Only the handles that can be seen are drawn, one for each few pixels: a polygon of a
// million points inside a port of 200 x 100 pixels plots a few thousand icons at most, none
// outside the port, and every point still has its handle for the mouse.
TEST_F(CPolyBIGTest, OnlyHandlesThatCanBeSeenAreDrawn)
{
    std::vector<CPoint> points;
    for (int i = 0; i < 1000000; ++i) {
        points.emplace_back(double(i % 1000) * 0.4 - 100.0, double(i / 1000) * 0.4, 0.0);
    }
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(0.0, 0.0, points, 0.0, 1, kPolySubTypePolygon);
    CRecordingDrawPort port;
    port.SetClipRect(SRect32{0, 0, 100, 200});
    CServiceRecorder::Instance().Clear();
    poly.DrawPointHandles(CPoint::ZeroPos, 1.0, 0.0, true, &port);
    const std::vector<std::string> icons = PlottedIcons();
    EXPECT_GT(icons.size(), 1000u);
    EXPECT_LE(icons.size(), std::size_t((200 / 4 + 2) * (100 / 4 + 2)));
    for (const std::string& icon : icons) {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        ASSERT_EQ(std::sscanf(icon.c_str(), "1 box %d %d %d %d", &top, &left, &bottom, &right), 4) << icon;
        EXPECT_TRUE(bottom > 0 && top < 100 && right > 0 && left < 200) << icon;
    }
    EXPECT_EQ(poly.PointIsCloseToHandle(CPoint::ZeroPos, 300, 10), 40 * 1000 + 999);
}

TEST_F(CPolyBIGTest, ABoxAfterAnInsertedPointTurnsItToo)
{
    // A midpoint leaves the box as it was, but the box must still turn the points anew:
    // the handles are found among the points it turned.
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(0.0, 0.0, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 0.0, 1, kPolySubTypePolygon);
    DRect box;
    poly.CalcBoundingBox(box, 1.0, 0.0);
    poly.InsertPointAfter(0);
    poly.CalcBoundingBox(box, 1.0, 0.0);
    EXPECT_EQ(poly.PointIsCloseToHandle(CPoint::ZeroPos, 50, 0), 1);
    poly.InsertPointBefore(0);
    poly.CalcBoundingBox(box, 1.0, 0.0);
    EXPECT_EQ(poly.PointIsCloseToHandle(CPoint::ZeroPos, 50, 50), 0);
}

TEST_F(CPolyBIGTest, PointsAreInsertedAtTheMidpointsOfTheirNeighbours)
{
    struct Case
    {
        const char* name;
        void (*edit)(CPolyBIG&);
        std::vector<CPoint> expected;
    };
    const Case cases[] = {
        {"before the first: between the last and the first",
         [](CPolyBIG& p) { p.InsertPointBefore(0); },
         {{5, 5, 2}, {0, 0, 0}, {10, 0, 0}, {10, 10, 4}}},
        {"before the second",
         [](CPolyBIG& p) { p.InsertPointBefore(1); },
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 4}}},
        {"after the last: appended, between the last and the first",
         [](CPolyBIG& p) { p.InsertPointAfter(2); },
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 4}, {5, 5, 2}}},
        {"after the first",
         [](CPolyBIG& p) { p.InsertPointAfter(0); },
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 4}}},
        {"at the end",
         [](CPolyBIG& p) {
             p.InsertPointAtIdx(3, {1, 2, 0});
         },
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 4}, {1, 2, 0}}},
        {"deleted", [](CPolyBIG& p) { p.DelPoint(1); }, {{0, 0, 0}, {10, 10, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPolyBIG poly;
        poly.SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 4}});
        c.edit(poly);
        EXPECT_EQ(poly.GetPoints(), c.expected);
    }
}

TEST_F(CPolyBIGTest, MirroringScalingAndRounding)
{
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(2.0, 3.0, {{2.5, -2.5, 0}, {1.49, -1.51, 0}}, 0.0, 1, kPolySubTypeLine);
    poly.MirrorPointsHorizontally();
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-2.5, -2.5, 0}, {-1.49, -1.51, 0}}));
    poly.MirrorPointsVertically();
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-2.5, 2.5, 0}, {-1.49, 1.51, 0}}));
    poly.RoundPointPositions();
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-2, 3, 0}, {-1, 2, 0}}));
    poly.Scale(2.0, false);
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-4, 6, 0}, {-2, 4, 0}}));
    EXPECT_DOUBLE_EQ(poly.GetItemXOffset(), 2.0);
    poly.Scale(0.5, true);
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-2, 3, 0}, {-1, 2, 0}}));
    EXPECT_DOUBLE_EQ(poly.GetItemXOffset(), 1.0);
    EXPECT_DOUBLE_EQ(poly.GetItemYOffset(), 1.5);
}

TEST_F(CPolyBIGTest, MergeAppendsTheOtherBackwardsInThisFrame)
{
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(10.0, 10.0, {{0, 0, 0}, {5, 0, 0}}, 0.0, 1, kPolySubTypeLine);
    CPolyBIG other;
    other.SpecifyPolyGeometry(20.0, 0.0, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 45.0, 1, kPolySubTypeLine);
    poly.Merge(&other);
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{0, 0, 0}, {5, 0, 0}, {12, -8, 0}, {11, -9, 0}, {10, -10, 0}}));
    // With itself: its own points again, backwards.
    CPolyBIG self;
    self.SetPoints({{0, 0, 0}, {1, 0, 0}});
    self.Merge(&self);
    EXPECT_EQ(self.GetPoints(), (std::vector<CPoint>{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
}

TEST_F(CPolyBIGTest, NormalizeMovesACornerToTheOriginWithoutMovingTheDrawing)
{
    struct Case
    {
        std::vector<CPoint> points;
        CPoint candidate;
    };
    // The candidate takes each point smaller in x or in y, so it is not always the corner.
    const Case cases[] = {
        {{{5, 0, 0}, {0, 5, 0}}, {0, 5, 0}},
        {{{3, 4, 0}, {1, 2, 0}, {2, 1, 0}}, {2, 1, 0}},
        {{{-4, -4, 0}, {2, 2, 0}}, {-4, -4, 0}},
    };
    for (const Case& c : cases) {
        CPolyBIG poly;
        poly.SpecifyPolyGeometry(1.0, 1.0, c.points, 0.0, 1, kPolySubTypePolygon);
        std::vector<CPoint> before;
        poly.CalculateRotatedPointPositions(before, 1.0, 0.0);
        poly.Normalize();
        EXPECT_DOUBLE_EQ(poly.GetItemXOffset(), 1.0 + c.candidate.x);
        EXPECT_DOUBLE_EQ(poly.GetItemYOffset(), 1.0 + c.candidate.y);
        std::vector<CPoint> after;
        poly.CalculateRotatedPointPositions(after, 1.0, 0.0);
        ExpectPointsNear(after, before, 1e-9, {}, true);
    }
}

TEST_F(CPolyBIGTest, CopiesTakeEveryPolygonField)
{
    CPolyBIG source;
    source.SpecifyPolyGeometry(4.0, 5.0, kTriangle, 15.0, 7, kPolySubTypeRectangle);
    source.SetPolyCloseFlag(false);
    source.SetPoly2DVisibilityFlag(false);
    CPolyBIG copy(&source);
    EXPECT_EQ(copy.GetPoints(), kTriangle);
    EXPECT_EQ(copy.GetPolySubType(), kPolySubTypeRectangle);
    EXPECT_FALSE(copy.GetPolyCloseFlag());
    EXPECT_FALSE(copy.GetPoly2DVisibilityFlag());
    EXPECT_EQ(copy.GetLineThickness(), 7);
    EXPECT_DOUBLE_EQ(copy.GetAngle(), 15.0);
    EXPECT_FALSE(copy.IsJointAllowed(0));
    EXPECT_EQ(copy.ToString(1), "Polygon");
    EXPECT_EQ(copy.GetType(), 3);
}

// Polygons without points (and rectangles short of their four corners) come from damaged or
// hand-made files; every query answers something finite and nothing crashes.
TEST_F(CPolyBIGTest, PolygonsWithoutPointsGiveSafeAnswers)
{
    CPolyBIG empty;
    empty.SpecifyPolyGeometry(3.0, 4.0, {}, 0.0, 1, kPolySubTypeRectangle);
    DRect box;
    empty.CalcBoundingBox(box, 2.0, 45.0);
    EXPECT_GT(box.left, box.right) << "an empty box";
    CPoint centre;
    empty.GetCenter(centre, 2.0, 45.0);
    EXPECT_EQ(centre, CPoint(6, 8, 0));
    empty.SetCenter(50.0, 60.0);
    EXPECT_DOUBLE_EQ(empty.GetItemXOffset(), 50.0);
    EXPECT_DOUBLE_EQ(empty.GetItemYOffset(), 60.0);
    empty.Normalize();
    EXPECT_DOUBLE_EQ(empty.GetItemXOffset(), 50.0);
    empty.InsertPointBefore(0);
    empty.InsertPointAfter(0);
    EXPECT_EQ(empty.GetNumberOfPoints(), 0);
    EXPECT_EQ(empty.PointIsCloseToHandle(CPoint::ZeroPos, 0, 0), -1);
    CRecordingDrawPort port;
    empty.DrawPointHandles(CPoint::ZeroPos, 1.0, 0.0, true, &port);
    EXPECT_TRUE(PlottedIcons().empty());
    EXPECT_EQ(empty.GetParameterRawSize(), 78);

    CPolyBIG twoCorners;
    twoCorners.SpecifyPolyGeometry(0.0, 0.0, {{0, 0, 0}, {20, 10, 0}}, 0.0, 1, kPolySubTypeRectangle);
    twoCorners.CalcBoundingBox(box, 1.0, 0.0);
    EXPECT_EQ(box.right, 20.0);
    EXPECT_EQ(box.bottom, 10.0);
    twoCorners.GetCenter(centre, 1.0, 0.0);
    EXPECT_EQ(centre, CPoint(10, 5, 0));
}

TEST_F(CPolyBIGTest, DumpListsThePolygonAfterTheCommonFields)
{
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(0.0, 0.0, {{1, 2, 0}, {3.25, 4, 0}}, 0.0, 2, kPolySubTypeLine);
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    poly.Dump(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    EXPECT_EQ(text.find(" + CBasicItemGeometry:\n"), 0u);
    EXPECT_NE(text.find("\t+ CPolyBIG:\n\t\t-pigClosePoly: 1\n\t\t-pigVisible2D: 1\n\t\t-pigLineThick: 2\n"
                        "\t\t-pigSubType: 2\n\t\t-pigPoints:\t0:[1.0/2.0/0.0] \t1:[3.2/4.0/0.0] \n"),
              std::string::npos);
}
