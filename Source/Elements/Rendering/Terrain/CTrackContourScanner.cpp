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
// Buckets are at least this wide and high (millimetres), and there are at most this many
// along each side of the layout.
constexpr double kMinBucket = 10.0;
constexpr double kMaxBucketsPerSide = 256.0;
// A contour over more buckets than this is tested at every point rather than filed in each.
constexpr std::size_t kMaxBucketsPerContour = 1024;

} // namespace

CTrackContourScanner::CTrackContourScanner(double width, double height, const std::vector<CDDItem*>& elements,
                                           double step)
    : mGrid(std::make_unique<CTerrainGrid>(width, height, step)), mWidth(width), mHeight(height), mStep(step)
{
    ElementsToPolyOutlines(elements);
    BuildIndex();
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

std::size_t CTrackContourScanner::BucketX(double x) const
{
    const double b = std::floor(x / mBucketWidth);
    return b <= 0.0 ? 0 : std::min(static_cast<std::size_t>(std::min(b, 1e9)), mColumns - 1);
}

std::size_t CTrackContourScanner::BucketY(double y) const
{
    const double b = std::floor(y / mBucketHeight);
    return b <= 0.0 ? 0 : std::min(static_cast<std::size_t>(std::min(b, 1e9)), mRows - 1);
}

// A grid of buckets rather than an index of left edges: a left-edge index sends every look-up
// right of a long contour (a flex track along the layout) through every contour before it.
void CTrackContourScanner::BuildIndex()
{
    mBucketWidth = std::max(kMinBucket, mWidth / kMaxBucketsPerSide);
    mBucketHeight = std::max(kMinBucket, mHeight / kMaxBucketsPerSide);
    mColumns = static_cast<std::size_t>(std::clamp(std::ceil(mWidth / mBucketWidth), 0.0, kMaxBucketsPerSide)) + 1;
    mRows = static_cast<std::size_t>(std::clamp(std::ceil(mHeight / mBucketHeight), 0.0, kMaxBucketsPerSide)) + 1;
    struct SSpan
    {
        std::size_t x0, x1, y0, y1;
    };
    std::vector<SSpan> spans;
    spans.reserve(mContours.size());
    std::vector<SInt32> counts(mColumns * mRows + 1, 0);
    mWide.clear();
    for (std::size_t n = 0; n < mContours.size(); ++n) {
        const CRect& box = mContours[n]->GetBox();
        const SSpan span{BucketX(box.GetLeft()), BucketX(box.GetRight()), BucketY(box.GetTop()),
                         BucketY(box.GetBottom())};
        spans.push_back(span);
        if ((span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) > kMaxBucketsPerContour) {
            mWide.push_back(static_cast<SInt32>(n));
            continue;
        }
        for (std::size_t by = span.y0; by <= span.y1; ++by) {
            for (std::size_t bx = span.x0; bx <= span.x1; ++bx) {
                ++counts[bx + by * mColumns];
            }
        }
    }
    mBucketStart.assign(counts.size(), 0);
    for (std::size_t b = 1; b < counts.size(); ++b) {
        mBucketStart[b] = mBucketStart[b - 1] + counts[b - 1];
    }
    mBucketed.assign(static_cast<std::size_t>(mBucketStart.back()), 0);
    std::vector<SInt32> filled(mBucketStart.begin(), mBucketStart.end() - 1);
    for (std::size_t n = 0; n < mContours.size(); ++n) {
        const SSpan& span = spans[n];
        if ((span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) > kMaxBucketsPerContour) {
            continue;
        }
        for (std::size_t by = span.y0; by <= span.y1; ++by) {
            for (std::size_t bx = span.x0; bx <= span.x1; ++bx) {
                mBucketed[static_cast<std::size_t>(filled[bx + by * mColumns]++)] = static_cast<SInt32>(n);
            }
        }
    }
}

bool CTrackContourScanner::FindHeightAt(double x, double y, double& height) const
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    bool any = false;
    const CPoint at(x, y, 0.0);
    auto test = [&](SInt32 n) {
        const CBoxedContour& contour = *mContours[static_cast<std::size_t>(n)];
        // The box first: it rules out nearly every contour of the bucket.
        if (!contour.GetBox().IsInside(at) || !contour.ContainsPoint(x, y)) {
            return;
        }
        const double z = UPointVec::GetClosestPoint2D(contour.GetContour(), at).z;
        // A track of a damaged height gives no height rather than an infinite terrain.
        if (!std::isfinite(z)) {
            return;
        }
        if (!any || z < height) {
            height = z;
        }
        any = true;
    };
    const std::size_t b = BucketX(x) + BucketY(y) * mColumns;
    for (SInt32 k = mBucketStart[b]; k < mBucketStart[b + 1]; ++k) {
        test(mBucketed[static_cast<std::size_t>(k)]);
    }
    for (SInt32 n : mWide) {
        test(n);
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
