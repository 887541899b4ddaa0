#include "output/GL/CTerrainRenderer.h"

#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CPosixRandom/CPosixRandom.h"
#include "foundation/VKUNum/VKUNum.h"

#include <cmath>

CTerrainRenderer::CTerrainRenderer(IGLCalls& gl, const CTerrainGrid& grid, CPosixRandom& random)
    : mGL(gl), mGrid(grid), mRandom(random),
      mColours(std::size_t(grid.GetNX() + 1) * std::size_t(grid.GetNY() + 1), IGLCalls::Color{0.9F, 0.2F, 0.2F, 1.0F}),
      mNX(grid.GetNX())
{
}

void CTerrainRenderer::FlippedVertex(double x, double y, double z)
{
    mGL.Vertex(x, mGrid.GetHeight() - y, z);
}

void CTerrainRenderer::FlippedNormal(double x, double y, double z)
{
    mGL.Normal(x, -y, z);
}

const IGLCalls::Color& CTerrainRenderer::GetColour(int i, int j) const
{
    return mColours[std::size_t(i) + std::size_t(j) * std::size_t(mNX + 1)];
}

void CTerrainRenderer::Draw(double maximumHeight)
{
    ComputeColours(maximumHeight);
    // Each point's colour is its ambient and diffuse material: given as the current colour,
    // a display list compiles it in half the time of a material per point. Turned off
    // afterwards, the material stays the skirts' grey, as a last material call would leave it.
    mGL.Enable(IGLCalls::Capability::ColorMaterial);
    DrawStrips();
    DrawSkirts();
    mGL.Disable(IGLCalls::Capability::ColorMaterial);
}

void CTerrainRenderer::ComputeColours(double maximumHeight)
{
    const int ny = mGrid.GetNY();
    for (int i = 0; i <= mNX; ++i) {
        for (int j = 0; j <= ny; ++j) {
            const double d = maximumHeight > 0.0 ? 0.5 - 0.5 * mGrid.GetZ(i, j) / maximumHeight : 0.0;
            IGLCalls::Color& colour = mColours[std::size_t(i) + std::size_t(j) * std::size_t(mNX + 1)];
            for (int c = 0; c < 3; ++c) {
                const double tint = (double(mRandom.Next() % 100) / 100.0 - 0.5) * 0.03;
                colour[c] = float(kBaseColour[c] * (1.0 - d) + tint);
            }
            colour[3] = 1.0F;
        }
    }
}

CPoint CTerrainRenderer::CalcPointNormal(int i, int j) const
{
    const CPoint q = mGrid.GetPointClamped(i, j);
    const CPoint n = mGrid.GetPointClamped(i, j + 1);
    const CPoint e = mGrid.GetPointClamped(i + 1, j);
    const CPoint s = mGrid.GetPointClamped(i, j - 1);
    const CPoint w = mGrid.GetPointClamped(i - 1, j);
    CPoint sum(0.0, 0.0, 0.0);
    CPoint plane;
    for (const auto& [a, b] : {std::pair{&e, &n}, std::pair{&s, &e}, std::pair{&w, &s}, std::pair{&n, &w}}) {
        VKUNum::CalcNormal(q, *a, *b, plane);
        sum = sum + plane;
    }
    return sum * 0.25;
}

void CTerrainRenderer::DrawStrips()
{
    const int ny = mGrid.GetNY();
    auto point = [this](int i, int j) {
        const CPoint normal = CalcPointNormal(i, j);
        FlippedNormal(normal.x, normal.y, normal.z);
        mGL.VertexColor(GetColour(i, j));
        const CPoint p = mGrid.GetPoint(i, j);
        FlippedVertex(p.x, p.y, p.z);
    };
    for (int i = 0; i < mNX; ++i) {
        mGL.Begin(IGLCalls::Primitive::TriangleStrip);
        for (int j = 0; j <= ny; ++j) {
            point(i, j);
            point(i + 1, j);
        }
        mGL.End();
    }
}

void CTerrainRenderer::DrawSkirts()
{
    const int ny = mGrid.GetNY();
    // Each skirt faces away from the terrain (layout coordinates: y downwards). Normals given
    // as the edge point shifted by 1 mm were positions, which shaded the skirts by their
    // distance from the origin.
    auto skirt = [this](int count, auto pointAt, double outX, double outY) {
        mGL.Begin(IGLCalls::Primitive::TriangleStrip);
        mGL.VertexColor(kSkirtColour);
        for (int k = 0; k <= count; ++k) {
            const CPoint p = pointAt(k);
            FlippedNormal(outX, outY, 0.0);
            FlippedVertex(p.x, p.y, kSkirtBottom);
            FlippedVertex(p.x, p.y, p.z);
        }
        mGL.End();
    };
    skirt(
        mNX, [this](int i) { return mGrid.GetPoint(i, 0); }, 0.0, -1.0);
    skirt(
        mNX, [this, ny](int i) { return mGrid.GetPoint(i, ny); }, 0.0, 1.0);
    skirt(
        ny, [this](int j) { return mGrid.GetPoint(0, j); }, -1.0, 0.0);
    skirt(
        ny, [this](int j) { return mGrid.GetPoint(mNX, j); }, 1.0, 0.0);
}
