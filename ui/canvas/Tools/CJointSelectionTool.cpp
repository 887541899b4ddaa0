/*
 * Turns clicks into calls on the shared joint selector while a joint operation waits for its
 * joints. The selector holds the picked joints; this tool only looks them up.
 */
#include "ui/canvas/Tools/CJointSelectionTool.h"

#include "Source/Layouts/CDDItem.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Tools/CJointSelector.h"

bool CJointSelectionTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent&)
{
    // Once is enough when the click already ended the selection of a locked program.
    if (!canvas.ClickEndedJointSelection()) {
        CBackgroundView::CancelJointSelection();
    }
    return false;
}

void CJointSelectionTool::ClickElement(CBackgroundView&, CDDItem& pane, const SMouseDownEvent& mouseDown)
{
    std::int32_t index = -1;
    // A miss is passed on as null on purpose: SelectJoint then cancels the selection with a
    // message and a beep.
    CJointSelector::Instance().SelectJoint(pane.FindJointAtPoint(mouseDown.wherePort, index, true));
}

void CJointSelectionTool::AdjustElementCursor(CBackgroundView&, CDDItem& pane, const SPoint32& portPoint,
                                              const EventRecord&) const
{
    std::int32_t index = -1;
    if (pane.FindJointAtPoint(portPoint, index, false)) {
        SetColorCursor(kJointSelectionCursor);
    } else {
        SetThemeCursor(kThemeArrow);
    }
}
