#include "Source/Elements/Rendering/Terrain/CTrackContourScanner.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/Elements/Rendering/Terrain/CBoxedContour.h"
#include "Source/Elements/Rendering/Terrain/CCIGContourGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "TerrainFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

TEST(CTrackContourScannerTest, ALevelStraightGivesAFourCornerCorridorTwoAndAHalfTrackbedsWide)
{
    TerrainLayout layout;
    const CDDItem* track = layout.AddStraight(100.0, 200.0, 12.0, 300.0);
    std::vector<tContourType> contours;
    CCIGContourGenerator(*track->GetElement(), 30.0 * 2.5).GetContours(contours);
    ASSERT_EQ(contours.size(), 1u);
    ASSERT_EQ(contours[0].size(), 4u);
    const CBoxedContour boxed(contours[0]);
    EXPECT_NEAR(boxed.GetBox().GetHeight(), 75.0, 1e-9);
    EXPECT_NEAR(boxed.GetBox().GetWidth(), 300.0, 1e-9);
    CPoint start;
    CPoint end;
    TerrainLayout::CentreLine(*track, start, end);
    EXPECT_NEAR(boxed.GetBox().GetLeft(), start.x, 1e-9);
    EXPECT_NEAR(boxed.GetBox().GetTop(), start.y - 37.5, 1e-9);
    for (const CPoint& corner : contours[0]) {
        EXPECT_EQ(corner.z, 12.0);
    }
}

