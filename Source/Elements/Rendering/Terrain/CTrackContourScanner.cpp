#include "Source/Elements/Rendering/Terrain/CTrackContourScanner.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Rendering/Terrain/CCIGContourGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/CErr/CErr.h"

#include <algorithm>
#include <cmath>

namespace
{

// The corridor beside a track is this many trackbed widths wide.
constexpr double kCorridorFactor = 2.5;
// The index's keys are multiples of this (millimetres)...
constexpr double kKeyStep = 10.0;
// ... unless the layout is so wide that the index would hold more keys than this; the keys are
// then spread wider (the look-up stays exact, it only tests more contours).
constexpr double kMaxKeys = 1 << 20;

} // namespace

CTrackContourScanner::CTrackContourScanner(double width, double height, const std::vector<CDDItem*>& elements,
                                           double step)
    : mGrid(std::make_unique<CTerrainGrid>(width, height, step)), mWidth(width), mHeight(height), mStep(step)
{
    ElementsToPolyOutlines(elements);
    BuildLeftEdgeIndex();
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
        // An element of damaged coordinates has no place on the grid (and would break the sort).
        if (!std::isfinite(box.GetLeft()) || !std::isfinite(box.GetRight()) || !std::isfinite(box.GetTop()) ||
            !std::isfinite(box.GetBottom())) {
            continue;
        }
        mContours.push_back(std::move(boxed));
    }
}

void CTrackContourScanner::BuildLeftEdgeIndex()
{
    std::stable_sort(mContours.begin(), mContours.end(),
                     [](const std::unique_ptr<CBoxedContour>& a, const std::unique_ptr<CBoxedContour>& b) {
                         return a->GetBox().GetLeft() < b->GetBox().GetLeft();
                     });
    // The positions where the largest right edge seen so far grows: every contour before such
    // a position ends no further right than the contour at the position before it.
    std::vector<SInt32> growing;
    double rightmost = 0.0;
    for (std::size_t n = 0; n < mContours.size(); ++n) {
        const double right = mContours[n]->GetBox().GetRight();
        if (n == 0 || right > rightmost) {
            growing.push_back(static_cast<SInt32>(n));
            rightmost = right;
        }
    }
    mIndex.clear();
    // Up to the key of the right edge itself: a track on the layout's right edge is looked up
    // there.
    mKeyStep = std::max(kKeyStep, std::ceil(mWidth / kMaxKeys / kKeyStep) * kKeyStep);
    const auto lastSlot = static_cast<std::size_t>(std::max(std::ceil(mWidth / mKeyStep), 0.0));
    std::size_t p = 0;
    SInt32 previous = -1;
    for (std::size_t slot = 0; slot <= lastSlot; ++slot) {
        const double key = static_cast<double>(slot) * mKeyStep;
        SInt32 mapped = -1;
        if (p < growing.size()) {
            const CRect& box = mContours[growing[p]]->GetBox();
            mapped = key + 1 >= box.GetLeft() ? growing[p] : previous;
            // Every contour before the next growing position ends left of this key.
            while (p < growing.size() && key > mContours[growing[p]]->GetBox().GetRight()) {
                ++p;
            }
        }
        mIndex.push_back(mapped);
        previous = mapped;
    }
}

bool CTrackContourScanner::FindHeightAt(double x, double y, double& height) const
{
    const double slot = std::ceil(x / mKeyStep);
    if (!(slot >= 0.0 && slot < static_cast<double>(mIndex.size()))) {
        return false;
    }
    const SInt32 first = mIndex[static_cast<std::size_t>(slot)];
    if (first < 0) {
        return false;
    }
    bool any = false;
    const CPoint at(x, y, 0.0);
    for (std::size_t n = static_cast<std::size_t>(first); n < mContours.size(); ++n) {
        const CBoxedContour& contour = *mContours[n];
        if (x + 1.0 < contour.GetBox().GetLeft()) {
            break;
        }
        if (!contour.GetBox().IsInside(at) || !contour.ContainsPoint(x, y)) {
            continue;
        }
        const double z = UPointVec::GetClosestPoint2D(contour.GetContour(), at).z;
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

void CTrackContourScanner::ScanGrid()
{
    mInsideCount = 0;
    // Each grid point is looked up at its own coordinates: stepping x and y by adding the
    // step drifts past the right and bottom edges and misses the last column and row.
    CTerrainGrid& grid = *mGrid;
    for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
        for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
            CPoint p = grid.GetPoint(i, j);
            double z = 0.0;
            if (FindHeightAt(p.x, p.y, z)) {
                p.z = z;
                grid.SetPoint(i, j, p);
                grid.SetFixed(i, j, true);
                ++mInsideCount;
            }
        }
    }
    CErr::DebugPrint("Total of %d points inside.", mInsideCount);
}
