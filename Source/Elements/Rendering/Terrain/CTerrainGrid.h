#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/system/MacTypes.h"

#include <vector>

// The regular grid of height points over a layout: (nx + 1) × (ny + 1) points, point (i, j) at
// x = i × step, y = j × step (layout coordinates, y downwards, millimetres), the last column and
// row exactly on the layout's right and bottom edges. A fixed point lies under a track and keeps
// the track's height.
class CTerrainGrid
{
public:
    // nx and ny are width / step and height / step rounded half away from zero. The caller
    // passes a positive, finite width, height and step (the generator makes sure of it).
    CTerrainGrid(double width, double height, double step);

    double GetWidth() const { return mWidth; }
    double GetHeight() const { return mHeight; }
    double GetStep() const { return mStep; }
    SInt32 GetNX() const { return mNX; }
    SInt32 GetNY() const { return mNY; }
    // Every point, index i + j × (nx + 1).
    const std::vector<CPoint>& GetPoints() const { return mPoints; }
    std::size_t Index(SInt32 i, SInt32 j) const { return std::size_t(i) + std::size_t(j) * std::size_t(mNX + 1); }

    // i in 0 … nx, j in 0 … ny.
    CPoint GetPoint(SInt32 i, SInt32 j) const;
    // Copies x, y and z.
    void SetPoint(SInt32 i, SInt32 j, const CPoint& point);
    // Indices clamped into the grid first.
    CPoint GetPointClamped(SInt32 i, SInt32 j) const;
    double GetZ(SInt32 i, SInt32 j) const { return mPoints[Index(i, j)].z; }
    double GetZClamped(SInt32 i, SInt32 j) const;
    void SetZ(SInt32 i, SInt32 j, double z) { mPoints[Index(i, j)].z = z; }
    // The height of the point at an index, in place.
    double& ZAt(std::size_t index) { return mPoints[index].z; }
    bool IsFixed(SInt32 i, SInt32 j) const { return mFixed[Index(i, j)]; }
    bool IsFixedAt(std::size_t index) const { return mFixed[index]; }
    void SetFixed(SInt32 i, SInt32 j, bool fixed) { mFixed[Index(i, j)] = fixed; }

    // The point nearest to (x, y): x / step and y / step rounded half away from zero, then
    // clamped into the grid.
    CPoint GetPointAt(double x, double y) const;
    void SetPointAt(double x, double y, const CPoint& point);
    void SetFixedAt(double x, double y, bool fixed);

private:
    void IndexAt(double x, double y, SInt32& i, SInt32& j) const;

    std::vector<CPoint> mPoints;
    std::vector<bool> mFixed;
    double mWidth;
    double mHeight;
    double mStep;
    SInt32 mNX;
    SInt32 mNY;
};
