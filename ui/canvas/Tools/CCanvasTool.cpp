/*
 * Supplies the default behaviour that tools inherit: a mouse-up finishes the shape being drawn,
 * the canvas shows the arrow, and an element pane shows whatever cursor the canvas would. The two
 * static setters pass cursor ids on to the shared CQVMouseCursor.
 */
#include "ui/canvas/Tools/CCanvasTool.h"

#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"

void CCanvasTool::MouseUp(CBackgroundView& canvas)
{
    canvas.FinishDrawnShape();
}

void CCanvasTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetThemeCursor(kThemeArrow);
}

void CCanvasTool::AdjustElementCursor(CBackgroundView& canvas, CDDItem&, const SPoint32& portPoint,
                                      const EventRecord& event) const
{
    // Not AdjustMouse: that looks for the subpane under the mouse, which is the pane asking.
    canvas.AdjustMouseSelf(portPoint, event);
}

void CCanvasTool::SetThemeCursor(std::int32_t id)
{
    CQVMouseCursor::Instance().SetThemeCursor(id);
}

void CCanvasTool::SetColorCursor(std::int16_t id)
{
    CQVMouseCursor::Instance().SetColorCursor(id);
}
