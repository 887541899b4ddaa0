/*
 * Turns a mouse drag into the size of a rectangle or circle and into the place of its pane. Both
 * resize methods get signed offsets and an extent in pixels from Extent and divide just the extent
 * by the zoom, so outDX and outDY stay in pixels. PlaceBySigns looks at nothing but the signs of
 * such offsets.
 */
#include "ui/canvas/Shapes/UShapeTools.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"

#include <algorithm>
#include <cmath>

namespace
{
// The offsets from the start that the shape's corner lies at, and the shape's extent
// (pixels); centred shapes reach as far on the other side of the start.
void Extent(const SPoint32& start, const SPoint32& mouse, bool centred, double& outDX, double& outDY, double& outW,
            double& outH)
{
    const double dx = double(mouse.h) - start.h;
    const double dy = double(mouse.v) - start.v;
    if (centred) {
        // Negative whichever way the mouse went: from 100 to 130 the corner lies at -30 and the
        // width is 60.
        outDX = -std::fabs(dx);
        outDY = -std::fabs(dy);
        outW = 2.0 * std::fabs(dx);
        outH = 2.0 * std::fabs(dy);
    } else {
        outDX = dx;
        outDY = dy;
        outW = std::fabs(dx);
        outH = std::fabs(dy);
    }
}
} // namespace

void UShapeTools::GetRectCorners(const CPolyBIG* rect, DRect& out)
{
    auto* poly = const_cast<CPolyBIG*>(rect);
    if (!poly || poly->GetNumberOfPoints() < 4) {
        return;
    }
    out.left = poly->GetPoint(0)->x;
    out.top = poly->GetPoint(0)->y;
    out.right = poly->GetPoint(2)->x;
    out.bottom = poly->GetPoint(2)->y;
}

void UShapeTools::SetRectCorners(CPolyBIG* rect, const DRect& corners)
{
    if (!rect || rect->GetNumberOfPoints() < 4) {
        return;
    }
    // The points run around the rectangle, so that 0 and 2 are the opposite corners GetRectCorners
    // reads back.
    const double xs[] = {corners.left, corners.right, corners.right, corners.left};
    const double ys[] = {corners.top, corners.top, corners.bottom, corners.bottom};
    for (int i = 0; i < 4; ++i) {
        CPoint* p = rect->GetPoint(i);
        p->x = xs[i];
        p->y = ys[i];
    }
}

void UShapeTools::ResizeRectToMouse(CPolyBIG* rect, const SPoint32& start, const SPoint32& mouse, double& outDX,
                                    double& outDY, bool square, bool centred, double zoom)
{
    double w = 0.0;
    double h = 0.0;
    Extent(start, mouse, centred, outDX, outDY, w, h);
    double width = w / zoom;
    double height = h / zoom;
    if (square) {
        const bool wider = width >= height;
        width = height = std::max(width, height);
        if (wider) {
            // The shorter offset grows to the longer one but keeps its sign, so the square stays
            // on the mouse's side: 40 and -10 become 40 and -40.
            outDY = std::copysign(std::fabs(outDX), outDY);
        } else {
            outDX = std::copysign(std::fabs(outDY), outDX);
        }
    }
    DRect corners;
    GetRectCorners(rect, corners);
    // Width and height are stored as right and bottom, so they are the true size only while point
    // 0 lies at 0, 0.
    corners.right = width;
    corners.bottom = height;
    SetRectCorners(rect, corners);
}

void UShapeTools::ResizeOvalToMouse(COvalBIG* oval, const SPoint32& start, const SPoint32& mouse, double& outDX,
                                    double& outDY, bool centred, double zoom)
{
    double w = 0.0;
    double h = 0.0;
    Extent(start, mouse, centred, outDX, outDY, w, h);
    if (oval) {
        // The larger extent is the diameter: 80 by 60 pixels at zoom 2 give 80 x 0.5 / 2 = 20.
        oval->SetRadX(std::max(std::max(w, h) * 0.5 / zoom, kMinRadius));
    }
}

SPoint32 UShapeTools::PlaceBySigns(const SPoint32& start, double dx, double dy, double offH, double offV)
{
    double h = start.h;
    double v = start.v;
    if (dx < 0.0) {
        h += offH;
    }
    if (dy < 0.0) {
        v += offV;
    }
    return SPoint32{static_cast<std::int32_t>(h), static_cast<std::int32_t>(v)};
}
