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
    : mGrid(grid), mHeights(std::size_t(grid.GetNX() + 1) * std::size_t(grid.GetNY() + 1), 0.0), mStep(step),
      mSlopeFactor(slopeFactor), mNX(grid.GetNX()), mNY(grid.GetNY())
{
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

inline void CTerrainHeightSeeder::Propose(SInt32 a, SInt32 b, double v)
{
    if (a <= 0 || a >= mNX || b <= 0 || b >= mNY || mGrid.IsFixed(a, b)) {
        return;
    }
    double& h = mHeights[mGrid.Index(a, b)];
    // The highest proposal wins: two raised tracks side by side do not add up.
    if (v > h) {
        h = v;
    }
}

void CTerrainHeightSeeder::SpreadFrom(SInt32 i, SInt32 j)
{
    // The table ends at the first factor of 0 or less, or past the longest ray: beyond it the
    // factor counts as 0.
    const auto last = static_cast<SInt32>(mFactors.size()) - 1;
    auto Factor = [&](SInt32 k) { return k <= last ? mFactors[static_cast<std::size_t>(k)] : 0.0; };
    const double z0 = mGrid.GetZ(i, j);
    if (!(z0 >= kMinHeight)) {
        return;
    }
    if (mNX > 1 && Factor(1) > 0.0) {
        for (SInt32 k = 1;; ++k) {
            const double v = Factor(k) * z0;
            if (v < kMinHeight) {
                break;
            }
            Propose(i - k, j, v);
            Propose(i + k, j, v);
            if (k + 1 == mNX || Factor(k + 1) <= 0.0) {
                break;
            }
        }
    }
    if (mNY > 1 && Factor(1) > 0.0) {
        for (SInt32 k = 1;; ++k) {
            const double v = Factor(k) * z0;
            if (v < kMinHeight) {
                break;
            }
            Propose(i, j + k, v);
            Propose(i, j - k, v);
            if (k + 1 == mNY || Factor(k + 1) <= 0.0) {
                break;
            }
        }
    }
    // The diagonals fall off by k steps like the axes, not by k × √2.
    for (SInt32 k = 1; (k < (2 * mNY) / 3 || k < (2 * mNX) / 3) && Factor(k) > 0.0; ++k) {
        const double v = Factor(k) * z0;
        if (v < kMinHeight) {
            break;
        }
        Propose(i - k, j - k, v);
        Propose(i + k, j - k, v);
        Propose(i - k, j + k, v);
        Propose(i + k, j + k, v);
    }
}

int CTerrainHeightSeeder::ApplyHeightMap()
{
    int count = 0;
    for (SInt32 i = 1; i < mNX; ++i) {
        for (SInt32 j = 1; j < mNY; ++j) {
            const double h = mHeights[mGrid.Index(i, j)];
            if (!mGrid.IsFixed(i, j) && h >= kMinHeight) {
                mGrid.SetZ(i, j, h);
                ++count;
            }
        }
    }
    CErr::DebugPrint("CTerrainHeightSeeder::ApplyHeightMap - total number of height points: %d", count);
    return count;
}
