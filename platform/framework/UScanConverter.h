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

    struct SCrossing
    {
        double x;
        int winding;
    };

    // The lists a conversion works in, kept by a caller that converts often so that they
    // are allocated once.
    struct SWork
    {
        std::vector<SEdge> edges;
        std::vector<std::size_t> chainEnds; // where each chain of a monotone coverage ends in edges
        std::vector<std::size_t> chainAt;   // the edge of each chain that the current row meets
        std::vector<const SEdge*> active;
        std::vector<SCrossing> crossings;
        std::vector<SRect32> open;
        std::vector<SRect32> next;
    };

    // The covered pixels within limit as disjoint rectangles: runs of one row, merged with
    // the rows below while they run alike.
    static std::vector<SRect32> Rects(const SCoverage& coverage, const SRect32& limit);
    // The same, appended to out. Where every contour runs down on one side and up on the
    // other (ovals, arcs, rounded rectangles, convex polygons), each side's edges are met in
    // order from the top and are walked instead of sorted; the rectangles are the same.
    static void AppendRects(const SCoverage& coverage, const SRect32& limit, SWork& work, std::vector<SRect32>& out);
    // The same from every edge kept sorted in one list, whatever the contours: the reference
    // the walk along the sides is tested against.
    static void AppendRectsByEdgeList(const SCoverage& coverage, const SRect32& limit, SWork& work,
                                      std::vector<SRect32>& out);
};
