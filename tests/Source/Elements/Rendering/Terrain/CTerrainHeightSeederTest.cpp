#include "Source/Elements/Rendering/Terrain/CTerrainHeightSeeder.h"

#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"

#include <gtest/gtest.h>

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
