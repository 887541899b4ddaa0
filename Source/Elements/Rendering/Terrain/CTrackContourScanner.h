#pragma once

#include "Source/Elements/Rendering/Terrain/CBoxedContour.h"
#include "platform/system/MacTypes.h"

#include <memory>
#include <vector>

class CDDItem;
class CTerrainGrid;

// Pins the grid points under the track corridors of a layout: builds a contour for every track
// component (corridor 2.5 × the trackbed wide), indexes them by their left edges in steps of
// 10 mm and gives every grid point inside a corridor the corridor's height there, marking it
// fixed. Where corridors overlap the lower height wins.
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
    void BuildLeftEdgeIndex();
    void ScanGrid();

    std::vector<std::unique_ptr<CBoxedContour>> mContours;
    // Entry k / 10 for key k (a multiple of 10 mm, 0 up to the key of the right edge; wider
    // keys only for layouts over 10 km wide): the
    // first contour in sorted order that can hold an x in (k − 10, k]; −1 for none.
    std::vector<SInt32> mIndex;
    double mKeyStep = 10.0;
    std::unique_ptr<CTerrainGrid> mGrid;
    double mWidth;
    double mHeight;
    double mStep;
    int mInsideCount = 0;
};
