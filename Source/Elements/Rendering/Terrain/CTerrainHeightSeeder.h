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
    void Propose(SInt32 a, SInt32 b, double v);
    int ApplyHeightMap();

    CTerrainGrid& mGrid;
    std::vector<double> mHeights;
    // f(k) for k = 0 up to where it falls to 0 or the grid ends, whichever comes first.
    std::vector<double> mFactors;
    double mStep;
    double mSlopeFactor;
    SInt32 mNX;
    SInt32 mNY;
};
