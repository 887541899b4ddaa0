/*
 * Draws a track component's centre line as seen from the side. RenderTrackComponent obtains the
 * line as points in millimetres and draws it twice, a wide edge below and a narrower core on top.
 * DrawPolyline turns the points into port coordinates, clips each segment and strokes it with the
 * colour SetStrokeColor set just before. Origin, visible area and vertical scale come from the
 * CHiProfileRenderOptions that the caller must attach to the drawing options.
 */
#include "ui/canvas/HeightProfile/CGenericHiProfileRenderer.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Utilities/Drawing/CLineClipper.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CRect/CRect.h"
#include "platform/framework/IDrawPort.h"
#include "ui/canvas/HeightProfile/CHiProfileRenderOptions.h"

#include <algorithm>
#include <cmath>

void CGenericHiProfileRenderer::RenderTrackComponent(CBasicItemGeometry& component, const CPoint& position, double zoom,
                                                     double angle, const CGradeVector& grade,
                                                     const CDrawingOptions& options)
{
    // The cast yields null both for absent options and for options of another class, so the check
    // catches either.
    const auto* context = dynamic_cast<const CHiProfileRenderOptions*>(options.renderOptions);
    CErr::CheckNull(context, __PRETTY_FUNCTION__,
                    "Configuration error - no render options for HiProfile render strategy");
    // The port named in the options goes first, the current one is the fallback; with neither,
    // nothing is drawn.
    IDrawPort* port = options.textContext ? options.textContext : UDrawPort::Current();
    if (!port) {
        return;
    }
    // The centre line in millimetres; the zoom is applied where it is drawn.
    std::vector<CPoint> points;
    component.DefineTrackItemOutlineAndHeight(1.0, angle, 0.0, grade, points);
    if (points.empty()) {
        return;
    }
    const double vertical = context->GetVerticalScale();
    if (options.selected) {
        SetStrokeColor(*port, options.selectionColor, 1.0);
        DrawPolyline(position, zoom, vertical, *context, *port, points, 5.0);
    } else {
        // The edge of an unselected track is its own colour at three quarters brightness.
        SetStrokeColor(*port, options.fillColor, 0.75);
        DrawPolyline(position, zoom, vertical, *context, *port, points, 4.0);
    }
    // Drawn last, so it covers the middle of the wide line and leaves the edge showing on both
    // sides.
    SetStrokeColor(*port, options.fillColor, 1.0);
    DrawPolyline(position, zoom, vertical, *context, *port, points, 2.5);
}

void CGenericHiProfileRenderer::DrawPolyline(const CPoint& position, double horizontalScale, double verticalScale,
                                             const CHiProfileRenderOptions& context, IDrawPort& port,
                                             const std::vector<CPoint>& points, double lineWidth)
{
    // The pen hangs right and down from its point: it is moved up and left by half its size
    // so that the line is centred where the path runs.
    const std::int32_t pen = std::max(1, std::int32_t(lineWidth));
    // The pen size is a whole number of at least 1: a width of 2.5 gives a pen of 2 and a shift of
    // 1.
    const double half = pen / 2.0;
    port.PenNormal();
    port.PenSize(pen, pen);
    const SRect32& area = context.area;
    // Grown by one pen size on each side, so that the cut end of a clipped line falls outside the
    // visible area.
    const CRect clip(area.top - pen, area.left - pen, area.Height() + 2.0 * pen, area.Width() + 2.0 * pen);
    const auto toPort = [&](const CPoint& p) {
        // Heights grow upwards while port rows grow downwards, hence the subtraction. With the
        // origin at row 200, height 30 and vertical scale 2, the row is 200 - (60 + 2.5) = 137.5.
        return CPoint(context.origin.h + (position.x + p.x) * horizontalScale,
                      context.origin.v - ((position.z + p.z) * verticalScale + kBaseOffset), 0.0);
    };
    // Starts with the second point, so a single point draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        CPoint from = toPort(points[i - 1]);
        CPoint to = toPort(points[i]);
        const bool finite =
            std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y);
        // Clipping comes before rounding, which keeps far-off points from overflowing the integers
        // below. It works on this segment's own copies, so the next one starts from the unclipped
        // point.
        if (!finite || !CLineClipper::ClipLine(from, to, clip)) {
            continue;
        }
        port.MoveTo(std::int32_t(std::lround(from.x - half)), std::int32_t(std::lround(from.y - half)));
        port.LineTo(std::int32_t(std::lround(to.x - half)), std::int32_t(std::lround(to.y - half)));
    }
}

void CGenericHiProfileRenderer::SetStrokeColor(IDrawPort& port, const RGBColor& colour, double brightness)
{
    // Limited before the conversion, as a larger value would not fit 16 bits: 40000 at 0.75 gives
    // 30000, at 2.0 it gives 65535.
    const auto channel = [brightness](std::uint16_t c) {
        return std::uint16_t(std::clamp(c * brightness, 0.0, 65535.0));
    };
    port.RGBForeColor({channel(colour.red), channel(colour.green), channel(colour.blue)});
}
