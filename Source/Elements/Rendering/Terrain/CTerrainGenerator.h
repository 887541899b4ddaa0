#pragma once

#include "platform/system/MacTypes.h"

#include <memory>
#include <vector>

class CDDItem;
class CTerrainGrid;
class CWorksheet;

// Builds the landscape of a layout as a grid of heights: pinned under and beside every track,
// raised around raised tracks with falling slopes, smoothed, roughened with repeatable noise
// and smoothed again. The 3D view draws the grid, the interchange export writes it.
class CTerrainGenerator
{
public:
    // The grid cell for a layout's elements: the track gauge of their smallest model scale
    // (of scale 0 for a layout without elements), at least the gauge of scale Z; halved for a
    // fine terrain.
    static double CellSizeFor(const std::vector<CDDItem*>& elements, bool fine);
    // Slope option (0-4) and roughness option (0-3) to their factors; other values fall back
    // to the defaults 2.25 and 2.0.
    static double SlopeFactorForOption(SInt32 option);
    static double RoughnessForOption(SInt32 option);
    // The most grid points a terrain gets; a larger layout gets a coarser cell.
    static constexpr double kMaxGridPoints = 1 << 22;
    // The cell shrunk just enough that a whole number of cells fits the side that fits fewer
    // (one cell of the longer side when neither fits one), grown where the grid would pass
    // kMaxGridPoints. Width, height and cell positive and finite.
    static double StepFor(double width, double height, double cellSize);

    // Builds the whole terrain. A width, height or cell size that is not positive and finite
    // gives no grid. A layout shorter than one cell on both sides gets one cell of its longer
    // side.
    CTerrainGenerator(double width, double height, const CWorksheet& worksheet, double cellSize, SInt32 slopeOption,
                      SInt32 roughnessOption);
    CTerrainGenerator(double width, double height, const std::vector<CDDItem*>& elements, double cellSize,
                      SInt32 slopeOption, SInt32 roughnessOption);
    ~CTerrainGenerator();
    CTerrainGenerator(const CTerrainGenerator&) = delete;
    CTerrainGenerator& operator=(const CTerrainGenerator&) = delete;

    // Null when the layout has no area.
    const CTerrainGrid* GetGrid() const { return mGrid.get(); }
    bool HasGrid() const { return mGrid != nullptr; }
    double GetWidth() const { return mWidth; }
    double GetHeight() const { return mHeight; }
    // The cell actually used (0 without a grid).
    double GetStep() const { return mStep; }
    // The highest element top of the layout, never below 0: the terrain's colours scale to it.
    double GetMaximumHeight() const { return mMaximumHeight; }
    double GetSlopeFactor() const { return mSlopeFactor; }
    double GetRoughness() const { return mRoughness; }

    // The steps of the shaping, open for tests and measurements. Each works on the grid in
    // place; fixed points keep their heights except where spikes are removed.
    // Every free point becomes the mean of the 5 × 5 points around it (clamped at the
    // border), written back at once.
    static void Relax(CTerrainGrid& grid, int passes);
    // A point more than twice as high as the mean of its eight neighbours drops to that mean.
    static void RemoveSpikes(CTerrainGrid& grid);
    // Lifts or lowers every free point by up to ±B × step per repetition, never below 0, from
    // a generator seeded with 1: the same grid always gets the same noise.
    static void AddNoise(CTerrainGrid& grid, double roughness, int repetitions);

private:
    void Build(const std::vector<CDDItem*>& elements, double cellSize);
    void AdaptTerrainToTrackContours();

    double mWidth = 0.0;
    double mHeight = 0.0;
    double mStep = 0.0;
    double mSlopeFactor = 2.25;
    double mMaximumHeight = 0.0;
    double mRoughness = 2.0;
    std::unique_ptr<CTerrainGrid> mGrid;
};
