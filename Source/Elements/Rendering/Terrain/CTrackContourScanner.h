#pragma once

#include "Source/Elements/Rendering/Terrain/CBoxedContour.h"
#include "platform/system/MacTypes.h"

#include <memory>
#include <vector>

class CDDItem;
class CTerrainGrid;

// Pins the grid points under the track corridors of a layout: builds a contour for every track
// component (corridor 2.5 × the trackbed wide), files them in a grid of buckets over the layout
// and gives every grid point inside a corridor the corridor's height there, marking it fixed.
// Where corridors overlap the lower height wins.
class CTrackContourScanner
{
public:
    CTrackContourScanner(double width, double height, const std::vector<CDDItem*>& elements, double step);
    ~CTrackContourScanner();
    CTrackContourScanner(const CTrackContourScanner&) = delete;
    CTrackContourScanner& operator=(const CTrackContourScanner&) = delete;

    // Hands the scanned grid over; the scanner keeps none afterwards.
    std::unique_ptr<CTerrainGrid> TakeGrid();
    // Whether a corridor covers (x, y) and the lowest corridor height there.
    bool FindHeightAt(double x, double y, double& height) const;
    std::size_t GetContourCount() const { return mContours.size(); }
    // The grid points found inside a corridor.
    int GetInsideCount() const { return mInsideCount; }

private:
    void ElementsToPolyOutlines(const std::vector<CDDItem*>& elements);
    void ContourVectorToBoxedContour(std::vector<tContourType>& contours);
    void BuildIndex();
    std::size_t BucketX(double x) const;
    std::size_t BucketY(double y) const;
    void ScanGrid();

    std::vector<std::unique_ptr<CBoxedContour>> mContours;
    // The contours whose boxes reach into each bucket (the outer buckets reach on outwards),
    // bucket (bx, by) at bx + by × columns: its contours are mBucketed[mBucketStart[b] …
    // mBucketStart[b + 1]). Contours over very many buckets are kept in mWide and tested
    // everywhere instead.
    std::vector<SInt32> mBucketStart;
    std::vector<SInt32> mBucketed;
    std::vector<SInt32> mWide;
    double mBucketWidth = 10.0;
    double mBucketHeight = 10.0;
    std::size_t mColumns = 1;
    std::size_t mRows = 1;
    std::unique_ptr<CTerrainGrid> mGrid;
    double mWidth;
    double mHeight;
    double mStep;
    int mInsideCount = 0;
};
