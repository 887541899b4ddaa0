#include "Source/Elements/Rendering/Terrain/CTrackContourScanner.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Rendering/Terrain/CCIGContourGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"

#include <algorithm>
#include <cmath>

namespace
{

// The corridor beside a track is this many trackbed widths wide.
constexpr double kCorridorFactor = 2.5;

} // namespace

CTrackContourScanner::CTrackContourScanner(double width, double height, const std::vector<CDDItem*>& elements,
                                           double step)
    : mGrid(std::make_unique<CTerrainGrid>(width, height, step)), mWidth(width), mHeight(height), mStep(step)
{
    ElementsToPolyOutlines(elements);
    ScanGrid();
}

CTrackContourScanner::~CTrackContourScanner() = default;

std::unique_ptr<CTerrainGrid> CTrackContourScanner::TakeGrid()
{
    return std::move(mGrid);
}

void CTrackContourScanner::ElementsToPolyOutlines(const std::vector<CDDItem*>& elements)
{
    std::vector<tContourType> contours;
    for (CDDItem* pane : elements) {
        const CCompositeItemGeometry* element = pane ? pane->GetElement() : nullptr;
        CErr::CheckNull(element, __PRETTY_FUNCTION__, "Failed to fetch geometry from iterator");
        const CBasicItemGeometry* track = element->GetFirstTrackBIG();
        if (!track) {
            continue;
        }
        contours.clear();
        CCIGContourGenerator(*element, track->GetTrackbedWidth() * kCorridorFactor).GetContours(contours);
        ContourVectorToBoxedContour(contours);
    }
}

void CTrackContourScanner::ContourVectorToBoxedContour(std::vector<tContourType>& contours)
{
    for (const tContourType& contour : contours) {
        auto boxed = std::make_unique<CBoxedContour>(contour);
        const CRect& box = boxed->GetBox();
        // An element of damaged coordinates has no place on the grid.
        if (!std::isfinite(box.GetLeft()) || !std::isfinite(box.GetRight()) || !std::isfinite(box.GetTop()) ||
            !std::isfinite(box.GetBottom())) {
            continue;
        }
        mContours.push_back(std::move(boxed));
    }
}

bool CTrackContourScanner::FindHeightAt(double x, double y, double& height) const
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    bool any = false;
    const CPoint at(x, y, 0.0);
    for (const auto& contour : mContours) {
        // The box first: it rules out nearly every contour.
        if (!contour->GetBox().IsInside(at) || !contour->ContainsPoint(x, y)) {
            continue;
        }
        const double z = contour->HeightNearestTo(x, y);
        // A track of a damaged height gives no height rather than an infinite terrain.
        if (!std::isfinite(z)) {
            continue;
        }
        if (!any || z < height) {
            height = z;
        }
        any = true;
    }
    return any;
}

inline void CTrackContourScanner::Pin(SInt32 i, SInt32 j, double z)
{
    // A track of a damaged height gives no height rather than an infinite terrain.
    if (!std::isfinite(z)) {
        return;
    }
    CTerrainGrid& grid = *mGrid;
    if (!grid.IsFixed(i, j)) {
        grid.SetZ(i, j, z);
        grid.SetFixed(i, j, true);
    } else if (z < grid.GetZ(i, j)) {
        grid.SetZ(i, j, z);
    }
}

// Contour by contour rather than point by point: each contour visits only the grid points of
// its box, a row at a time, and a row's edge crossings answer for all its points at once. A
// point's height is the lowest of its contours' whichever order they come in, so the grid is
// the one a look-up of every point (FindHeightAt) gives.
void CTrackContourScanner::ScanContour(const CBoxedContour& contour, const std::vector<double>& xs,
                                       const std::vector<double>& ys)
{
    // The box test as CRect::IsInside makes it: left ≤ x ≤ left + width.
    const CRect& box = contour.GetBox();
    const auto i0 = SInt32(std::lower_bound(xs.begin(), xs.end(), box.GetLeft()) - xs.begin());
    const auto i1 = SInt32(std::upper_bound(xs.begin(), xs.end(), box.GetRight()) - xs.begin());
    const auto j0 = SInt32(std::lower_bound(ys.begin(), ys.end(), box.GetTop()) - ys.begin());
    const auto j1 = SInt32(std::upper_bound(ys.begin(), ys.end(), box.GetBottom()) - ys.begin());
    for (SInt32 j = j0; j < j1; ++j) {
        const double y = ys[std::size_t(j)];
        if (!contour.HasFiniteCorners()) {
            for (SInt32 i = i0; i < i1; ++i) {
                if (contour.ContainsPoint(xs[std::size_t(i)], y)) {
                    Pin(i, j, contour.HeightNearestTo(xs[std::size_t(i)], y));
                }
            }
            continue;
        }
        contour.CrossingsAt(y, mCrossings);
        if (mCrossings.empty()) {
            continue;
        }
        // Walking x upwards: the crossings left of x no longer count.
        std::size_t passed = 0;
        for (SInt32 i = i0; i < i1; ++i) {
            const double x = xs[std::size_t(i)];
            while (passed < mCrossings.size() && mCrossings[passed] < x) {
                ++passed;
            }
            if ((mCrossings.size() - passed) % 2 == 1) {
                Pin(i, j, contour.HeightNearestTo(x, y));
            }
        }
    }
}

void CTrackContourScanner::ScanGrid()
{
    // Each grid point is looked up at its own coordinates: stepping x and y by adding the
    // step drifts past the right and bottom edges and misses the last column and row.
    const CTerrainGrid& grid = *mGrid;
    std::vector<double> xs;
    std::vector<double> ys;
    for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
        xs.push_back(grid.GetPoint(i, 0).x);
    }
    for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
        ys.push_back(grid.GetPoint(0, j).y);
    }
    for (const auto& contour : mContours) {
        ScanContour(*contour, xs, ys);
    }
    mInsideCount = 0;
    for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
        for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
            mInsideCount += grid.IsFixed(i, j) ? 1 : 0;
        }
    }
    CErr::DebugPrint("Total of %d points inside.", mInsideCount);
}
