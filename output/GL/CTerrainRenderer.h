#pragma once

#include "output/GL/IGLCalls.h"

#include <vector>

class CPosixRandom;
class CPoint;
class CTerrainGrid;

// Draws a finished terrain grid: strips of triangles in a green that brightens with height,
// shaded by each point's normal, closed on its four sides by grey skirts reaching 0.5 mm below
// zero. Lives only while the terrain is drawn; the caller chooses smooth shading.
class CTerrainRenderer
{
public:
    static constexpr IGLCalls::Color kBaseColour{0.5F, 0.95F, 0.5F, 1.0F};
    static constexpr IGLCalls::Color kSkirtColour{0.4F, 0.4F, 0.4F, 1.0F};
    static constexpr double kSkirtBottom = -0.5;

    // The small tints of the colours come from random, which the caller seeds and keeps.
    CTerrainRenderer(IGLCalls& gl, const CTerrainGrid& grid, CPosixRandom& random);

    // maximumHeight: the highest element top of the layout; the green is full there and half
    // as bright at zero.
    void Draw(double maximumHeight);

    // The normal of point (i, j): the mean of the unit normals of the four planes through it
    // and its neighbours (at the border a missing neighbour is the point itself, whose
    // degenerate planes count as zero).
    CPoint CalcPointNormal(int i, int j) const;
    void ComputeColours(double maximumHeight);
    const IGLCalls::Color& GetColour(int i, int j) const;

private:
    // Grid coordinates (y downwards) flipped to OpenGL's (y upwards) about the grid's height,
    // on each vertex rather than through the matrix, as the element renderers do.
    void FlippedVertex(double x, double y, double z);
    void FlippedNormal(double x, double y, double z);
    void DrawStrips();
    void DrawSkirts();

    IGLCalls& mGL;
    const CTerrainGrid& mGrid;
    CPosixRandom& mRandom;
    std::vector<IGLCalls::Color> mColours;
    int mNX;
};
