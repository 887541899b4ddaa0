/*
 * Passes canvas requests on to the given pane, the open worksheet or the joint registry. It keeps
 * no state, so the worksheet and the registry are looked up afresh on each call.
 */
#include "Source/Elements/Utilities/IPointEditCanvas.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"

double CWorksheetPointEditCanvas::GetZoom()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    // A zoom of 1.0 stands for one pixel per millimetre, so a caller scaling by it gets unchanged,
    // non-zero numbers.
    return worksheet ? worksheet->GetZoomFactor() : 1.0;
}

void CWorksheetPointEditCanvas::RefreshPane(CDDItem* pane)
{
    if (pane) {
        pane->Refresh();
    }
}

void CWorksheetPointEditCanvas::MovePaneBy(CDDItem* pane, double dx, double dy)
{
    if (pane) {
        pane->MoveBy(dx, dy, true, 1);
    }
}

void CWorksheetPointEditCanvas::ResizePaneFrame(CDDItem* pane, const SRect32& box)
{
    if (pane) {
        pane->ResizeFrameToGeometry(&box);
    }
}

void CWorksheetPointEditCanvas::DisconnectPaneJoints(CDDItem* pane)
{
    if (pane) {
        pane->DisconnectJoints();
    }
}

void CWorksheetPointEditCanvas::SnapCloseJoints()
{
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
}

void CWorksheetPointEditCanvas::FindAllJointsCloseToPoint(const CPoint& pixel, std::vector<CJoint*>& out)
{
    // Earlier entries in out are not cleared here.
    CWSJointsManager::Instance()->FindAllJointsCloseToPoint(pixel, out);
}
