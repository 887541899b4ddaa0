#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"

#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Elements/Rendering/Terrain/CTerrainHeightSeeder.h"
#include "Source/Elements/Rendering/Terrain/CTrackContourScanner.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPosixRandom/CPosixRandom.h"
#include "foundation/CSimpleTimer/CSimpleTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{

bool IsPositive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

double GridPoints(double width, double height, double step)
{
    return (std::round(width / step) + 1.0) * (std::round(height / step) + 1.0);
}

} // namespace

double CTerrainGenerator::StepFor(double width, double height, double cellSize)
{
    const double cellsX = std::trunc(width / cellSize);
    const double cellsY = std::trunc(height / cellSize);
    const double infinity = std::numeric_limits<double>::infinity();
    double step = std::min(cellsX >= 1.0 ? width / cellsX : infinity, cellsY >= 1.0 ? height / cellsY : infinity);
    if (!std::isfinite(step)) {
        // Shorter than one cell both ways: one cell of the longer side.
        step = std::max(width, height);
    }
    // Only worksheets of many square metres come near the limit, but their size comes from
    // the file.
    while (GridPoints(width, height, step) > kMaxGridPoints) {
        step *= 1.25;
    }
    return step;
}

double CTerrainGenerator::CellSizeFor(const std::vector<CDDItem*>& elements, bool fine)
{
    // The smallest-scale query answers 00 for no elements; an empty layout takes scale 0.
    const tModelScale scale =
        elements.empty() ? kModelScale0 : UItemVecOperations::GetElementVectorSmallestScale(elements);
    double cell = std::max(URailConstants::GetModelScaleTW(scale), URailConstants::GetModelScaleTW(kModelScaleZ));
    if (fine) {
        cell /= 2.0;
    }
    return cell;
}

double CTerrainGenerator::SlopeFactorForOption(SInt32 option)
{
    switch (option) {
    case 0:
        return 5.0;
    case 1:
        return 3.75;
    case 2:
        return 2.25;
    case 3:
        return 1.75;
    case 4:
        return 1.125;
    default:
        return 2.25;
    }
}

double CTerrainGenerator::RoughnessForOption(SInt32 option)
{
    switch (option) {
    case 0:
        return 1.0;
    case 1:
        return 2.0;
    case 2:
        return 4.0;
    case 3:
        return 10.0;
    default:
        return 2.0;
    }
}

CTerrainGenerator::CTerrainGenerator(double width, double height, const CWorksheet& worksheet, double cellSize,
                                     SInt32 slopeOption, SInt32 roughnessOption)
    : CTerrainGenerator(width, height, worksheet.GetElements(), cellSize, slopeOption, roughnessOption)
{
}

CTerrainGenerator::CTerrainGenerator(double width, double height, const std::vector<CDDItem*>& elements,
                                     double cellSize, SInt32 slopeOption, SInt32 roughnessOption)
    : mWidth(width), mHeight(height), mSlopeFactor(SlopeFactorForOption(slopeOption)),
      mRoughness(RoughnessForOption(roughnessOption))
{
    Build(elements, cellSize);
}

CTerrainGenerator::~CTerrainGenerator() = default;

void CTerrainGenerator::Build(const std::vector<CDDItem*>& elements, double cellSize)
{
    // A layout without area has no terrain (rather than a grid of infinite or no cells).
    if (!IsPositive(mWidth) || !IsPositive(mHeight) || !IsPositive(cellSize)) {
        return;
    }
    CSimpleTimer total;
    mStep = StepFor(mWidth, mHeight, cellSize);

    CSimpleTimer maxZ;
    mMaximumHeight = UItemVecOperations::GetItemVecMaxZPosition(elements);
    if (!std::isfinite(mMaximumHeight)) {
        mMaximumHeight = 0.0;
    }
    const double maxZTime = maxZ.Stop();

    CSimpleTimer contours;
    {
        CTrackContourScanner scanner(mWidth, mHeight, elements, mStep);
        mGrid = scanner.TakeGrid();
    }
    CErr::CheckNull(mGrid.get(), __PRETTY_FUNCTION__, "Failed to create CTerrainGrid instance");
    const double contourTime = contours.Stop();

    CSimpleTimer adapt;
    AdaptTerrainToTrackContours();
    const double adaptTime = adapt.Stop();

    CErr::DebugPrint("GetItemVecMaxZPosition: %G\nCreateInitialContourFromElements: %G\n"
                     "AdaptTerrainToTrackContours: %G\n\nTotal Time: %G",
                     maxZTime / 1000.0, contourTime / 1000.0, adaptTime / 1000.0, total.Stop() / 1000.0);
}

void CTerrainGenerator::AdaptTerrainToTrackContours()
{
    CTerrainHeightSeeder(*mGrid, mStep, mSlopeFactor).Seed();
    Relax(*mGrid, 3);
    RemoveSpikes(*mGrid);
    AddNoise(*mGrid, mRoughness, 3);
    Relax(*mGrid, 2);
}

