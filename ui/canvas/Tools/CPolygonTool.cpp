/*
 * Builds a polygon or line over many clicks, keeping the unfinished shape in CDDItem::sActiveItem
 * rather than in the tool. The first click places a one-point shape, later clicks go through
 * AddPoint, and a double click or EndGesture leads to FinishShape. That clears the active item and
 * takes the shape out again if it fails the sanity check.
 */
#include "ui/canvas/Tools/CPolygonTool.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UPolyItem.h"
#include "Source/Layouts/Actions/CItemAction.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/LayoutIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LCommander.h"
#include "platform/system/services/IToolTip.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Tools/UToolSupport.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <cmath>
#include <utility>

bool CPolygonTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    if (GetState() == EState::kIdle) {
        BeginShape(canvas, mouseDown);
    } else {
        AddPoint(canvas, mouseDown);
    }
    return true;
}

void CPolygonTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetThemeCursor(kThemeCross);
}

CPolygonTool::EState CPolygonTool::GetState()
{
    return CDDItem::sActiveItem != nullptr ? EState::kDrawing : EState::kIdle;
}

void CPolygonTool::BeginShape(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    if (!CBackgroundView::ActiveLayerIsUsable()) {
        return;
    }
    auto element = UToolSupport::NewPolyShape({{0, 0, 0}}, mLine ? kPolySubTypeLine : kPolySubTypePolygon, !mLine);
    const double zoom = canvas.CurrentZoom();
    const SPoint32 image = canvas.PortToImage(mouseDown.wherePort);
    // Only the first point is cut to whole millimetres; AddPoint keeps fractions.
    const double x = std::trunc(image.h / zoom);
    const double y = std::trunc(image.v / zoom);
    if (!canvas.PlaceNewShape(std::make_unique<CDDItem>(nullptr, x, y, element.get()))) {
        return;
    }
    UToolSupport::ShowStatus(txt_PolygonStarted);
    // Paired with ForgetRememberedText in FinishShape.
    CStatusBar::Instance().RememberCurrentText();
    ToolTip::Get().ShowTag(mouseDown.wherePort.h, mouseDown.wherePort.v,
                           UToolSupport::UnitText(x) + " / " + UToolSupport::UnitText(y));
    LCommander::SetUpdateCommandStatus(true);
}

void CPolygonTool::AddPoint(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    CDDItem* shape = CDDItem::sActiveItem;
    if (!CBackgroundView::ActiveLayerIsUsable() || !shape) {
        return;
    }
    // The first click of the pair has already been handled as a single click, so the second adds
    // no point.
    if (LPane::GetClickCount() == 2) {
        FinishShape();
        return;
    }
    CCompositeItemGeometry* element = shape->GetElement();
    auto* poly = dynamic_cast<CPolyBIG*>(element->GetBIGAtIndex(0));
    CErr::CheckNull(poly, __PRETTY_FUNCTION__, "Not a polygon");
    const double zoom = canvas.CurrentZoom();
    const SPoint32 image = canvas.PortToImage(mouseDown.wherePort);
    CPoint position;
    // Example for one axis: pixel 300 at zoom 2 is 150 mm; with the item at 100 and the polygon
    // offset 10, the point is 40.
    shape->GetPosition(position);
    // The click in the polygon's own frame: relative to the element and the component.
    const CPoint point{image.h / zoom - position.x - poly->GetItemXOffset(),
                       image.v / zoom - position.y - poly->GetItemYOffset(), 0.0};
    // Checked before AddPoint, so a refused click leaves the polygon unchanged.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        UToolSupport::ShowStatus(txt_PolyPointRefused);
        UToolSupport::Beep();
        return;
    }
    poly->AddPoint(point);
    // Aligning the components can change the polygon's offset in the element, so the offsets are
    // read before and after.
    const double oldX = poly->GetItemXOffset();
    const double oldY = poly->GetItemYOffset();
    DRect oldBox;
    element->AlignComponentsLeftTop(&oldBox);
    const double dX = oldX - poly->GetItemXOffset();
    const double dY = oldY - poly->GetItemYOffset();
    shape->Refresh();
    // When a point lies left of the old box, the offset grows, say from 0 to 12; dX is then -12
    // and the pane moves left by 12, which keeps the earlier points where they were drawn. The
    // same holds upwards for dY.
    if (dX < 0.0) {
        shape->MoveBy(dX, 0.0, true, 1);
    }
    if (dY < 0.0) {
        shape->MoveBy(0.0, dY, true, 1);
    }
    ToolTip::Get().ShowTag(mouseDown.wherePort.h, mouseDown.wherePort.v,
                           UToolSupport::UnitText(image.h / zoom) + " / " + UToolSupport::UnitText(image.v / zoom));
    // Comes after the move, so the frame is fitted to the new geometry at its final position.
    shape->ResizeFrameToGeometry();
    shape->Refresh();
    canvas.Refresh();
    canvas.BroadcastMessage(msg_UpdateInfoWindow);
}

void CPolygonTool::FinishShape()
{
    // Cleared before anything else, so GetState reports kIdle from here on and a second call finds
    // nothing to finish.
    CDDItem* shape = std::exchange(CDDItem::sActiveItem, nullptr);
    if (shape == nullptr) {
        return;
    }
    CStatusBar& statusBar = CStatusBar::Instance();
    statusBar.ForgetRememberedText();
    statusBar.ShowText("");
    // A shape that passes stays in the worksheet, with its undo action untouched.
    if (UPolyItem::NewPolySanityCheck(shape->GetElement())) {
        return;
    }
    CQVUndoAttachment* undoer = CQVUndoAttachment::Instance();
    auto* held = undoer ? dynamic_cast<CItemAction*>(undoer->GetAction()) : nullptr;
    // The held action may belong to another item, which must not be undone here.
    if (held && held->GetItem() == shape) {
        // The shape's insertion is the action held for undo: taking that back takes the shape
        // out and leaves the action owning it, as the Undo command would.
        if (!undoer->UndoHeldAction(held)) {
            // Nothing that could undo it: leave it, never delete what an action still holds.
            return;
        }
    } else {
        // The pane is deleted as it leaves the worksheet.
        shape->RemoveFromWorksheet(2);
    }
    // Reached only when the shape was taken out.
    UToolSupport::ShowStatus(txt_PolygonTooFewPoints);
}
