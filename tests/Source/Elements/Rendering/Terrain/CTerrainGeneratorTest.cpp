#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"

#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "TerrainFixture.h"
#include "foundation/CPosixRandom/CPosixRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

SInt32 RoundIndex(double v)
{
    return static_cast<SInt32>(std::lround(v));
}

bool SameGrid(const CTerrainGrid& a, const CTerrainGrid& b)
{
    if (a.GetNX() != b.GetNX() || a.GetNY() != b.GetNY()) {
        return false;
    }
    for (std::size_t n = 0; n < a.GetPoints().size(); ++n) {
        const CPoint& p = a.GetPoints()[n];
        const CPoint& q = b.GetPoints()[n];
        if (p.x != q.x || p.y != q.y || p.z != q.z) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(CTerrainGeneratorTest, CellsFitTheLayout)
{
    const struct
    {
        double width, height, cell;
        double step;
        int nx, ny;
    } cases[] = {
        {1000.0, 600.0, 16.5, 1000.0 / 60.0, 60, 36},
        // The side fitting fewer cells decides; the other rounds to the nearest count.
        {1000.0, 610.0, 16.5, 1000.0 / 60.0, 60, 37},
        // Shorter than one cell both ways: one cell of the longer side.
        {5.0, 5.0, 32.0, 5.0, 1, 1},
        {20.0, 8.0, 32.0, 20.0, 1, 0},
        // Shorter than one cell one way: the other side decides.
        {1000.0, 10.0, 32.0, 1000.0 / 31.0, 31, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.cell);
        const CTerrainGenerator terrain(c.width, c.height, std::vector<CDDItem*>(), c.cell, 2, 0);
        ASSERT_TRUE(terrain.HasGrid());
        const CTerrainGrid& grid = *terrain.GetGrid();
        EXPECT_NEAR(terrain.GetStep(), c.step, 1e-9);
        EXPECT_EQ(grid.GetNX(), c.nx);
        EXPECT_EQ(grid.GetNY(), c.ny);
        // The far edges lie on the layout's edges exactly, and every height is a number.
        EXPECT_EQ(grid.GetPoint(grid.GetNX(), grid.GetNY()).x, c.width);
        EXPECT_EQ(grid.GetPoint(grid.GetNX(), grid.GetNY()).y, c.height);
        for (const CPoint& p : grid.GetPoints()) {
            ASSERT_TRUE(std::isfinite(p.z));
        }
    }
}

TEST(CTerrainGeneratorTest, ALayoutWithoutAreaOrCellHasNoTerrain)
{
    const double nan = std::nan("");
    const double inf = INFINITY;
    const struct
    {
        double width, height, cell;
    } cases[] = {{0.0, 0.0, 16.5},   {0.0, 600.0, 16.5}, {1000.0, -1.0, 16.5}, {1000.0, 600.0, 0.0},
                 {nan, 600.0, 16.5}, {inf, 600.0, 16.5}, {1000.0, 600.0, nan}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.cell);
        const CTerrainGenerator terrain(c.width, c.height, std::vector<CDDItem*>(), c.cell, 2, 0);
        EXPECT_FALSE(terrain.HasGrid());
        EXPECT_EQ(terrain.GetStep(), 0.0);
    }
}

TEST(CTerrainGeneratorTest, AHugeLayoutGetsACoarserCellNotAnUnboundedGrid)
{
    const struct
    {
        double width, height;
    } cases[] = {{2.0e9, 1.0e9}, {2.0e9, 10.0}, {30000.0, 20000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const double step = CTerrainGenerator::StepFor(c.width, c.height, 6.5);
        const double points = (std::round(c.width / step) + 1.0) * (std::round(c.height / step) + 1.0);
        EXPECT_LE(points, CTerrainGenerator::kMaxGridPoints);
        // Not coarser than it needs to be.
        EXPECT_GT(points, CTerrainGenerator::kMaxGridPoints / 4.0);
    }
    // Layouts of a normal size keep their cell.
    EXPECT_NEAR(CTerrainGenerator::StepFor(10000.0, 5000.0, 6.5), 10000.0 / 1538.0, 1e-9);
}

TEST(CTerrainGeneratorTest, OptionsGiveTheirFactorsAndOthersFallBack)
{
    const double slope[] = {5.0, 3.75, 2.25, 1.75, 1.125};
    const double roughness[] = {1.0, 2.0, 4.0, 10.0};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(CTerrainGenerator::SlopeFactorForOption(n), slope[n]);
    }
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(CTerrainGenerator::RoughnessForOption(n), roughness[n]);
    }
    for (int other : {-1, 5, 7, 1000}) {
        EXPECT_EQ(CTerrainGenerator::SlopeFactorForOption(other), 2.25);
    }
    for (int other : {-1, 4, 5, 1000}) {
        EXPECT_EQ(CTerrainGenerator::RoughnessForOption(other), 2.0);
    }

    // Whole terrains: option 1 = 7 as 2, option 2 = 5 as 1.
    TerrainLayout layout;
    layout.AddStraight(200.0, 300.0, 40.0, 400.0);
    const CTerrainGenerator fallback(1000.0, 600.0, layout.Elements(), 16.5, 7, 5);
    const CTerrainGenerator named(1000.0, 600.0, layout.Elements(), 16.5, 2, 1);
    EXPECT_TRUE(SameGrid(*fallback.GetGrid(), *named.GetGrid()));
}

