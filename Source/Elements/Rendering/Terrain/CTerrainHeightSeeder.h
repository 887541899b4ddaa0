#pragma once

#include "platform/system/MacTypes.h"

#include <vector>

class CTerrainGrid;

// Spreads the height of every fixed inner grid point along eight rays with a linear fall-off,
// f(k) = 1 − (k × step / 1000) × A, and lifts each free inner point to the highest proposal that
// reaches it (the maximum, not the sum). Border points neither spread nor receive.
class CTerrainHeightSeeder
{
public:
    CTerrainHeightSeeder(CTerrainGrid& grid, double step, double slopeFactor);

    void Seed();
    // The proposed height of (i, j) after Seed; 0 where nothing reached.
    double GetProposedHeight(SInt32 i, SInt32 j) const;

private:
    void AdaptTerrainFromFixedPoints();
    void SpreadFrom(SInt32 i, SInt32 j);
    // Whether the fixed neighbour (i + di, j + dj) spreads at least as much along the same ray.
    bool Covered(SInt32 i, SInt32 j, SInt32 di, SInt32 dj, double z0) const;
    // Proposes f(k) × z0 to (i + k × di, j + k × dj) for k = 1 … steps, until the proposal
    // falls below the minimum.
    void Ray(SInt32 i, SInt32 j, SInt32 di, SInt32 dj, SInt32 steps, double z0);
    int ApplyHeightMap();

    CTerrainGrid& mGrid;
    // The proposals go straight into the free points' heights when those are all 0;
    // otherwise into mHeights.
    bool mInPlace = false;
    std::vector<double> mHeights;
    // f(k) for k = 0 up to where it falls to 0 or the grid ends, whichever comes first.
    std::vector<double> mFactors;
    double mStep;
    double mSlopeFactor;
    SInt32 mNX;
    SInt32 mNY;
};
