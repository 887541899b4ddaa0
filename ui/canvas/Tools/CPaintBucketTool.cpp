/*
 * Broadcasts the clicked pane to the listeners of CDDItem's broadcaster, which do the painting;
 * this tool changes nothing itself.
 */
#include "ui/canvas/Tools/CPaintBucketTool.h"

#include "Source/Layouts/CDDItem.h"
#include "ui/canvas/CanvasIds.h"

void CPaintBucketTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetThemeCursor(kThemeCross);
}

void CPaintBucketTool::ClickElement(CBackgroundView&, CDDItem& pane, const SMouseDownEvent&)
{
    CDDItem::sBroadcaster.BroadcastMessage(msg_ToolPaintsElement, &pane);
}
