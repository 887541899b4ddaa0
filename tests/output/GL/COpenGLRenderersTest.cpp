#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "output/GL/CGLRecordingCalls.h"
#include "output/GL/CGenericOpenGLRenderer.h"
#include "output/GL/COpenGLPolyRenderer.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/COpenGLRenderStrategy.h"
#include "output/GL/COpenGLTextRenderer.h"
#include "platform/system/services/CServiceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using Prim = IGLCalls::Primitive;
using Kind = CGLRecordingCalls::Kind;
using Primitives = std::vector<CGLRecordingCalls::RecordedPrimitive>;

namespace
{
constexpr double kLayoutHeight = 1000.0;
const double kZ0 = CGenericOpenGLRenderer::FlatElementHeight();

class OpenGLRenderersTest : public testing::Test
{
protected:
    OpenGLRenderersTest() { options.renderOptions = &renderOptions; }

    Primitives Render(CBasicItemGeometry& component, const CPoint& position = {100.0, 200.0, 0.0}, double angle = 0.0,
                      const CGradeVector& grade = CGradeVector::ZeroGrade)
    {
        gl.Clear();
        strategy.RenderComponent(&component, position, 1.0, angle, grade, options);
        return gl.Primitives();
    }

    static std::vector<const CGLRecordingCalls::RecordedPrimitive*> OfMode(const Primitives& all, Prim mode)
    {
        std::vector<const CGLRecordingCalls::RecordedPrimitive*> out;
        for (const auto& p : all) {
            if (p.mode == mode) {
                out.push_back(&p);
            }
        }
        return out;
    }

    static std::unique_ptr<CStraightBIG> Straight(double length, double angle = 0.0, double gauge = 16.5)
    {
        auto s = std::make_unique<CStraightBIG>();
        s->SpecifyStraightGeometry(0.0, 0.0, length, angle, gauge, 2.0 * gauge, true, true);
        return s;
    }

    CGLRecordingCalls gl;
    COpenGLRenderStrategy strategy{gl};
    COpenGLRenderOptions renderOptions{kLayoutHeight};
    CDrawingOptions options{2, true};
};

// The signed area of the triangles' projection on the plate.
double TriangleArea(const std::vector<CGLRecordingCalls::RecordedVertex>& triangles)
{
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto& a = triangles[i].position;
        const auto& b = triangles[i + 1].position;
        const auto& c = triangles[i + 2].position;
        area += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
    }
    return area;
}
} // namespace

// A straight of two points per line: one top strip of two pairs facing up, one flank strip per
// side, an end face and its outline at each joint, one segment per rail; all flipped to y up.
TEST_F(OpenGLRenderersTest, StraightBuildsTopFlanksEndsAndRails)
{
    options.fillColor = RGBColor{0xFFFF, 0x8000, 0};
    auto straight = Straight(100.0);
    const Primitives all = Render(*straight);

    const auto strips = OfMode(all, Prim::TriangleStrip);
    ASSERT_EQ(strips.size(), 3u);
    const auto& top = *strips[0];
    ASSERT_EQ(top.vertices.size(), 4u);
    for (const auto& v : top.vertices) {
        EXPECT_DOUBLE_EQ(v.position[2], 3.3);
        EXPECT_EQ(v.normal, (std::array<double, 3>{0.0, 0.0, 1.0}));
        EXPECT_FLOAT_EQ(v.material[1], float(0x8000) / 65535.0F);
        // Flipped: the trackbed lies from y = 200 to 233 on the worksheet.
        EXPECT_GT(v.position[1], kLayoutHeight - 233.0);
        EXPECT_LT(v.position[1], kLayoutHeight - 200.0);
    }
    // The top is 24.75 wide: halfway between gauge and trackbed.
    EXPECT_NEAR(std::abs(top.vertices[0].position[1] - top.vertices[1].position[1]), 24.75, 1e-9);
    for (int side : {1, 2}) {
        ASSERT_EQ(strips[side]->vertices.size(), 4u);
        EXPECT_DOUBLE_EQ(strips[side]->vertices[0].position[2], 0.0);
        EXPECT_DOUBLE_EQ(strips[side]->vertices[3].position[2], 3.3);
        EXPECT_FLOAT_EQ(strips[side]->vertices[0].material[0], 0.75F);
    }
    EXPECT_EQ(OfMode(all, Prim::TriangleFan).size(), 2u);
    EXPECT_EQ(OfMode(all, Prim::LineLoop).size(), 2u);
    const auto rails = OfMode(all, Prim::QuadStrip);
    ASSERT_EQ(rails.size(), 2u);
    EXPECT_EQ(rails[0]->vertices.size(), 8u);
    // The matrix the renderer pushed is popped again.
    EXPECT_EQ(gl.Count(Kind::PushMatrix), gl.Count(Kind::PopMatrix));
}

