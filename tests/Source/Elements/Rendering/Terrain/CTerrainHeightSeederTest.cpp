#include "Source/Elements/Rendering/Terrain/CTerrainHeightSeeder.h"

#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "foundation/CPosixRandom/CPosixRandom.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// A 40 × 40 cell grid of step 20 with fixed points at the given heights.
struct SFixed
{
    SInt32 i, j;
    double z;
};

CTerrainGrid GridWith(const std::vector<SFixed>& fixed)
{
    CTerrainGrid grid(800.0, 800.0, 20.0);
    for (const SFixed& f : fixed) {
        grid.SetZ(f.i, f.j, f.z);
        grid.SetFixed(f.i, f.j, true);
    }
    return grid;
}

} // namespace

TEST(CTerrainHeightSeederTest, HeightFallsLinearlyAlongEightRays)
{
    CTerrainGrid grid = GridWith({{20, 20, 40.0}});
    CTerrainHeightSeeder seeder(grid, 20.0, 2.25);
    seeder.Seed();
    // f(k) = 1 − 0.045 k: 38.2, 36.4, … down to the last value of at least 0.5 (k = 22).
    const struct
    {
        SInt32 di, dj;
    } rays[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& ray : rays) {
        SCOPED_TRACE(testing::Message() << "ray " << ray.di << ", " << ray.dj);
        EXPECT_NEAR(grid.GetZ(20 + ray.di, 20 + ray.dj), 38.2, 1e-9);
        EXPECT_NEAR(grid.GetZ(20 + 2 * ray.di, 20 + 2 * ray.dj), 36.4, 1e-9);
        EXPECT_NEAR(grid.GetZ(20 + 10 * ray.di, 20 + 10 * ray.dj), 22.0, 1e-9);
        EXPECT_NEAR(grid.GetZ(20 + 19 * ray.di, 20 + 19 * ray.dj), 5.8, 1e-9);
        EXPECT_EQ(grid.GetZ(20 + 20 * ray.di, 20 + 20 * ray.dj), 0.0); // the border
    }
    // Only the rays: a point off them gets nothing.
    EXPECT_EQ(grid.GetZ(21, 22), 0.0);
    EXPECT_EQ(grid.GetZ(20, 20), 40.0);
}

TEST(CTerrainHeightSeederTest, RaysStopBelowHalfAMillimetre)
{
    CTerrainGrid grid = GridWith({{20, 20, 10.0}});
    CTerrainHeightSeeder(grid, 20.0, 2.25).Seed();
    // 10 × (1 − 0.045 × 21) = 0.55 is the last value; 10 × 0.01 = 0.1 at k = 22 is not.
    EXPECT_NEAR(grid.GetZ(20 + 19, 20), 1.45, 1e-9);
    CTerrainGrid wide(2000.0, 800.0, 20.0);
    wide.SetZ(40, 20, 10.0);
    wide.SetFixed(40, 20, true);
    CTerrainHeightSeeder(wide, 20.0, 2.25).Seed();
    EXPECT_NEAR(wide.GetZ(40 + 21, 20), 0.55, 1e-9);
    EXPECT_EQ(wide.GetZ(40 + 22, 20), 0.0);
}

TEST(CTerrainHeightSeederTest, TheHighestProposalWinsAndFixedOrBorderPointsAreLeft)
{
    const struct
    {
        const char* what;
        std::vector<SFixed> fixed;
        SInt32 i, j;
        double z;
    } cases[] = {
        // Between two raised tracks: the larger proposal, not the sum.
        {"maximum", {{15, 20, 40.0}, {19, 20, 20.0}}, 17, 20, 36.4},
        {"fixed points keep their height", {{15, 20, 40.0}, {16, 20, 3.0}}, 16, 20, 3.0},
        {"level tracks propose nothing", {{15, 20, 0.0}, {16, 20, 0.4}}, 17, 20, 0.0},
        {"a border point does not spread", {{0, 20, 40.0}}, 1, 20, 0.0},
        {"the border receives nothing", {{1, 20, 40.0}}, 0, 20, 0.0},
        {"the border row receives nothing", {{20, 1, 40.0}}, 20, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainGrid grid = GridWith(c.fixed);
        CTerrainHeightSeeder(grid, 20.0, 2.25).Seed();
        EXPECT_NEAR(grid.GetZ(c.i, c.j), c.z, 1e-9);
    }
}

TEST(CTerrainHeightSeederTest, TinyGridsAreLeftAlone)
{
    for (double side : {20.0, 40.0}) {
        CTerrainGrid grid(side, side, 20.0);
        grid.SetZ(grid.GetNX() / 2, grid.GetNY() / 2, 40.0);
        grid.SetFixed(grid.GetNX() / 2, grid.GetNY() / 2, true);
        CTerrainHeightSeeder(grid, 20.0, 2.25).Seed();
        for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
            for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
                if (!grid.IsFixed(i, j)) {
                    EXPECT_EQ(grid.GetZ(i, j), 0.0);
                }
            }
        }
    }
}

