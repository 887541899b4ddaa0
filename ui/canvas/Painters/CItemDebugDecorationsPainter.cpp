#include "ui/canvas/Painters/CItemDebugDecorationsPainter.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UComponentCounts.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"

#include <cstdio>

namespace
{
constexpr std::int32_t kInset = 10;
const STextStyle kDebugFont{"Lucida Grande", 10.0, 0};
} // namespace

CItemDebugDecorationsPainter::CItemDebugDecorationsPainter(CDDItem* pane) : mPane(pane)
{
    mHasFrame = pane && pane->CalcLocalFrameRect(mFrame);
}

void CItemDebugDecorationsPainter::DrawFrame()
{
    IDrawPort* port = UDrawPort::Current();
    if (!port || !mHasFrame) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    port->RGBForeColor(kFrameColor);
    port->FrameRect(mFrame);
}

void CItemDebugDecorationsPainter::DrawCenterCross()
{
    IDrawPort* port = UDrawPort::Current();
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!port || !mHasFrame || !worksheet || !mPane->GetElement()) {
        return;
    }
    CPoint centre;
    mPane->GetElement()->GetCenterPt(centre, worksheet->GetZoomFactor());
    const std::int32_t h = mFrame.left + kInset + std::int32_t(centre.x);
    const std::int32_t v = mFrame.top + kInset + std::int32_t(centre.y);
    StColorPenState saved(*port);
    port->PenNormal();
    port->RGBForeColor({0, 0, 0});
    port->MoveTo(h - 8, v);
    port->LineTo(h + 8, v);
    port->MoveTo(h, v - 8);
    port->LineTo(h, v + 8);
}

void CItemDebugDecorationsPainter::DrawComponentCounts()
{
    CCompositeItemGeometry* element = mPane ? mPane->GetElement() : nullptr;
    if (!element) {
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "S:%d C:%d J:%d", UComponentCounts::GetNumberOfStraightComponents(element),
                  UComponentCounts::GetNumberOfCurveComponents(element), UComponentCounts::GetNumberOfJoints(element));
    DrawDebugText(text, kCountsColor);
}

void CItemDebugDecorationsPainter::DrawLayerName()
{
    const CCompositeItemGeometry* element = mPane ? mPane->GetElement() : nullptr;
    if (!element || !element->GetLayer()) {
        return;
    }
    DrawDebugText(element->GetLayer()->GetName(), kLayerColor);
}

void CItemDebugDecorationsPainter::DrawDebugText(const std::string& text, const RGBColor& colour)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port || !mHasFrame) {
        return;
    }
    SRect32 box{mFrame.top + kInset, mFrame.left + kInset, mFrame.bottom - kInset, mFrame.right - kInset};
    const std::int32_t down = box.Height() >> 1;
    box.top += down;
    box.bottom += down;
    port->DrawTextBox(text, box, kDebugFont, colour, EJustification::Left);
}