// Inside the list contents the materials are given as the current colour under colour
// material: no material call is made, every vertex gets the material it had before (the
// trackbed's colour, its darker flanks, the black outlines, the rails' sides and tops), and
// colour material is off again at the end.
TEST_F(OpenGLRenderersTest, ListContentsGiveMaterialsAsColours)
{
    options.fillColor = RGBColor{0xFFFF, 0x8000, 0};
    auto straight = Straight(100.0);
    const Primitives asMaterials = Render(*straight);
    ASSERT_GT(gl.Count(Kind::Material), 0u);

    gl.Clear();
    strategy.BeginListContents();
    strategy.RenderComponent(straight.get(), {100.0, 200.0, 0.0}, 1.0, 0.0, CGradeVector::ZeroGrade, options);
    strategy.EndListContents();
    const Primitives asColours = gl.Primitives();
    EXPECT_EQ(gl.Count(Kind::Material), 0u);
    EXPECT_GT(gl.Count(Kind::VertexColor), 0u);
    ASSERT_EQ(gl.Count(Kind::Enable), 1u);
    ASSERT_EQ(gl.Count(Kind::Disable), 1u);
    EXPECT_EQ(gl.Calls().front().kind, Kind::Enable);
    EXPECT_EQ(gl.Calls().back().kind, Kind::Disable);

    ASSERT_EQ(asColours.size(), asMaterials.size());
    for (std::size_t p = 0; p < asColours.size(); ++p) {
        ASSERT_EQ(asColours[p].vertices.size(), asMaterials[p].vertices.size());
        for (std::size_t v = 0; v < asColours[p].vertices.size(); ++v) {
            EXPECT_EQ(asColours[p].vertices[v].material, asMaterials[p].vertices[v].material) << p << ", " << v;
        }
    }

    // Afterwards materials are materials again.
    Render(*straight);
    EXPECT_GT(gl.Count(Kind::Material), 0u);
    EXPECT_EQ(gl.Count(Kind::VertexColor), 0u);
}

// A long list is closed into pieces of a bounded number of vertices (colour material turned
// on again between two primitives), so that a large layout costs Mesa no more per vertex than
// a small one; a short one stays one piece.
TEST_F(OpenGLRenderersTest, ListContentsAreClosedIntoPiecesBetweenPrimitives)
{
    auto straight = Straight(100.0);
    for (const int straights : {10, 3000}) {
        gl.Clear();
        strategy.BeginListContents();
        for (int i = 0; i < straights; ++i) {
            strategy.RenderComponent(straight.get(), {100.0, 200.0 + i, 0.0}, 1.0, 0.0, CGradeVector::ZeroGrade,
                                     options);
        }
        strategy.EndListContents();
        // The vertices of each piece; the first call turns colour material on.
        const std::vector<CGLRecordingCalls::Call>& calls = gl.Calls();
        ASSERT_EQ(calls.front().kind, Kind::Enable);
        std::vector<std::size_t> pieces{0};
        bool inside = false;
        for (std::size_t i = 1; i < calls.size(); ++i) {
            if (calls[i].kind == Kind::Begin || calls[i].kind == Kind::End) {
                inside = calls[i].kind == Kind::Begin;
            } else if (calls[i].kind == Kind::Vertex) {
                ++pieces.back();
            } else if (calls[i].kind == Kind::Enable) {
                EXPECT_FALSE(inside);
                pieces.push_back(0);
            }
        }
        if (straights == 10) {
            EXPECT_EQ(pieces.size(), 1u);
            continue;
        }
        ASSERT_GE(pieces.size(), 3u) << "of " << straights << " straights";
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            EXPECT_GE(pieces[i], 10000u);
            EXPECT_LE(pieces[i], 100000u);
        }
    }
}

