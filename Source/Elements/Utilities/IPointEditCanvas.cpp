#include "Source/Elements/Utilities/IPointEditCanvas.h"

#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/services/CServiceRecorder.h"

#include <string>

namespace
{
void Record(const char* call, std::string text = {})
{
    CServiceRecorder::Instance().Record({"pointedit", call, "", std::move(text)});
}
} // namespace

double CHeadlessPointEditCanvas::GetZoom()
{
    return 1.0;
}

void CHeadlessPointEditCanvas::RefreshPane(CDDItem* pane)
{
    Record("refresh");
}

void CHeadlessPointEditCanvas::MovePaneBy(CDDItem* pane, double dx, double dy)
{
    Record("move", VKUStr::Format("%g %g", dx, dy));
}

void CHeadlessPointEditCanvas::ResizePaneFrame(CDDItem* pane, const SRect32& box)
{
    Record("resize", VKUStr::Format("%d %d %d %d", box.top, box.left, box.bottom, box.right));
}

void CHeadlessPointEditCanvas::DisconnectPaneJoints(CDDItem* pane)
{
    Record("disconnect");
}

void CHeadlessPointEditCanvas::SnapCloseJoints()
{
    Record("snap");
}

void CHeadlessPointEditCanvas::FindAllJointsCloseToPoint(const CPoint& pixel, std::vector<CJoint*>& out)
{
    Record("find");
}
