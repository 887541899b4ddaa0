/*
 * Scrolls the worksheet by the distance the mouse moved since the last step, with mAnchor carrying
 * the position between events.
 */
#include "ui/canvas/Tools/CHandTool.h"

#include "ui/canvas/Canvas/CBackgroundView.h"

bool CHandTool::ClickCanvas(CBackgroundView&, const SMouseDownEvent& mouseDown)
{
    mAnchor = mouseDown.wherePort;
    return true;
}

void CHandTool::DragOnCanvas(CBackgroundView& canvas, const SPoint32& portPoint, const EventRecord& event)
{
    const std::int32_t factor = (event.modifiers & shiftKey) ? 10 : 1;
    // Anchor minus mouse: dragging from 100 to 90 scrolls by 10, or 100 with shift.
    const std::int32_t dh = (mAnchor.h - portPoint.h) * factor;
    const std::int32_t dv = (mAnchor.v - portPoint.v) * factor;
    if (dh != 0 || dv != 0) {
        canvas.ScrollPinnedImageBy(dh, dv, true);
        // Without this, the distance already scrolled would count again.
        mAnchor = portPoint;
    }
}

void CHandTool::AdjustCanvasCursor(const CBackgroundView& canvas) const
{
    SetThemeCursor(canvas.IsButtonDown() ? kThemeClosedHand : kThemeOpenHand);
}
