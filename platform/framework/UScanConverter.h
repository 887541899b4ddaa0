#pragma once

#include "platform/framework/UDrawShapes.h"

#include <vector>

// Turns a coverage into the pixels it covers, once for every kind of port, so that all
// ports set exactly the same pixels: a pixel is covered when its centre lies inside
// (by winding or by parity, as the coverage says).
class UScanConverter
{
public:
    // The covered pixels within limit as disjoint rectangles: runs of one row, merged with
    // the rows below while they run alike.
    static std::vector<SRect32> Rects(const SCoverage& coverage, const SRect32& limit);
};