TEST(CTrackContourScannerTest, PointsOnEdgesFollowTheEvenOddRule)
{
    const CBoxedContour square({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    const struct
    {
        double x, y;
        bool inside;
    } cases[] = {
        {5, 5, true},
        // On a vertical edge: counted when left of or on the edge within its y span, so the
        // right edge is inside and the left one (both edges counted) is not.
        {10, 5, true},
        {0, 5, false},
        // The y span is open at its top end.
        {10, 10, true},
        {10, 0, false},
        {10.001, 5, false},
        {-0.001, 5, false},
        {5, 10.5, false},
    };
    std::vector<double> crossings;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(square.ContainsPoint(c.x, c.y), c.inside);
        // A whole row at once: inside when an odd number of crossings lie at or right of x.
        square.CrossingsAt(c.y, crossings);
        const auto right = std::count_if(crossings.begin(), crossings.end(), [&](double t) { return t >= c.x; });
        EXPECT_EQ(right % 2 == 1, c.inside);
    }
    EXPECT_FALSE(CBoxedContour({{0, 0, 0}, {10, 0, 0}}).ContainsPoint(5, 0));
}

TEST(CTrackContourScannerTest, OverlappingCorridorsGiveTheLowerHeight)
{
    TerrainLayout layout;
    layout.AddStraight(100.0, 300.0, 30.0, 600.0);
    layout.AddStraight(100.0, 300.0, 10.0, 600.0);
    layout.AddStraight(350.0, 100.0, 50.0, 400.0, 90.0);
    const CTrackContourScanner scanner(1000.0, 600.0, layout.Elements(), 10.0);
    CPoint start;
    CPoint end;
    TerrainLayout::CentreLine(*layout.Elements()[0], start, end);
    double z = 0.0;
    ASSERT_TRUE(scanner.FindHeightAt(200.0, start.y, z));
    EXPECT_EQ(z, 10.0);
    // Where the crossing track passes over both.
    CPoint cross;
    TerrainLayout::CentreLine(*layout.Elements()[2], cross, end);
    ASSERT_TRUE(scanner.FindHeightAt(cross.x, start.y, z));
    EXPECT_EQ(z, 10.0);
    ASSERT_TRUE(scanner.FindHeightAt(cross.x, start.y - 100.0, z));
    EXPECT_EQ(z, 50.0);
    EXPECT_FALSE(scanner.FindHeightAt(900.0, 50.0, z));
}

TEST(CTrackContourScannerTest, TracksOnTheRightAndBottomEdgesArePinned)
{
    // 610 mm does not divide into the cell the width decides: the last row lies on the edge
    // at 610, not at a multiple of the step.
    for (double height : {600.0, 610.0}) {
        SCOPED_TRACE(height);
        TerrainLayout layout;
        const CDDItem* right = layout.AddStraight(0.0, 0.0, 20.0, height, 90.0);
        const CDDItem* bottom = layout.AddStraight(0.0, 0.0, 30.0, 1000.0);
        // Move each so that its centre line lies on the edge.
        CPoint start;
        CPoint end;
        TerrainLayout::CentreLine(*right, start, end);
        right->GetElement()->SetPosition(CPoint(1000.0 - start.x, -std::min(start.y, end.y), 20.0));
        TerrainLayout::CentreLine(*bottom, start, end);
        bottom->GetElement()->SetPosition(CPoint(0.0, height - start.y, 30.0));

        CTrackContourScanner scanner(1000.0, height, layout.Elements(), 1000.0 / 60.0);
        const std::unique_ptr<CTerrainGrid> grid = scanner.TakeGrid();
        const SInt32 nx = grid->GetNX();
        const SInt32 ny = grid->GetNY();
        // The ends of each corridor lie on the other edges, which the rule of edges leaves
        // out; near the corner the lower track wins.
        for (SInt32 j = 1; j < ny - 3; ++j) {
            ASSERT_TRUE(grid->IsFixed(nx, j)) << "row " << j;
            ASSERT_EQ(grid->GetZ(nx, j), 20.0) << "row " << j;
        }
        for (SInt32 i = 1; i < nx - 3; ++i) {
            ASSERT_TRUE(grid->IsFixed(i, ny)) << "column " << i;
            ASSERT_EQ(grid->GetZ(i, ny), 30.0) << "column " << i;
        }
        EXPECT_FALSE(grid->IsFixed(nx / 2, ny / 2));
    }
}

TEST(CTrackContourScannerTest, AGradedStraightsCorridorLiesUnderTheStraight)
{
    TerrainLayout layout;
    const CDDItem* graded = layout.AddStraight(400.0, 250.0, 10.0, 300.0, 0.0, 30.0);
    CPoint start;
    CPoint end;
    TerrainLayout::CentreLine(*graded, start, end);
    CTrackContourScanner scanner(1000.0, 600.0, layout.Elements(), 10.0);
    double z = 0.0;
    // Along the straight the height rises from 10 at its start to 40 at its end.
    ASSERT_TRUE(scanner.FindHeightAt(start.x + 5.0, start.y, z));
    EXPECT_NEAR(z, 10.0, 2.0);
    ASSERT_TRUE(scanner.FindHeightAt((start.x + end.x) / 2.0, start.y, z));
    EXPECT_NEAR(z, 25.0, 2.0);
    ASSERT_TRUE(scanner.FindHeightAt(end.x - 5.0, start.y, z));
    EXPECT_NEAR(z, 40.0, 2.0);
    // Nothing where the straight would lie if its position were counted twice.
    EXPECT_FALSE(scanner.FindHeightAt(start.x + 400.0 + 150.0, start.y + 250.0, z));
    EXPECT_FALSE(scanner.FindHeightAt(start.x - 20.0, start.y, z));
}

TEST(CTrackContourScannerTest, ElementsWithoutTrackGiveNoContours)
{
    TerrainLayout layout;
    std::vector<std::unique_ptr<CDDItem>> others;
    auto text = std::make_unique<CCompositeItemGeometry>();
    std::unique_ptr<CBasicItemGeometry> component = std::make_unique<CTextBIG>();
    text->AppendBIG(component);
    others.push_back(std::make_unique<CDDItem>(std::move(text)));
    others.push_back(std::make_unique<CDDItem>(std::make_unique<CCompositeItemGeometry>()));
    std::vector<CDDItem*> elements = {others[0].get(), others[1].get()};
    CTrackContourScanner scanner(1000.0, 600.0, elements, 16.5);
    EXPECT_EQ(scanner.GetContourCount(), 0u);
    EXPECT_EQ(scanner.GetInsideCount(), 0);
    CTrackContourScanner none(1000.0, 600.0, layout.Elements(), 16.5);
    EXPECT_EQ(none.GetInsideCount(), 0);
}

namespace
{

// The bits of every height and every fixed flag.
void ExpectSameGrid(const CTerrainGrid& a, const CTerrainGrid& b)
{
    ASSERT_EQ(a.GetNX(), b.GetNX());
    ASSERT_EQ(a.GetNY(), b.GetNY());
    for (SInt32 j = 0; j <= a.GetNY(); ++j) {
        for (SInt32 i = 0; i <= a.GetNX(); ++i) {
            ASSERT_EQ(a.IsFixed(i, j), b.IsFixed(i, j)) << i << ", " << j;
            const double za = a.GetZ(i, j);
            const double zb = b.GetZ(i, j);
            ASSERT_EQ(std::memcmp(&za, &zb, sizeof za), 0) << i << ", " << j << ": " << za << " " << zb;
        }
    }
}

// The grid a look-up of every point gives.
CTerrainGrid LookedUp(const CTrackContourScanner& scanner, double width, double height, double step)
{
    CTerrainGrid grid(width, height, step);
    for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
        for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
            const CPoint p = grid.GetPoint(i, j);
            double z = 0.0;
            if (scanner.FindHeightAt(p.x, p.y, z)) {
                grid.SetZ(i, j, z);
                grid.SetFixed(i, j, true);
            }
        }
    }
    return grid;
}

} // namespace

