/*
 * Selects on the worksheet. A press on the canvas becomes a marquee if the mouse moves and goes to
 * ClickCanvasInPlace if not, while a press on an element goes to the element's own pane.
 */
#include "ui/canvas/Tools/CSelectTool.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/Program.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Canvas/CMarqueeSelection.h"

bool CSelectTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    SMouseDownEvent event = mouseDown;
    if (canvas.WaitMouseMoved(event)) {
        CMarqueeSelection::Instance()->DoMarquee(canvas, event);
        if (LView* super = canvas.GetSuperView()) {
            super->Refresh();
        }
    } else {
        ClickCanvasInPlace(canvas, event);
    }
    // Sent after either branch, since both can change the selection the information window
    // describes.
    canvas.BroadcastMessage(msg_UpdateInfoWindow);
    return false;
}

void CSelectTool::ClickCanvasInPlace(CBackgroundView&, const SMouseDownEvent&)
{
    if (CWorksheet* worksheet = EData.edWorksheet.get()) {
        UElementSelection::UnselectAll(worksheet->GetElements(), true);
    }
}

void CSelectTool::ClickElement(CBackgroundView&, CDDItem& pane, const SMouseDownEvent& mouseDown)
{
    // Moving stays allowed unless the preference read next changes this value.
    bool mayMove = true;
    VKUPrefsValue::ReadValue("QVAllowMoveInSelect", Program::Identity().identifier, mayMove);
    pane.HandleClickSelect(mouseDown, mayMove);
}
