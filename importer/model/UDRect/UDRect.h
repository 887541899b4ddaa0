#pragma once

#include "foundation/CRect/DRect.h"
#include "importer/model/UDRect/CGGeometry.h"

// Conversions and turns of bounding boxes.
class UDRect
{
public:
    // Left = x, top = y, right = x + width, bottom = y + height.
    static DRect CGRect2DRect(const CGRect& rect);
    // Moves the box so that its left and top are 0.
    static void ZeroAlignDRect(DRect& rect);
    // Turns the box's corners about the origin by angle (degrees) and makes the box the
    // axis-aligned box around them, moved to 0, 0: the room the turned box needs.
    static void RotateDRect(DRect& rect, double angle);
};
