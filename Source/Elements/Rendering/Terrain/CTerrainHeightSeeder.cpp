#include "Source/Elements/Rendering/Terrain/CTerrainHeightSeeder.h"

#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CSimpleTimer/CSimpleTimer.h"

#include <algorithm>

namespace
{

// Heights below this (millimetres) are not spread: they would only raise the terrain by less
// than its noise.
constexpr double kMinHeight = 0.5;

} // namespace

CTerrainHeightSeeder::CTerrainHeightSeeder(CTerrainGrid& grid, double step, double slopeFactor)
    : mGrid(grid), mStep(step), mSlopeFactor(slopeFactor), mNX(grid.GetNX()), mNY(grid.GetNY())
{
    // Every proposal is at least kMinHeight, so on a grid whose free points are all at 0 (as
    // the scan leaves them) the highest proposal can go straight into the grid: the heights
    // the grid ends with are the same, without a second grid's worth of memory.
    mInPlace = true;
    for (SInt32 j = 0; j <= mNY && mInPlace; ++j) {
        for (SInt32 i = 0; i <= mNX; ++i) {
            if (!mGrid.IsFixed(i, j) && mGrid.GetZ(i, j) != 0.0) {
                mInPlace = false;
                break;
            }
        }
    }
    if (!mInPlace) {
        mHeights.assign(std::size_t(mNX + 1) * std::size_t(mNY + 1), 0.0);
    }
    // Every ray stops where f falls to 0, and none is longer than the grid: the factors are
    // worked out once rather than at every step of every ray.
    const SInt32 longest = std::max(mNX, mNY) + 1;
    for (SInt32 k = 0; k <= longest; ++k) {
        const double f = 1.0 - (k * mStep / 1000.0) * mSlopeFactor;
        mFactors.push_back(f);
        if (f <= 0.0) {
            break;
        }
    }
}

void CTerrainHeightSeeder::Seed()
{
    CSimpleTimer spreading;
    AdaptTerrainFromFixedPoints();
    const double spread = spreading.Stop();
    CSimpleTimer applying;
    ApplyHeightMap();
    const double applied = applying.Stop();
    CErr::DebugPrint("AdaptTerrainFromFixedPoints: %Gs, ApplyHeightMap: %Gs", spread / 1000.0, applied / 1000.0);
}

double CTerrainHeightSeeder::GetProposedHeight(SInt32 i, SInt32 j) const
{
    if (mInPlace) {
        return mGrid.IsFixed(i, j) ? 0.0 : mGrid.GetZ(i, j);
    }
    return mHeights[mGrid.Index(i, j)];
}

void CTerrainHeightSeeder::AdaptTerrainFromFixedPoints()
{
    for (SInt32 i = 1; i < mNX; ++i) {
        for (SInt32 j = 1; j < mNY; ++j) {
            if (mGrid.IsFixed(i, j)) {
                SpreadFrom(i, j);
            }
        }
    }
}

bool CTerrainHeightSeeder::Covered(SInt32 i, SInt32 j, SInt32 di, SInt32 dj, double z0) const
{
    // The neighbour's own ray in the same direction proposes f(k − 1) × z1 ≥ f(k) × z0 to every
    // cell this one's proposes f(k) × z0 to, and reaches at least as far (f falls with k, the
    // ray's limits are counted in steps). Its first cell is the neighbour itself, which takes
    // no proposals. A neighbour on the border spreads nothing, but then every cell of this
    // ray lies on or beyond the border too.
    const SInt32 a = i + di;
    const SInt32 b = j + dj;
    return mGrid.IsFixed(a, b) && mGrid.GetZ(a, b) >= z0;
}

void CTerrainHeightSeeder::Ray(SInt32 i, SInt32 j, SInt32 di, SInt32 dj, SInt32 steps, double z0)
{
    // Border cells take no proposals: the ray ends where the inner cells do.
    const SInt32 toX = di > 0 ? mNX - 1 - i : di < 0 ? i - 1 : steps;
    const SInt32 toY = dj > 0 ? mNY - 1 - j : dj < 0 ? j - 1 : steps;
    // Beyond the table the factor is 0, and so is the proposal.
    const SInt32 last = std::min({steps, toX, toY, static_cast<SInt32>(mFactors.size()) - 1});
    const std::ptrdiff_t stride = di + std::ptrdiff_t(dj) * (mNX + 1);
    auto n = static_cast<std::ptrdiff_t>(mGrid.Index(i, j));
    for (SInt32 k = 1; k <= last; ++k) {
        const double v = mFactors[static_cast<std::size_t>(k)] * z0;
        if (v < kMinHeight) {
            break;
        }
        n += stride;
        const auto cell = static_cast<std::size_t>(n);
        if (mGrid.IsFixedAt(cell)) {
            continue;
        }
        // The highest proposal wins: two raised tracks side by side do not add up.
        double& h = mInPlace ? mGrid.ZAt(cell) : mHeights[cell];
        if (v > h) {
            h = v;
        }
    }
}

void CTerrainHeightSeeder::SpreadFrom(SInt32 i, SInt32 j)
{
    const double z0 = mGrid.GetZ(i, j);
    if (!(z0 >= kMinHeight)) {
        return;
    }
    // A ray that a fixed neighbour as high or higher covers changes no proposal: inside a
    // track's corridor nearly every ray is covered, and only the corridor's edges spread.
    // The heights are maxima, so leaving them out gives the same heights.
    auto spread = [&](SInt32 di, SInt32 dj, SInt32 steps) {
        if (steps > 0 && !Covered(i, j, di, dj, z0)) {
            Ray(i, j, di, dj, steps, z0);
        }
    };
    // Along the axes a ray takes at most nx − 1 (ny − 1) steps, and none while f(1) ≤ 0; its
    // other stop, f(k + 1) ≤ 0, comes with a proposal below the minimum anyway.
    const bool falls = mFactors.size() > 1 && mFactors[1] > 0.0;
    if (falls && mNX > 1) {
        spread(-1, 0, mNX - 1);
        spread(1, 0, mNX - 1);
    }
    if (falls && mNY > 1) {
        spread(0, 1, mNY - 1);
        spread(0, -1, mNY - 1);
    }
    // The diagonals fall off by k steps like the axes, not by k × √2, for fewer than two
    // thirds of the longer side's cells.
    const SInt32 diagonal = std::max((2 * mNY) / 3, (2 * mNX) / 3) - 1;
    spread(-1, -1, diagonal);
    spread(1, -1, diagonal);
    spread(-1, 1, diagonal);
    spread(1, 1, diagonal);
}

int CTerrainHeightSeeder::ApplyHeightMap()
{
    int count = 0;
    for (SInt32 i = 1; i < mNX; ++i) {
        for (SInt32 j = 1; j < mNY; ++j) {
            const double h = GetProposedHeight(i, j);
            if (!mGrid.IsFixed(i, j) && h >= kMinHeight) {
                mGrid.SetZ(i, j, h);
                ++count;
            }
        }
    }
    CErr::DebugPrint("CTerrainHeightSeeder::ApplyHeightMap - total number of height points: %d", count);
    return count;
}
