/*
 * Fills the area under a worksheet's elements in up to three separate passes: the grey surround,
 * the coloured background with its optional grid, and the black edge lines. DrawBackground takes
 * scheme, spacing and zoom from the open worksheet and hands the grid to DrawGrid, which relies on
 * the foreground colour set just before. Positions are image pixels, and ImageToLocal turns them
 * into view coordinates for the grid lines and the edge tests. Without a current port nothing is
 * drawn.
 */
#include "ui/canvas/Painters/CWSBackgroundPainter.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/StColorPenState.h"
#include "ui/canvas/Painters/CPatternManager.h"
#include "ui/canvas/Painters/UColorScheme.h"

#include <cmath>

SPoint32 CWSBackgroundPainter::ImageToLocal(double h, double v) const
{
    // Converted to whole pixels before the view shifts the point; without a view the image point
    // itself is the result.
    const SPoint32 image{VKUNum::d2i(h), VKUNum::d2i(v)};
    SPoint32 local = image;
    if (mView) {
        mView->ImageToLocalPoint(image, local);
    }
    return local;
}

void CWSBackgroundPainter::PaintOutside(const SRect32& localRect)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    port->PenNormal();
    port->RGBForeColor(kOutsideGrey);
    port->PaintRect(localRect);
    port->PenNormal();
    port->RGBForeColor({0, 0, 0});
}

void CWSBackgroundPainter::DrawBackground(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    IDrawPort* port = UDrawPort::Current();
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!port || !worksheet) {
        return;
    }
    RGBColor grid;
    RGBColor background;
    UColorScheme::GetSchemeColors(worksheet->Settings().colorScheme, grid, background);
    // Both colours stay set on the port after this method: EraseRect needs the background colour,
    // and DrawGrid draws in the grid colour without setting one itself.
    port->RGBForeColor(grid);
    port->RGBBackColor(background);
    SRect32 area;
    C2DPainterIF::Instance()->MakeRect(area, left, top, right, bottom);
    port->EraseRect(area);
    if (worksheet->Settings().showGrid) {
        // The spacing is in the user's preferred unit and the zoom in pixels per millimetre, so a
        // spacing of 1 cm at zoom 2 gives 1 * 2 * 10 = 20 pixels.
        const double step =
            UUnits::Unit2MM(UUnits::GetPreferredUnit(), worksheet->Settings().gridSpacing * worksheet->GetZoomFactor());
        DRect rect;
        rect.top = top;
        rect.left = left;
        rect.bottom = bottom;
        rect.right = right;
        DrawGrid(rect, step);
    }
}

void CWSBackgroundPainter::DrawGrid(const DRect& rect, double step)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port || !std::isfinite(step) || step < kMinGridStep) {
        return;
    }
    // Puts the pen and colours back on return, so the grid pattern does not leak into later
    // drawing.
    StColorPenState saved(*port);
    port->PenPat(CPatternManager::Instance()->GetPattern(CPatternManager::kGrid));
    // Starts on a multiple of step, not at the rectangle's edge, so that partial repaints meet the
    // same lines: left 25 and step 10 start at 25 - 5 = 20.
    for (double x = rect.left - std::fmod(rect.left, step); x < rect.right; x += step) {
        if (x > 0.0) {
            const SPoint32 from = ImageToLocal(x, rect.top);
            const SPoint32 to = ImageToLocal(x, rect.bottom);
            port->MoveTo(from.h, from.v);
            port->LineTo(to.h, to.v);
        }
    }
    for (double y = rect.top - std::fmod(rect.top, step); y < rect.bottom; y += step) {
        if (y > 0.0) {
            const SPoint32 from = ImageToLocal(rect.left, y);
            const SPoint32 to = ImageToLocal(rect.right, y);
            port->MoveTo(from.h, from.v);
            port->LineTo(to.h, to.v);
        }
    }
}

void CWSBackgroundPainter::DrawWorksheetFrame(SInt32 options, std::int32_t left, std::int32_t top, std::int32_t right,
                                              std::int32_t bottom, std::int32_t imageWidth, std::int32_t imageHeight)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    port->RGBForeColor({0, 0, 0});
    C2DPainterIF& painter = *C2DPainterIF::Instance();
    // Keeps the lines from running past the worksheet: with right at 900 and an image 800 wide, xr
    // is 800.
    const std::int32_t xr = std::min(right, imageWidth);
    const std::int32_t yb = std::min(bottom, imageHeight);
    if (options & kLeftTopEdges) {
        // The left and top edges lie at image coordinate 0, so an area starting further in does
        // not touch them.
        if (left <= 0) {
            painter.MoveTo(left, yb);
            painter.LineTo(left, top);
        }
        if (top <= 0) {
            painter.MoveTo(left, top);
            painter.LineTo(xr, top);
        }
    }
    if (options & kRightBottomEdges) {
        SRect32 frame;
        if (mView) {
            mView->CalcLocalFrameRect(frame);
        }
        // An edge scrolled out of the view is skipped; positions exactly on the frame's border
        // still count as inside, and without a view the test passes.
        const auto inFrame = [&](std::int32_t h, std::int32_t v) {
            const SPoint32 p = ImageToLocal(h, v);
            return !mView || (p.h >= frame.left && p.h <= frame.right && p.v >= frame.top && p.v <= frame.bottom);
        };
        if (inFrame(imageWidth, top)) {
            painter.MoveTo(xr, top);
            painter.LineTo(xr, yb);
        }
        if (inFrame(left, imageHeight)) {
            painter.MoveTo(xr, yb);
            painter.LineTo(left, yb);
        }
    }
}