namespace
{

// The mean of the 25 points around (i, j), rows outer and columns inner, as a relaxation adds
// them; indices clamped into the grid only near its border.
double Mean25(const CTerrainGrid& grid, SInt32 i, SInt32 j)
{
    double sum = 0.0;
    if (i >= 2 && i + 2 <= grid.GetNX() && j >= 2 && j + 2 <= grid.GetNY()) {
        for (SInt32 b = j - 2; b <= j + 2; ++b) {
            for (SInt32 a = i - 2; a <= i + 2; ++a) {
                sum += grid.GetZ(a, b);
            }
        }
    } else {
        for (SInt32 b = j - 2; b <= j + 2; ++b) {
            for (SInt32 a = i - 2; a <= i + 2; ++a) {
                sum += grid.GetZClamped(a, b);
            }
        }
    }
    return sum / 25.0;
}

// Columns relaxed side by side, each this many rows behind the one on its left.
constexpr SInt32 kWaveColumns = 4;
constexpr SInt32 kWaveLag = 3;

} // namespace

void CTerrainGenerator::Relax(CTerrainGrid& grid, int passes)
{
    const SInt32 nx = grid.GetNX();
    const SInt32 ny = grid.GetNY();
    const std::size_t row = std::size_t(nx) + 1;
    const CPoint* points = grid.GetPoints().data();
    // Point by point in place, column after column, so later points of a pass see the new
    // values. Each new value waits for the one above it, so one column at a time waits on
    // every addition; a few columns side by side, each three rows behind its left neighbour,
    // are independent of each other yet read exactly the values the column-after-column order
    // gives them (a point reads two columns either side and two rows up and down: the
    // columns on its left are three rows further on, those on its right three rows behind).
    // Away from the border their sums are added up together, each in its own order.
    for (int pass = 0; pass < passes; ++pass) {
        for (SInt32 first = 0; first <= nx; first += kWaveColumns) {
            const SInt32 columns = std::min(kWaveColumns, nx + 1 - first);
            const bool inner = columns == kWaveColumns && first >= 2 && first + kWaveColumns + 1 <= nx;
            for (SInt32 t = 0; t <= ny + kWaveLag * (columns - 1); ++t) {
                const SInt32 lowest = t - kWaveLag * (kWaveColumns - 1);
                if (inner && lowest >= 2 && t + 2 <= ny) {
                    // Four sums kept apart in registers: each is added up in its own order.
                    double s0 = 0.0;
                    double s1 = 0.0;
                    double s2 = 0.0;
                    double s3 = 0.0;
                    for (SInt32 b = -2; b <= 2; ++b) {
                        const CPoint* r0 = points + grid.Index(first - 2, t + b);
                        const CPoint* r1 = points + grid.Index(first - 1, t - kWaveLag + b);
                        const CPoint* r2 = points + grid.Index(first, t - 2 * kWaveLag + b);
                        const CPoint* r3 = points + grid.Index(first + 1, t - 3 * kWaveLag + b);
                        for (SInt32 a = 0; a < 5; ++a) {
                            s0 += r0[a].z;
                            s1 += r1[a].z;
                            s2 += r2[a].z;
                            s3 += r3[a].z;
                        }
                    }
                    const double sums[kWaveColumns] = {s0, s1, s2, s3};
                    for (SInt32 c = 0; c < kWaveColumns; ++c) {
                        const SInt32 j = t - kWaveLag * c;
                        if (!grid.IsFixedAt(std::size_t(first + c) + std::size_t(j) * row)) {
                            grid.SetZ(first + c, j, sums[c] / 25.0);
                        }
                    }
                    continue;
                }
                for (SInt32 c = 0; c < columns; ++c) {
                    const SInt32 i = first + c;
                    const SInt32 j = t - kWaveLag * c;
                    if (j < 0 || j > ny || grid.IsFixed(i, j)) {
                        continue;
                    }
                    grid.SetZ(i, j, Mean25(grid, i, j));
                }
            }
        }
    }
}

void CTerrainGenerator::RemoveSpikes(CTerrainGrid& grid)
{
    const SInt32 nx = grid.GetNX();
    const SInt32 ny = grid.GetNY();
    for (SInt32 i = 0; i <= nx; ++i) {
        const bool innerColumn = i >= 1 && i + 1 <= nx;
        for (SInt32 j = 0; j <= ny; ++j) {
            double sum = 0.0;
            if (innerColumn && j >= 1 && j + 1 <= ny) {
                for (SInt32 b = j - 1; b <= j + 1; ++b) {
                    for (SInt32 a = i - 1; a <= i + 1; ++a) {
                        if (a != i || b != j) {
                            sum += grid.GetZ(a, b);
                        }
                    }
                }
            } else {
                for (SInt32 b = j - 1; b <= j + 1; ++b) {
                    for (SInt32 a = i - 1; a <= i + 1; ++a) {
                        if (a != i || b != j) {
                            sum += grid.GetZClamped(a, b);
                        }
                    }
                }
            }
            const double mean = sum / 8.0;
            if (2.0 * mean < grid.GetZ(i, j)) {
                grid.SetZ(i, j, mean);
            }
        }
    }
}

void CTerrainGenerator::AddNoise(CTerrainGrid& grid, double roughness, int repetitions)
{
    // Seeded here, so that the same grid always gets the same noise.
    CPosixRandom random(1);
    const double step = grid.GetStep();
    for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
        for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
            if (grid.IsFixed(i, j)) {
                continue;
            }
            double z = grid.GetZ(i, j);
            for (int n = 0; n < repetitions; ++n) {
                const int r = random.Next() % 100;
                z = std::max(((r - 50) / 50.0) * roughness * step + z, 0.0);
            }
            grid.SetZ(i, j, z);
        }
    }
}