// The end face is the trackbed's trapezoid cross-section: W wide at track level, M wide at h.
TEST_F(OpenGLRenderersTest, EndFacesOnlyAtAllowedJoints)
{
    struct Case
    {
        bool joint0, joint1;
        std::size_t faces;
    };
    for (const Case c : {Case{true, true, 2}, Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 0}}) {
        auto straight = Straight(100.0);
        if (!c.joint0) {
            straight->DisableJoint(0);
        }
        if (!c.joint1) {
            straight->DisableJoint(1);
        }
        const Primitives all = Render(*straight);
        const auto fans = OfMode(all, Prim::TriangleFan);
        EXPECT_EQ(fans.size(), c.faces) << c.joint0 << c.joint1;
        EXPECT_EQ(OfMode(all, Prim::LineLoop).size(), c.faces);
        for (const auto* fan : fans) {
            ASSERT_EQ(fan->vertices.size(), 4u);
            const auto& v = fan->vertices;
            EXPECT_DOUBLE_EQ(v[0].position[2], 0.0);
            EXPECT_DOUBLE_EQ(v[1].position[2], 3.3);
            EXPECT_NEAR(std::abs(v[0].position[1] - v[3].position[1]), 33.0, 1e-9);
            EXPECT_NEAR(std::abs(v[1].position[1] - v[2].position[1]), 24.75, 1e-9);
        }
    }
}

TEST_F(OpenGLRenderersTest, TrackbedHeightFollowsTheGauge)
{
    struct Case
    {
        double gauge, height;
    };
    for (const Case c : {Case{6.5, 2.5}, Case{10.0, 2.5}, Case{16.5, 3.3}, Case{45.0, 9.0}}) {
        auto straight = Straight(50.0, 0.0, c.gauge);
        const Primitives all = Render(*straight);
        ASSERT_FALSE(all.empty());
        EXPECT_NEAR(all[0].vertices[0].position[2], c.height, 1e-12) << c.gauge;
    }
}

// A track without trackbed width has end faces without slopes, not corners divided by zero.
TEST_F(OpenGLRenderersTest, TrackWithoutTrackbedWidthStaysFinite)
{
    auto straight = std::make_unique<CStraightBIG>();
    straight->SpecifyStraightGeometry(0.0, 0.0, 100.0, 0.0, 16.5, 0.0, true, true);
    const Primitives all = Render(*straight);
    ASSERT_EQ(OfMode(all, Prim::TriangleFan).size(), 2u);
    for (const auto& p : all) {
        for (const auto& v : p.vertices) {
            for (double c : v.position) {
                ASSERT_TRUE(std::isfinite(c));
            }
        }
    }
}

TEST_F(OpenGLRenderersTest, MidRailFlagTwoAddsTheThirdRail)
{
    for (SInt32 flag : {0, 1, 2, 3}) {
        auto straight = Straight(100.0);
        straight->SetMidRailFlag(flag);
        EXPECT_EQ(OfMode(Render(*straight), Prim::QuadStrip).size(), flag == 2 ? 3u : 2u) << flag;
    }
}

