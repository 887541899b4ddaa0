/*
 * Sends the clicked pane itself to the listeners of CDDItem's broadcaster, and lets a hovered pane
 * show its own name tag.
 */
#include "ui/canvas/Tools/CInformationTool.h"

#include "Source/Layouts/CDDItem.h"
#include "ui/canvas/CanvasIds.h"

void CInformationTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetColorCursor(kInfoCursor);
}

void CInformationTool::ClickElement(CBackgroundView&, CDDItem& pane, const SMouseDownEvent&)
{
    CDDItem::sBroadcaster.BroadcastMessage(msg_ToolShowsElementInfo, &pane);
}

void CInformationTool::ElementMouseWithin(CDDItem& pane)
{
    pane.ShowNameTag();
}
