/*
 * Takes the held element from the canvas and creates an item from it; the local pointer deletes
 * the element on return.
 */
#include "ui/canvas/Tools/CPlaceHeldElementTool.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "ui/canvas/Canvas/CBackgroundView.h"

bool CPlaceHeldElementTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    const std::unique_ptr<CCompositeItemGeometry> held = canvas.TakeHeldElement();
    canvas.CreateNewItem(mouseDown.wherePort, held.get());
    return false;
}
