/*
 * Feeds the shared CTapeMeasure with the start point on the click and a new end point on each
 * drag, along with the modifier keys of that moment. The tool keeps no state of its own.
 */
#include "ui/canvas/Tools/CTapeMeasureTool.h"

#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Tape/CTapeMeasure.h"

namespace
{
// Lies in the plane, with z at 0.
CPoint ImagePoint(const CBackgroundView& canvas, const SPoint32& portPoint)
{
    const SPoint32 image = canvas.PortToImage(portPoint);
    return CPoint(image.h, image.v, 0.0);
}
} // namespace

bool CTapeMeasureTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    CTapeMeasure::Instance().HandleStartPoint(ImagePoint(canvas, mouseDown.wherePort), mouseDown.macEvent.modifiers);
    return true;
}

void CTapeMeasureTool::DragOnCanvas(CBackgroundView& canvas, const SPoint32& portPoint, const EventRecord& event)
{
    CTapeMeasure::Instance().HandleEndPoint(ImagePoint(canvas, portPoint), event.modifiers);
}

void CTapeMeasureTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetThemeCursor(kThemeCross);
}
