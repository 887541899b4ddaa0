#pragma once

#include "platform/framework/UDrawShapes.h"

#include <vector>

// Turns a coverage into the pixels it covers, once for every kind of port, so that all
// ports set exactly the same pixels: a pixel is covered when its centre lies inside
// (by winding or by parity, as the coverage says).
class UScanConverter
{
public:
    struct SEdge
    {
        double yTop;
        double yBottom;
        double xAtTop;
        double slope; // dx / dy
        int winding;
    };

    // Where a side crosses a row: the first pixel whose centre lies at or right of it.
    struct SCrossing
    {
        std::int32_t h;
        int winding;
    };

    // One side of a contour that runs down or up once: its points from the top, walked one
    // edge at a time as the rows go down, and the first pixels of the rows it crosses.
    struct SChain
    {
        const std::vector<SPointD>* points = nullptr;
        std::size_t top = 0;       // its first point
        std::size_t bottom = 0;    // its last point
        bool forward = true;       // along the contour's order (its edges run down) or against it
        std::int32_t firstRow = 0; // the rows it crosses within the limit
        std::int32_t endRow = 0;
        std::size_t crossingsAt = 0; // where its rows' crossings start in SWork::chainCrossings
    };

    // The lists a conversion works in, kept by a caller that converts often so that they
    // are allocated once.
    struct SWork
    {
        std::vector<SEdge> edges;
        std::vector<SChain> chains;
        std::vector<std::int32_t> chainCrossings;
        std::vector<double> mirrored;
        std::vector<std::size_t> turns;
        std::vector<std::size_t> chainOrder;
        std::vector<std::size_t> activeChains;
        std::vector<const SEdge*> active;
        std::vector<SCrossing> crossings;
        std::vector<SRect32> open;
        std::vector<SRect32> next;
    };

    // The covered pixels within limit as disjoint rectangles: runs of one row, merged with
    // the rows below while they run alike.
    static std::vector<SRect32> Rects(const SCoverage& coverage, const SRect32& limit);
    // The same, appended to out. Each contour is cut into sides that run down from a top to
    // a bottom (two where it runs down on one side and up on the other: ovals, arcs, rounded
    // rectangles, convex polygons), whose edges are met in order from the top: each side is
    // walked once, edge by edge, instead of keeping the edges sorted at every row (and an
    // oval's other sides are mostly its right side's mirror images). The pixels are the
    // same; touching rectangles may be split otherwise.
    static void AppendRects(const SCoverage& coverage, const SRect32& limit, SWork& work, std::vector<SRect32>& out);
    // The same from every edge kept sorted in one list, whatever the contours: the reference
    // the walk along the sides is tested against.
    static void AppendRectsByEdgeList(const SCoverage& coverage, const SRect32& limit, SWork& work,
                                      std::vector<SRect32>& out);
};
