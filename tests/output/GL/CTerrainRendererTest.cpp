#include "output/GL/CTerrainRenderer.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CPosixRandom/CPosixRandom.h"
#include "output/GL/CGLRecordingCalls.h"

#include <gtest/gtest.h>

#include <cmath>

using TerrainPrimitives = std::vector<CGLRecordingCalls::RecordedPrimitive>;

namespace
{
// A terrain of 100 x 60 mm in 20 mm cells, raised along x: z = x / 10.
CTerrainGrid SlopedGrid(double width = 100.0)
{
    CTerrainGrid grid(width, 60.0, 20.0);
    for (int i = 0; i <= grid.GetNX(); ++i) {
        for (int j = 0; j <= grid.GetNY(); ++j) {
            grid.SetZ(i, j, grid.GetPoint(i, j).x / 10.0);
        }
    }
    return grid;
}

TerrainPrimitives DrawTerrain(const CTerrainGrid& grid, double maximumHeight)
{
    CGLRecordingCalls gl;
    CPosixRandom random(1);
    CTerrainRenderer renderer(gl, grid, random);
    renderer.Draw(maximumHeight);
    EXPECT_EQ(gl.Count(CGLRecordingCalls::Kind::PushMatrix), gl.Count(CGLRecordingCalls::Kind::PopMatrix));
    return gl.Primitives();
}
} // namespace

// The green brightens from half the base colour at zero to the full base colour at the
// highest element top; without raised tracks it is the full base colour everywhere, give or
// take the small tints.
TEST(TerrainRenderer, ColoursBrightenWithHeight)
{
    const CTerrainGrid grid = SlopedGrid();
    struct Case
    {
        double maximumHeight;
        int i;
        double factor;
    };
    for (const Case c :
         {Case{10.0, 0, 0.5}, Case{10.0, 5, 1.0}, Case{20.0, 5, 0.75}, Case{0.0, 0, 1.0}, Case{0.0, 5, 1.0}}) {
        CGLRecordingCalls gl;
        CPosixRandom random(1);
        CTerrainRenderer renderer(gl, grid, random);
        renderer.ComputeColours(c.maximumHeight);
        for (int j = 0; j <= grid.GetNY(); ++j) {
            const auto& colour = renderer.GetColour(c.i, j);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(colour[k], CTerrainRenderer::kBaseColour[k] * c.factor, 0.0151)
                    << c.maximumHeight << " " << c.i;
            }
            EXPECT_EQ(colour[3], 1.0F);
        }
    }
}

TEST(TerrainRenderer, TintsRepeatWithTheSeed)
{
    const CTerrainGrid grid = SlopedGrid();
    const auto first = CGLRecordingCalls::Triangles(DrawTerrain(grid, 10.0));
    const auto second = CGLRecordingCalls::Triangles(DrawTerrain(grid, 10.0));
    ASSERT_EQ(first.size(), second.size());
    bool tinted = false;
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k].material, second[k].material);
        tinted = tinted || first[k].material[0] != first[k].material[1] * 0.5F / 0.95F;
    }
    EXPECT_TRUE(tinted);
}

// One strip per column of cells, two vertices per row of points; normals lean away from the
// rise and stay defined at the border, where neighbours are the point itself.
TEST(TerrainRenderer, StripsAndNormals)
{
    for (double width : {20.0, 100.0}) {
        const CTerrainGrid grid = SlopedGrid(width);
        const TerrainPrimitives all = DrawTerrain(grid, 10.0);
        ASSERT_EQ(all.size(), std::size_t(grid.GetNX()) + 4u) << width;
        for (int i = 0; i < grid.GetNX(); ++i) {
            const auto& strip = all[std::size_t(i)];
            EXPECT_EQ(strip.mode, IGLCalls::Primitive::TriangleStrip);
            ASSERT_EQ(strip.vertices.size(), 2u * std::size_t(grid.GetNY() + 1));
            for (const auto& v : strip.vertices) {
                // z = x / 10 rises along x: the surface faces up and back along x.
                const double expected = 1.0 / std::sqrt(1.01);
                EXPECT_NEAR(v.normal[2], expected, 1e-9);
                EXPECT_NEAR(v.normal[0], -0.1 * expected, 1e-9);
                EXPECT_NEAR(v.normal[1], 0.0, 1e-9);
            }
            // Flipped: point (i, 0) at the top of OpenGL's y.
            EXPECT_DOUBLE_EQ(strip.vertices[0].position[1], grid.GetHeight());
            EXPECT_DOUBLE_EQ(strip.vertices[1].position[0], grid.GetPoint(i + 1, 0).x);
        }
    }
}

// Four grey skirts from 0.5 mm below zero up to the edge points, each facing outwards.
TEST(TerrainRenderer, SkirtsFaceOutwards)
{
    const CTerrainGrid grid = SlopedGrid();
    const TerrainPrimitives all = DrawTerrain(grid, 10.0);
    ASSERT_EQ(all.size(), std::size_t(grid.GetNX()) + 4u);
    // Rows j = 0 and ny, columns i = 0 and nx, in OpenGL's y upwards.
    const std::array<std::array<double, 3>, 4> outwards{
        {{0.0, 1.0, 0.0}, {0.0, -1.0, 0.0}, {-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}}};
    const std::array<std::size_t, 4> points{std::size_t(grid.GetNX() + 1), std::size_t(grid.GetNX() + 1),
                                            std::size_t(grid.GetNY() + 1), std::size_t(grid.GetNY() + 1)};
    for (std::size_t s = 0; s < 4; ++s) {
        const auto& skirt = all[std::size_t(grid.GetNX()) + s];
        ASSERT_EQ(skirt.vertices.size(), 2u * points[s]) << s;
        for (std::size_t k = 0; k < skirt.vertices.size(); k += 2) {
            const auto& bottom = skirt.vertices[k];
            const auto& top = skirt.vertices[k + 1];
            EXPECT_EQ(bottom.position[2], CTerrainRenderer::kSkirtBottom);
            EXPECT_DOUBLE_EQ(top.position[2], top.position[0] / 10.0);
            EXPECT_EQ(bottom.normal, outwards[s]) << s;
            EXPECT_EQ(bottom.material, CTerrainRenderer::kSkirtColour);
        }
    }
}
