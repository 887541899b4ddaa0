#pragma once

#include "Source/Elements/Rendering/Terrain/CBoxedContour.h"
#include "platform/system/MacTypes.h"

#include <memory>
#include <vector>

class CDDItem;
class CTerrainGrid;

// Pins the grid points under the track corridors of a layout: builds a contour for every track
// component (corridor 2.5 × the trackbed wide) and gives every grid point inside a corridor the
// corridor's height there, marking it fixed. Where corridors overlap the lower height wins.
class CTrackContourScanner
{
public:
    CTrackContourScanner(double width, double height, const std::vector<CDDItem*>& elements, double step);
    ~CTrackContourScanner();
    CTrackContourScanner(const CTrackContourScanner&) = delete;
    CTrackContourScanner& operator=(const CTrackContourScanner&) = delete;

    // Hands the scanned grid over; the scanner keeps none afterwards.
    std::unique_ptr<CTerrainGrid> TakeGrid();
    // Whether a corridor covers (x, y) and the lowest corridor height there: the height the
    // scan gives a grid point at (x, y).
    bool FindHeightAt(double x, double y, double& height) const;
    std::size_t GetContourCount() const { return mContours.size(); }
    // The grid points found inside a corridor.
    int GetInsideCount() const { return mInsideCount; }

private:
    void ElementsToPolyOutlines(const std::vector<CDDItem*>& elements);
    void ContourVectorToBoxedContour(std::vector<tContourType>& contours);
    void ScanGrid();
    void ScanContour(const CBoxedContour& contour, const std::vector<double>& xs, const std::vector<double>& ys);
    void Pin(SInt32 i, SInt32 j, double z);

    std::vector<std::unique_ptr<CBoxedContour>> mContours;
    std::unique_ptr<CTerrainGrid> mGrid;
    // Crossings of the row being scanned, kept between rows and contours.
    std::vector<double> mCrossings;
    double mWidth;
    double mHeight;
    double mStep;
    int mInsideCount = 0;
};
