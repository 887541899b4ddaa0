#pragma once

#include "foundation/CRect/DRect.h"
#include "platform/framework/FrameworkTypes.h"

class COvalBIG;
class CPolyBIG;

// The arithmetic of rectangles and circles drawn with the mouse on the canvas. Points are
// image pixels; sizes in the shapes are millimetres at the worksheet's zoom.
class UShapeTools
{
public:
    // Point 0 gives left and top, point 2 right and bottom; nothing below 4 points.
    static void GetRectCorners(const CPolyBIG* rect, DRect& out);
    static void SetRectCorners(CPolyBIG* rect, const DRect& corners);

    // Sizes the rectangle from start to mouse: outDX and outDY say where the corner lies
    // from the start (negative: left or above); square takes the larger side for both,
    // centred makes the start the centre.
    static void ResizeRectToMouse(CPolyBIG* rect, const SPoint32& start, const SPoint32& mouse, double& outDX,
                                  double& outDY, bool square, bool centred, double zoom);
    // The radius from the extent, never below kMinRadius.
    static void ResizeOvalToMouse(COvalBIG* oval, const SPoint32& start, const SPoint32& mouse, double& outDX,
                                  double& outDY, bool centred, double zoom);

    // Where a shape's pane goes: the start moved by offH where dx is negative, by offV where
    // dy is, truncated to pixels.
    static SPoint32 PlaceBySigns(const SPoint32& start, double dx, double dy, double offH, double offV);

    static constexpr double kMinRadius = 2.0;
};
