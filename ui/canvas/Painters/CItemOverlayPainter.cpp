#include "ui/canvas/Painters/CItemOverlayPainter.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/IDrawPort.h"

CItemOverlayPainter::CItemOverlayPainter(CDDItem* pane) : mPane(pane)
{
}

void CItemOverlayPainter::Draw()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    CCompositeItemGeometry* element = mPane ? mPane->GetElement() : nullptr;
    if (!worksheet || !element || (element->GetLayer() && !element->GetLayer()->GetIsVisible())) {
        return;
    }
    const double zoom = worksheet->GetZoomFactor();
    // Rectangles and library elements have no points to drag.
    const bool pointed = UElementInspector::IsFlexElement(element) ||
                         (UElementInspector::IsGenericElement(element) &&
                          (UElementInspector::IsPolyElement(element) || UElementInspector::IsLineElement(element)));
    const bool handles = mPane->IsSelected() && pointed;
    const bool flags = CJoint::GetFlaggedJointCount() > 0;
    // Most panes have nothing to show: their frame is worked out only for those that do.
    SRect32 frame;
    if ((!handles && !flags) || !mPane->CalcLocalFrameRect(frame)) {
        return;
    }
    if (handles) {
        DrawPolyHandles(element, zoom);
    }
    if (flags) {
        element->DrawJointFlags(zoom);
    }
}

void CItemOverlayPainter::DrawPolyHandles(CCompositeItemGeometry* element, double zoom)
{
    auto* poly = dynamic_cast<CPolyBIG*>(element->GetBIGAtIndex(0));
    CErr::CheckNull(poly, __PRETTY_FUNCTION__, "Failed to get polygon component from geometry");
    CPoint origin;
    mPane->GetScaledPosition(origin);
    poly->DrawPointHandles(origin, zoom, element->GetAngle(), false, UDrawPort::Current());
}