TEST(CTerrainGeneratorTest, TwoRunsGiveTheSameTerrain)
{
    TerrainLayout layout;
    layout.AddStraight(100.0, 100.0, 30.0, 300.0, 0.0, 20.0);
    layout.AddStraight(500.0, 200.0, 0.0, 300.0, 45.0);
    const CTerrainGenerator first(1000.0, 600.0, layout.Elements(), 16.5, 2, 3);
    const CTerrainGenerator second(1000.0, 600.0, layout.Elements(), 16.5, 2, 3);
    EXPECT_TRUE(SameGrid(*first.GetGrid(), *second.GetGrid()));
    EXPECT_EQ(first.GetMaximumHeight(), 50.0);
}

TEST(CTerrainGeneratorTest, NoiseOnALayoutWithoutTracksStaysWithinItsBounds)
{
    // Three repetitions lift a point by at most 0.98 × B × step each and never below 0.
    for (int option = 0; option < 4; ++option) {
        const double b = CTerrainGenerator::RoughnessForOption(option);
        CTerrainGrid grid(1000.0, 600.0, 1000.0 / 60.0);
        CTerrainGenerator::AddNoise(grid, b, 3);
        double highest = 0.0;
        for (const CPoint& p : grid.GetPoints()) {
            ASSERT_GE(p.z, 0.0);
            highest = std::max(highest, p.z);
        }
        EXPECT_LE(highest, 2.94 * b * grid.GetStep() + 1e-9);
        EXPECT_GT(highest, 0.0);

        // The whole generator: no point fixed, heights within the same bounds after smoothing.
        const CTerrainGenerator terrain(1000.0, 600.0, std::vector<CDDItem*>(), 16.5, 2, option);
        for (SInt32 i = 0; i <= terrain.GetGrid()->GetNX(); ++i) {
            for (SInt32 j = 0; j <= terrain.GetGrid()->GetNY(); ++j) {
                ASSERT_FALSE(terrain.GetGrid()->IsFixed(i, j));
                const double z = terrain.GetGrid()->GetZ(i, j);
                ASSERT_GE(z, 0.0);
                ASSERT_LE(z, 2.94 * b * terrain.GetStep() + 1e-9);
            }
        }
    }
}

TEST(CTerrainGeneratorTest, SmoothingKeepsFixedPointsAndRemovesSpikes)
{
    CTerrainGrid grid(100.0, 100.0, 10.0);
    grid.SetZ(5, 5, 100.0);
    grid.SetFixed(5, 5, true);
    grid.SetZ(2, 2, 50.0);
    CTerrainGenerator::Relax(grid, 3);
    EXPECT_EQ(grid.GetZ(5, 5), 100.0);
    EXPECT_LT(grid.GetZ(2, 2), 50.0);
    EXPECT_GT(grid.GetZ(4, 4), 0.0);

    // A lone peak drops to the mean of its neighbours, fixed or not.
    CTerrainGrid spikes(100.0, 100.0, 10.0);
    spikes.SetZ(5, 5, 80.0);
    spikes.SetFixed(5, 5, true);
    spikes.SetZ(6, 5, 8.0);
    CTerrainGenerator::RemoveSpikes(spikes);
    EXPECT_EQ(spikes.GetZ(5, 5), 1.0);

    // A slope has no spikes.
    CTerrainGrid ramp(100.0, 100.0, 10.0);
    for (SInt32 i = 0; i <= ramp.GetNX(); ++i) {
        for (SInt32 j = 0; j <= ramp.GetNY(); ++j) {
            ramp.SetZ(i, j, 10.0 * i);
        }
    }
    CTerrainGenerator::RemoveSpikes(ramp);
    for (SInt32 i = 0; i <= ramp.GetNX(); ++i) {
        EXPECT_EQ(ramp.GetZ(i, 7), 10.0 * i);
    }
}

