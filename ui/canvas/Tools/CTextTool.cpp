/*
 * Turns clicks into messages and creates or edits no text itself. On a text element the message
 * carries that element's pane; for new text it carries none.
 */
#include "ui/canvas/Tools/CTextTool.h"

#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/CanvasIds.h"

bool CTextTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent&)
{
    if (CBackgroundView::ActiveLayerIsUsable()) {
        canvas.BroadcastMessage(msg_ToolNewTextElement);
    }
    return false;
}

void CTextTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetThemeCursor(kThemeIBeam);
}

void CTextTool::ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown)
{
    // Returns after the edit message, so a click on existing text does not also ask for a new
    // element.
    if (UElementInspector::IsTextElement(pane.GetElement())) {
        CDDItem::sBroadcaster.BroadcastMessage(msg_ToolEditsText, &pane);
        return;
    }
    // The new text goes where the mouse is, which the canvas learns from the hover.
    canvas.MouseWithin(mouseDown.wherePort, mouseDown.macEvent);
    CDDItem::sBroadcaster.BroadcastMessage(msg_ToolNewTextElement, nullptr);
}