namespace
{

// Every fixed inner point spread along all eight rays into a grid of proposals of its own, as
// the rule reads, without leaving out any ray.
std::vector<double> SpreadEveryRay(const CTerrainGrid& grid, double step, double a)
{
    const SInt32 nx = grid.GetNX();
    const SInt32 ny = grid.GetNY();
    std::vector<double> heights(grid.GetPoints().size(), 0.0);
    auto f = [&](SInt32 k) { return 1.0 - (k * step / 1000.0) * a; };
    auto propose = [&](SInt32 i, SInt32 j, double v) {
        if (i > 0 && i < nx && j > 0 && j < ny && !grid.IsFixed(i, j) && v > heights[grid.Index(i, j)]) {
            heights[grid.Index(i, j)] = v;
        }
    };
    for (SInt32 i = 1; i < nx; ++i) {
        for (SInt32 j = 1; j < ny; ++j) {
            const double z0 = grid.GetZ(i, j);
            if (!grid.IsFixed(i, j) || z0 < 0.5) {
                continue;
            }
            for (SInt32 k = 1; nx > 1 && f(1) > 0.0 && f(k) * z0 >= 0.5; ++k) {
                propose(i - k, j, f(k) * z0);
                propose(i + k, j, f(k) * z0);
                if (k + 1 == nx) {
                    break;
                }
            }
            for (SInt32 k = 1; ny > 1 && f(1) > 0.0 && f(k) * z0 >= 0.5; ++k) {
                propose(i, j - k, f(k) * z0);
                propose(i, j + k, f(k) * z0);
                if (k + 1 == ny) {
                    break;
                }
            }
            for (SInt32 k = 1; (k < 2 * ny / 3 || k < 2 * nx / 3) && f(k) * z0 >= 0.5; ++k) {
                for (const auto& [di, dj] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
                    propose(i + k * di, j + k * dj, f(k) * z0);
                }
            }
        }
    }
    return heights;
}

} // namespace

TEST(CTerrainHeightSeederTest, RaysCoveredByAHigherNeighbourAreLeftOutWithoutChangingAHeight)
{
    // Fixed points in blocks and lines of equal, rising and falling heights, as corridors
    // give them, and alone; on and next to the border; at two slopes.
    for (double a : {2.25, 5.0}) {
        SCOPED_TRACE(a);
        CTerrainGrid grid(1000.0, 620.0, 20.0);
        CPosixRandom random(7);
        for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
            for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
                const bool corridor = (j / 4) % 3 == 0 || (i + 2 * j) % 17 == 0 || random.Next() % 23 == 0;
                if (corridor) {
                    grid.SetFixed(i, j, true);
                    grid.SetZ(i, j, (j / 4) % 2 ? 60.0 : 20.0 + i * 0.5 + double(random.Next() % 3));
                }
            }
        }
        const std::vector<double> expected = SpreadEveryRay(grid, 20.0, a);
        CTerrainHeightSeeder seeder(grid, 20.0, a);
        seeder.Seed();
        for (SInt32 j = 1; j < grid.GetNY(); ++j) {
            for (SInt32 i = 1; i < grid.GetNX(); ++i) {
                const double proposed = expected[grid.Index(i, j)];
                ASSERT_EQ(seeder.GetProposedHeight(i, j), proposed) << i << ", " << j;
                if (!grid.IsFixed(i, j)) {
                    ASSERT_EQ(grid.GetZ(i, j), proposed >= 0.5 ? proposed : 0.0) << i << ", " << j;
                }
            }
        }
    }
}

TEST(CTerrainHeightSeederTest, AFreePointAlreadyRaisedTakesTheProposalThatReachesIt)
{
    // A free point's height before the seeding does not count: one that a proposal reaches
    // takes the proposal, even a lower one; one that none reaches keeps its height.
    CTerrainGrid grid = GridWith({{20, 20, 40.0}});
    grid.SetZ(21, 20, 90.0);
    grid.SetZ(25, 27, 7.0);
    CTerrainHeightSeeder(grid, 20.0, 2.25).Seed();
    EXPECT_NEAR(grid.GetZ(21, 20), 38.2, 1e-9);
    EXPECT_EQ(grid.GetZ(25, 27), 7.0);
    EXPECT_NEAR(grid.GetZ(22, 20), 36.4, 1e-9);
}
