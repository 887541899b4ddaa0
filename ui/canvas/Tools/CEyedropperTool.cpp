/*
 * Broadcasts the fill colour of the clicked element to the listeners of CDDItem's broadcaster.
 */
#include "ui/canvas/Tools/CEyedropperTool.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "ui/canvas/CanvasIds.h"

void CEyedropperTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetColorCursor(kEyedropperCursor);
}

void CEyedropperTool::ClickElement(CBackgroundView&, CDDItem& pane, const SMouseDownEvent&)
{
    CCompositeItemGeometry* element = pane.GetElement();
    // An unfilled element sends null, so listeners must check the pointer; otherwise it refers to
    // the element's colour, not a copy.
    RGBColor* colour = element->GetFillMode() ? const_cast<RGBColor*>(&element->GetFillColor()) : nullptr;
    CDDItem::sBroadcaster.BroadcastMessage(msg_ToolPicksColour, colour);
}