// The renderer keeps its outlines from one component to the next: a three-rail straight
// drawn after a long graded three-rail curve gives exactly the primitives it gives drawn first.
TEST_F(OpenGLRenderersTest, AComponentDrawsTheSameAfterALongerOne)
{
    auto straight = Straight(100.0, 30.0);
    straight->SetMidRailFlag(2);
    const CGradeVector grade({0, 0, 0}, {100, 0, 0}, 3.0);
    const Primitives first = Render(*straight, {50.0, 60.0, 4.0}, 30.0, grade);
    auto curve = std::make_unique<CCurveBIG>();
    curve->SpecifyCurveGeometry(0.0, 0.0, 600.0, 90.0, 0.0, 16.5, 33.0, true, true);
    curve->SetMidRailFlag(2);
    ASSERT_GT(
        OfMode(Render(*curve, {10.0, 20.0, 0.0}, 0.0, CGradeVector({0, 0, 0}, {600, 600, 0}, 2.0)), Prim::QuadStrip)
            .size(),
        6u);
    const Primitives again = Render(*straight, {50.0, 60.0, 4.0}, 30.0, grade);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].mode, first[i].mode) << i;
        ASSERT_EQ(again[i].vertices.size(), first[i].vertices.size()) << i;
        for (std::size_t j = 0; j < first[i].vertices.size(); ++j) {
            EXPECT_EQ(again[i].vertices[j].position, first[i].vertices[j].position) << i << ' ' << j;
            EXPECT_EQ(again[i].vertices[j].normal, first[i].vertices[j].normal) << i << ' ' << j;
            EXPECT_EQ(again[i].vertices[j].material, first[i].vertices[j].material) << i << ' ' << j;
        }
    }
}

// A rail is 2r square (r = max(0.5, rail width)) across the track's direction, standing on
// the trackbed top, on a turned and graded track too.
TEST_F(OpenGLRenderersTest, RailsAreSquareAcrossTheTrack)
{
    auto straight = Straight(100.0, 30.0);
    straight->SetRailWidth(0.3);
    const double r = 0.5;
    const Primitives all = Render(*straight);
    const auto rails = OfMode(all, Prim::QuadStrip);
    ASSERT_EQ(rails.size(), 2u);
    const auto& v = rails[0]->vertices;
    // previous Q2, Q2, previous Q2 up, Q2 up, previous Q1 up, Q1 up, previous Q1, Q1.
    const auto along = std::array<double, 2>{v[1].position[0] - v[0].position[0], v[1].position[1] - v[0].position[1]};
    const auto across = std::array<double, 2>{v[6].position[0] - v[0].position[0], v[6].position[1] - v[0].position[1]};
    EXPECT_NEAR(std::hypot(along[0], along[1]), 100.0, 1e-9);
    EXPECT_NEAR(std::hypot(across[0], across[1]), 2.0 * r, 1e-9);
    EXPECT_NEAR(along[0] * across[0] + along[1] * across[1], 0.0, 1e-9);
    EXPECT_NEAR(v[0].position[2], 3.3, 1e-9);
    EXPECT_NEAR(v[2].position[2], 3.3 + 2.0 * r, 1e-9);
    EXPECT_FLOAT_EQ(v[4].material[0], CGenericOpenGLRenderer::kRailTop[0]);
    EXPECT_FLOAT_EQ(v[0].material[0], CGenericOpenGLRenderer::kRailSide[0]);
}

// Walls along every segment (and the closing one), a top only when closed and filled, the
// outline a loop or a strip.
TEST_F(OpenGLRenderersTest, PolygonWallsTopAndOutline)
{
    // An L: six corners, area 100 x 100 - 50 x 50.
    const std::vector<CPoint> l{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {50, 100, 0}, {50, 50, 0}, {0, 50, 0}};
    struct Case
    {
        bool closed, fill;
        std::size_t walls;
        Prim outline;
        double topArea;
    };
    for (const Case c : {Case{false, true, 5, Prim::LineStrip, 0.0}, Case{true, false, 6, Prim::LineLoop, 0.0},
                         Case{true, true, 6, Prim::LineLoop, 7500.0}}) {
        CPolyBIG poly;
        poly.SpecifyPolyGeometry(0.0, 0.0, l, 0.0, 1, kPolySubTypePolygon);
        poly.SetPolyCloseFlag(c.closed);
        options.fill = c.fill;
        const Primitives all = Render(poly);
        std::size_t walls = 0;
        Primitives top;
        for (const auto& p : all) {
            const bool flat = std::all_of(p.vertices.begin(), p.vertices.end(),
                                          [](const auto& v) { return std::abs(v.position[2] - kZ0) < 1e-12; });
            if (p.mode == Prim::LineLoop || p.mode == Prim::LineStrip) {
                EXPECT_EQ(p.mode, c.outline);
                EXPECT_EQ(p.vertices.size(), l.size());
                EXPECT_NEAR(p.vertices[0].position[2], kZ0 + 0.25, 1e-12);
            } else if (flat) {
                top.push_back(p);
            } else {
                ++walls;
            }
        }
        EXPECT_EQ(walls, c.walls) << c.closed << c.fill;
        EXPECT_NEAR(TriangleArea(CGLRecordingCalls::Triangles(top)), c.topArea, 1e-6) << c.closed << c.fill;
    }
}

