#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"

#include <algorithm>
#include <cmath>

namespace
{

// Halves away from zero, as the grid's cell counts and look-ups round.
SInt32 RoundIndex(double v)
{
    return static_cast<SInt32>(std::lround(v));
}

} // namespace

CTerrainGrid::CTerrainGrid(double width, double height, double step)
    : mWidth(width), mHeight(height), mStep(step), mNX(RoundIndex(width / step)), mNY(RoundIndex(height / step))
{
    const std::size_t count = std::size_t(mNX + 1) * std::size_t(mNY + 1);
    // Made in index order, each point once: clearing them first costs as much again.
    mPoints.reserve(count);
    mFixed.assign(count, false);
    for (SInt32 j = 0; j <= mNY; ++j) {
        // The last row and column lie on the layout's edges exactly, whatever the rounding.
        const double y = j == mNY ? height : j * step;
        for (SInt32 i = 0; i <= mNX; ++i) {
            mPoints.emplace_back(i == mNX ? width : i * step, y, 0.0);
        }
    }
}

CPoint CTerrainGrid::GetPoint(SInt32 i, SInt32 j) const
{
    return mPoints[Index(i, j)];
}

void CTerrainGrid::SetPoint(SInt32 i, SInt32 j, const CPoint& point)
{
    CPoint& p = mPoints[Index(i, j)];
    p.x = point.x;
    p.y = point.y;
    p.z = point.z;
}

CPoint CTerrainGrid::GetPointClamped(SInt32 i, SInt32 j) const
{
    return GetPoint(std::clamp(i, 0, mNX), std::clamp(j, 0, mNY));
}

double CTerrainGrid::GetZClamped(SInt32 i, SInt32 j) const
{
    return GetZ(std::clamp(i, 0, mNX), std::clamp(j, 0, mNY));
}

void CTerrainGrid::IndexAt(double x, double y, SInt32& i, SInt32& j) const
{
    // Clamped, so that a point a rounding beyond the edge still lands on the edge.
    i = std::clamp(RoundIndex(x / mStep), 0, mNX);
    j = std::clamp(RoundIndex(y / mStep), 0, mNY);
}

CPoint CTerrainGrid::GetPointAt(double x, double y) const
{
    SInt32 i = 0;
    SInt32 j = 0;
    IndexAt(x, y, i, j);
    return GetPoint(i, j);
}

void CTerrainGrid::SetPointAt(double x, double y, const CPoint& point)
{
    SInt32 i = 0;
    SInt32 j = 0;
    IndexAt(x, y, i, j);
    SetPoint(i, j, point);
}

void CTerrainGrid::SetFixedAt(double x, double y, bool fixed)
{
    SInt32 i = 0;
    SInt32 j = 0;
    IndexAt(x, y, i, j);
    SetFixed(i, j, fixed);
}