TEST(CTerrainGeneratorTest, TheCellComesFromTheSmallestScale)
{
    TerrainLayout empty;
    TerrainLayout h0;
    h0.AddStraight(0.0, 0.0, 0.0, 100.0);
    TerrainLayout mixed;
    mixed.AddStraight(0.0, 0.0, 0.0, 100.0, 0.0, 0.0, 30.0, 16);
    mixed.AddStraight(0.0, 100.0, 0.0, 100.0, 0.0, 0.0, 30.0, 12);
    const struct
    {
        const char* what;
        const TerrainLayout& layout;
        bool fine;
        double cell;
    } cases[] = {
        // An empty layout takes scale 0's gauge, not the smallest-scale query's answer (00).
        {"empty", empty, false, 32.0}, {"empty, fine", empty, true, 16.0}, {"H0", h0, false, 16.5},
        {"H0, fine", h0, true, 8.25},  {"H0 and N", mixed, false, 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(CTerrainGenerator::CellSizeFor(c.layout.Elements(), c.fine), c.cell);
    }
}

TEST(CTerrainGeneratorTest, TerrainRisesBesideARaisedTrackAndNowhereElse)
{
    // The same layout with its track raised and on the ground: the same noise, so the
    // difference is the track's alone.
    TerrainLayout raised;
    const CDDItem* track = raised.AddStraight(1200.0, 600.0, 60.0, 400.0);
    TerrainLayout level;
    level.AddStraight(1200.0, 600.0, 0.0, 400.0);
    CPoint start;
    CPoint end;
    TerrainLayout::CentreLine(*track, start, end);
    const CTerrainGenerator high(2000.0, 1000.0, raised.Elements(), 16.5, 2, 0);
    const CTerrainGenerator low(2000.0, 1000.0, level.Elements(), 16.5, 2, 0);
    const CTerrainGrid& grid = *high.GetGrid();
    const double x = (start.x + end.x) / 2.0;
    // Under the track: the track's height, pinned.
    EXPECT_EQ(grid.GetPointAt(x, start.y).z, 60.0);
    EXPECT_TRUE(grid.IsFixed(RoundIndex(x / grid.GetStep()), RoundIndex(start.y / grid.GetStep())));
    // Beside it: raised; far away (up and left, where the smoothing does not carry): the same.
    EXPECT_GT(grid.GetPointAt(x, start.y + 100.0).z - low.GetGrid()->GetPointAt(x, start.y + 100.0).z, 30.0);
    EXPECT_EQ(grid.GetPointAt(20.0, 20.0).z, low.GetGrid()->GetPointAt(20.0, 20.0).z);
}

TEST(CTerrainGeneratorTest, SmoothingGivesTheHeightsOfThePointByPointOrder)
{
    // Column after column, each point from the 25 (spikes: 8) around it as they stand at its
    // turn, clamped at the border: what the smoothing must give bit for bit, however it goes
    // about it. Grids narrower and wider than the columns it takes side by side.
    auto relaxed = [](CTerrainGrid grid, int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
                for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
                    if (grid.IsFixed(i, j)) {
                        continue;
                    }
                    double sum = 0.0;
                    for (SInt32 b = j - 2; b <= j + 2; ++b) {
                        for (SInt32 a = i - 2; a <= i + 2; ++a) {
                            sum += grid.GetZClamped(a, b);
                        }
                    }
                    grid.SetZ(i, j, sum / 25.0);
                }
            }
        }
        return grid;
    };
    auto despiked = [](CTerrainGrid grid) {
        for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
            for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
                double sum = 0.0;
                for (SInt32 b = j - 1; b <= j + 1; ++b) {
                    for (SInt32 a = i - 1; a <= i + 1; ++a) {
                        sum += a != i || b != j ? grid.GetZClamped(a, b) : 0.0;
                    }
                }
                if (2.0 * (sum / 8.0) < grid.GetZ(i, j)) {
                    grid.SetZ(i, j, sum / 8.0);
                }
            }
        }
        return grid;
    };
    for (const auto& [width, height] :
         {std::pair{0.0, 10.0}, {30.0, 20.0}, {60.0, 60.0}, {70.0, 130.0}, {130.0, 70.0}, {1000.0, 610.0}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        CTerrainGrid grid(std::max(width, 1.0), height, 10.0);
        CPosixRandom random(11);
        for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
            for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
                grid.SetZ(i, j, double(random.Next() % 10000) / 37.0);
                grid.SetFixed(i, j, random.Next() % 3 == 0);
            }
        }
        const CTerrainGrid expected = despiked(relaxed(grid, 3));
        CTerrainGenerator::Relax(grid, 3);
        CTerrainGenerator::RemoveSpikes(grid);
        EXPECT_TRUE(SameGrid(grid, expected));
    }
}