// A self-crossing polygon needs points where its edges cross; beyond the pool's 2048 the top
// is given up, the pool is never overrun, walls and outline are still drawn.
TEST_F(OpenGLRenderersTest, TessellatorCrossingsUseThePoolUpToItsEnd)
{
    // Star polygons {n/m}: n (m - 1) crossings.
    struct Case
    {
        int n, m;
        bool error;
    };
    for (const Case c : {Case{5, 2, false}, Case{101, 50, true}}) {
        std::vector<CPoint> star;
        for (int i = 0; i < c.n; ++i) {
            const double a = 2.0 * std::numbers::pi * ((i * c.m) % c.n) / c.n;
            star.emplace_back(500.0 + 400.0 * std::cos(a), 500.0 + 400.0 * std::sin(a), 0.0);
        }
        COpenGLPolyRenderer renderer(gl);
        CPolyBIG poly;
        poly.SpecifyPolyGeometry(0.0, 0.0, star, 0.0, 1, kPolySubTypePolygon);
        poly.SetPolyCloseFlag(true);
        gl.Clear();
        renderer.Render(poly, CPoint(0, 0, 0), 1.0, 0.0, CGradeVector::ZeroGrade, options);
        EXPECT_EQ(renderer.HadTessellationError(), c.error) << c.n;
        EXPECT_LE(renderer.GetCombinedCount(), COpenGLPolyRenderer::kCombinePoolSize);
        const Primitives all = gl.Primitives();
        EXPECT_EQ(OfMode(all, Prim::LineLoop).size(), 1u);
        EXPECT_EQ(gl.Count(Kind::Begin), gl.Count(Kind::End));
        const std::size_t walls = std::count_if(all.begin(), all.end(), [](const auto& p) {
            return p.mode == Prim::TriangleStrip && p.vertices.size() == 4 &&
                   p.vertices[0].position[2] != p.vertices[2].position[2];
        });
        EXPECT_EQ(walls, static_cast<std::size_t>(c.n));
        if (!c.error) {
            EXPECT_GT(renderer.GetCombinedCount(), 0u);
            EXPECT_GT(CGLRecordingCalls::Triangles(all).size(), 3u * walls * 2u);
        }
    }
}

namespace
{
// How often the closed path winds around the point (x right, y down as the layout's).
int WindingNumber(const std::vector<CPoint>& path, double x, double y)
{
    int winding = 0;
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const CPoint& a = path[j];
        const CPoint& b = path[i];
        const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        if (a.y <= y && b.y > y && side > 0) {
            ++winding;
        } else if (a.y > y && b.y <= y && side < 0) {
            --winding;
        }
    }
    return winding;
}

// How many of the triangles hold the point.
int TrianglesHolding(const std::vector<CGLRecordingCalls::RecordedVertex>& triangles, double x, double y)
{
    int count = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto& a = triangles[i].position;
        const auto& b = triangles[i + 1].position;
        const auto& c = triangles[i + 2].position;
        const double d1 = (b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1]);
        const double d2 = (c[0] - b[0]) * (y - b[1]) - (x - b[0]) * (c[1] - b[1]);
        const double d3 = (a[0] - c[0]) * (y - c[1]) - (x - c[0]) * (a[1] - c[1]);
        if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) {
            ++count;
        }
    }
    return count;
}
} // namespace