TEST(CTrackContourScannerTest, TheScanGivesEveryPointTheHeightALookUpThereGives)
{
    // Corridors of every shape at many angles, overlapping, level, raised and graded, over a
    // step that does not divide the sheet, and on the edges.
    TerrainLayout layout;
    layout.AddMixedRows(60);
    layout.AddStraight(0.0, 0.0, 20.0, 2200.0);
    for (double step : {16.5, 9.0}) {
        SCOPED_TRACE(step);
        CTrackContourScanner scanner(2000.0, 870.0, layout.Elements(), step);
        const std::unique_ptr<CTerrainGrid> scanned = scanner.TakeGrid();
        EXPECT_GT(scanner.GetInsideCount(), scanned->GetNX() * scanned->GetNY() / 4);
        ExpectSameGrid(*scanned, LookedUp(scanner, 2000.0, 870.0, step));
    }
}

TEST(CTrackContourScannerTest, TwoCurvesAtDifferentHeightsScanAsEachAloneWithTheLowerHeightWhereTheyOverlap)
{
    auto curve = ElementBuilders::Library("R2");
    ElementBuilders::Append(*curve, ElementBuilders::Curve(0.0, 0.0, 437.5, 30.0));
    curve->AlignComponentsLeftTop(nullptr);
    const struct
    {
        double dx, dy, angle;
    } offsets[] = {{0, 0, 0}, {0, 5, 0}, {0, 25, 0}, {0, 50, 0}, {30, -10, 15}, {-40, 60, 200}, {100, 0, 90}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(testing::Message() << o.dx << ", " << o.dy << ", " << o.angle);
        TerrainLayout both;
        TerrainLayout upper;
        TerrainLayout lower;
        for (TerrainLayout* layout : {&both, &upper}) {
            layout->AddPiece(*curve, 300.0, 300.0, 80.0);
        }
        for (TerrainLayout* layout : {&both, &lower}) {
            layout->AddPiece(*curve, 300.0 + o.dx, 300.0 + o.dy, 40.0, o.angle);
        }
        const double step = 1200.0 / 72.0;
        const std::unique_ptr<CTerrainGrid> g = CTrackContourScanner(1200.0, 800.0, both.Elements(), step).TakeGrid();
        const std::unique_ptr<CTerrainGrid> u = CTrackContourScanner(1200.0, 800.0, upper.Elements(), step).TakeGrid();
        const std::unique_ptr<CTerrainGrid> l = CTrackContourScanner(1200.0, 800.0, lower.Elements(), step).TakeGrid();
        for (SInt32 j = 0; j <= g->GetNY(); ++j) {
            for (SInt32 i = 0; i <= g->GetNX(); ++i) {
                ASSERT_EQ(g->IsFixed(i, j), u->IsFixed(i, j) || l->IsFixed(i, j)) << i << ", " << j;
                const double expected = l->IsFixed(i, j) ? 40.0 : u->IsFixed(i, j) ? 80.0 : 0.0;
                ASSERT_EQ(g->GetZ(i, j), expected) << i << ", " << j;
            }
        }
    }
}