// A top of many points is tessellated in pieces: together they cover exactly what the whole
// outline fills (winding number above zero, whichever way it runs), and nothing twice.
TEST_F(OpenGLRenderersTest, LargeTopsAreTessellatedInPiecesThatFillTheOutline)
{
    constexpr double kPi = std::numbers::pi;
    struct Case
    {
        const char* name;
        std::vector<CPoint> points;
        bool simple;
    };
    std::vector<Case> cases;
    // A gear of 10,000 teeth 40 mm deep, the hardest kind for the tessellator's sweep.
    std::vector<CPoint> gear;
    for (int i = 0; i < 20000; ++i) {
        const double a = 2.0 * kPi * i / 20000.0;
        const double r = i % 2 == 0 ? 300.0 : 340.0;
        gear.emplace_back(400.0 + r * std::cos(a), 400.0 + r * std::sin(a), 0.0);
    }
    cases.push_back({"gear", gear, true});
    cases.push_back({"gear, clockwise", std::vector<CPoint>(gear.rbegin(), gear.rend()), true});
    // A wavy outline that goes round twice: a ring wound twice, crossing itself twice.
    std::vector<CPoint> twice;
    for (int i = 0; i < 6000; ++i) {
        const double a = 4.0 * kPi * i / 6000.0;
        const double r = 250.0 + 60.0 * std::sin(a / 2.0) + 3.0 * std::sin(a * 300.0);
        twice.emplace_back(400.0 + r * std::cos(a), 400.0 + r * std::sin(a), 0.0);
    }
    cases.push_back({"wound twice", twice, false});
    // A comb of 1,000 teeth, each 1 mm wide and 300 mm long, with a gap of 1 mm.
    std::vector<CPoint> comb{{0.0, 0.0, 0.0}};
    for (int t = 0; t < 1000; ++t) {
        const double x = 50.0 + 0.75 * t;
        comb.emplace_back(x, 0.0, 0.0);
        comb.emplace_back(x, 300.0, 0.0);
        comb.emplace_back(x + 0.25, 300.0, 0.0);
        comb.emplace_back(x + 0.25, 0.0, 0.0);
    }
    comb.emplace_back(900.0, 0.0, 0.0);
    comb.emplace_back(900.0, -50.0, 0.0);
    comb.emplace_back(0.0, -50.0, 0.0);
    cases.push_back({"comb", comb, true});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPolyBIG poly;
        poly.SpecifyPolyGeometry(0.0, 0.0, c.points, 0.0, 1, kPolySubTypePolygon);
        poly.SetPolyCloseFlag(true);
        std::vector<CPoint> outline;
        poly.CalculateRotatedPointPositions(outline, 1.0, 0.0);
        COpenGLPolyRenderer renderer(gl);
        gl.Clear();
        renderer.Render(poly, CPoint(0, 0, 0), 1.0, 0.0, CGradeVector::ZeroGrade, options);
        EXPECT_FALSE(renderer.HadTessellationError());
        EXPECT_GT(renderer.GetPieceCount(), outline.size() / COpenGLPolyRenderer::kPiecePoints / 2);
        Primitives top;
        for (const auto& p : gl.Primitives()) {
            const bool flat = std::all_of(p.vertices.begin(), p.vertices.end(),
                                          [](const auto& v) { return std::abs(v.position[2] - kZ0) < 1e-12; });
            if (flat && p.mode != Prim::LineLoop) {
                top.push_back(p);
            }
        }
        const auto triangles = CGLRecordingCalls::Triangles(top);
        // Points spread over the outline's box, off any grid the outline lies on: each inside
        // the outline is in exactly one triangle, each outside in none.
        DRect box;
        poly.CalcBoundingBox(box, 1.0, 0.0);
        int mismatches = 0;
        for (int row = 0; row < 20; ++row) {
            for (int column = 0; column < 20; ++column) {
                const double x = box.left + (column + 0.4142) * (box.right - box.left) / 20.0;
                const double y = box.top + (row + 0.7321) * (box.bottom - box.top) / 20.0;
                const int expected = WindingNumber(outline, x, y) != 0 ? 1 : 0;
                if (TrianglesHolding(triangles, x, kLayoutHeight - y) != expected) {
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        if (c.simple) {
            double twiceArea = 0.0;
            for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
                twiceArea += (outline[j].x - outline[i].x) * (outline[j].y + outline[i].y);
            }
            EXPECT_NEAR(TriangleArea(triangles), std::abs(twiceArea) / 2.0, 1e-6 * std::abs(twiceArea));
        }
    }
}

// A circle: a disk at z0 when filled, always a black ring from z0 + 0.25 widening upwards.
TEST_F(OpenGLRenderersTest, CircleDiskAndRing)
{
    for (bool fill : {false, true}) {
        COvalBIG oval;
        oval.SpecifyOvalGeometry(10.0, 20.0, 30.0, 1);
        options.fill = fill;
        options.fillColor = RGBColor{0, 0xFFFF, 0};
        const Primitives all = Render(oval, CPoint(100.0, 200.0, 4.0));
        const auto fans = OfMode(all, Prim::TriangleFan);
        ASSERT_EQ(fans.size(), fill ? 1u : 0u);
        const double cx = 100.0 + oval.GetItemXOffset() + 30.0;
        const double cy = kLayoutHeight - (200.0 + oval.GetItemYOffset() + 30.0);
        if (fill) {
            const auto& disk = fans[0]->vertices;
            ASSERT_EQ(disk.size(), 34u);
            EXPECT_NEAR(disk[0].position[0], cx, 1e-9);
            EXPECT_NEAR(disk[0].position[1], cy, 1e-9);
            for (const auto& v : disk) {
                EXPECT_NEAR(v.position[2], 4.0 + kZ0, 1e-12);
                EXPECT_FLOAT_EQ(v.material[1], 1.0F);
            }
            EXPECT_NEAR(std::hypot(disk[5].position[0] - cx, disk[5].position[1] - cy), 30.0, 1e-9);
        }
        const auto rings = OfMode(all, Prim::QuadStrip);
        ASSERT_EQ(rings.size(), 1u);
        const auto& ring = rings[0]->vertices;
        ASSERT_EQ(ring.size(), 66u);
        EXPECT_NEAR(std::hypot(ring[0].position[0] - cx, ring[0].position[1] - cy), 29.5, 1e-9);
        EXPECT_NEAR(std::hypot(ring[1].position[0] - cx, ring[1].position[1] - cy), 30.0, 1e-9);
        EXPECT_NEAR(ring[0].position[2], 4.0 + kZ0 + 0.25, 1e-12);
        EXPECT_NEAR(ring[1].position[2], 4.0 + kZ0 + 1.25, 1e-12);
        EXPECT_EQ(ring[0].material, CGenericOpenGLRenderer::kBlack);
        // The ring faces outwards.
        EXPECT_GT((ring[0].position[0] - cx) * ring[0].normal[0] + (ring[0].position[1] - cy) * ring[0].normal[1], 0.0);
    }
}

namespace
{
class CTypedComponent : public CBasicItemGeometry
{
public:
    explicit CTypedComponent(SInt32 type) : mType(type) {}
    std::string ToString(SInt32) const override { return "?"; }
    void CalcBoundingBox(DRect& box, double, double) override { box = {}; }
    void DefineJoints(const CPoint&, double, const CGradeVector&, int) override {}
    SInt32 GetType() const override { return mType; }

private:
    SInt32 mType;
};
} // namespace

TEST_F(OpenGLRenderersTest, UnknownComponentTypesAlertAndDrawNothing)
{
    for (SInt32 type : {0, 7}) {
        CServiceRecorder::Instance().Clear();
        CTypedComponent component(type);
        EXPECT_TRUE(Render(component).empty());
        EXPECT_TRUE(gl.Calls().empty());
        const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(alerts.size(), 1u) << type;
        EXPECT_EQ(alerts[0].text, "Cannot render element:\rUnknown type.");
    }
}
