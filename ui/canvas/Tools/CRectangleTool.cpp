/*
 * Draws a rectangle by mouse on the canvas. The click places a small closed polygon and keeps its
 * own position in mStart. Each drag step then reshapes the active item between that fixed point
 * and the mouse, so mStart must not change while sizing. mState ties the calls together: drags
 * count only between a click that placed a shape and the mouse-up.
 */
#include "ui/canvas/Tools/CRectangleTool.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IToolTip.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Shapes/UShapeTools.h"
#include "ui/canvas/Tools/UToolSupport.h"

#include <cmath>

namespace
{
// The size tag stands this far below the mouse.
constexpr std::int32_t kTagDrop = 10;
} // namespace

bool CRectangleTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    // Idle until a shape is really placed, so the drags after a click that placed nothing are
    // ignored.
    mState = EState::kIdle;
    if (!CBackgroundView::ActiveLayerIsUsable()) {
        return true;
    }
    UToolSupport::ShowStatus(txt_RectangleStarted);
    auto element =
        UToolSupport::NewPolyShape({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, kPolySubTypeRectangle, true);
    const double zoom = canvas.CurrentZoom();
    mStart = canvas.PortToImage(mouseDown.wherePort);
    // The position is brought back to zoom 1 and cut to a whole number: 305 at zoom 2 gives 152.5,
    // then 152.
    const double x = std::trunc(mStart.h / zoom);
    const double y = std::trunc(mStart.v / zoom);
    if (canvas.PlaceNewShape(std::make_unique<CDDItem>(nullptr, x, y, element.get()))) {
        mState = EState::kSizing;
    }
    return true;
}

void CRectangleTool::DragOnCanvas(CBackgroundView& canvas, const SPoint32& portPoint, const EventRecord& event)
{
    // No pointer to the new item is kept from the click; the drag relies on it still being the
    // active item and does nothing when there is none.
    CDDItem* shape = CDDItem::sActiveItem;
    if (mState != EState::kSizing || !shape) {
        return;
    }
    shape->Refresh();
    auto* poly = dynamic_cast<CPolyBIG*>(shape->GetElement()->GetBIGAtIndex(0));
    CErr::CheckNull(poly, __PRETTY_FUNCTION__, "Not a polygon");
    const SPoint32 mouse = canvas.PortToImage(portPoint);
    // The corners before this step, put back below if the resized shape is no longer inside the
    // worksheet.
    DRect old;
    UShapeTools::GetRectCorners(poly, old);
    double dx = 0.0;
    double dy = 0.0;
    UShapeTools::ResizeRectToMouse(poly, mStart, mouse, dx, dy, (event.modifiers & shiftKey) != 0,
                                   (event.modifiers & optionKey) != 0, canvas.CurrentZoom());
    const SPoint32 place = UShapeTools::PlaceBySigns(mStart, dx, dy, dx, dy);
    shape->MoveToPixel(place.h, place.v, true, 1);
    shape->Refresh();
    shape->ResizeFrameToGeometry();
    if (shape->IsInsideWorksheet()) {
        canvas.Refresh();
    } else {
        UShapeTools::SetRectCorners(poly, old);
        shape->ResizeFrameToGeometry();
    }
    // Read again after a possible step back, so the tag tells the size the shape has and not the
    // one the mouse asked for.
    DRect now;
    UShapeTools::GetRectCorners(poly, now);
    const SInt32 unit = UUnits::GetPreferredUnit();
    const std::string unitName = UUnits::GetUnitStr(unit, true);
    ToolTip::Get().ShowTag(portPoint.h, portPoint.v + kTagDrop,
                           MacRoman::ToUtf8(VKUStr::FormatIndString(
                               txt_RectangleSizeTag, UUnits::MM2Unit(unit, now.right - now.left), unitName.c_str(),
                               UUnits::MM2Unit(unit, now.bottom - now.top), unitName.c_str())));
}

void CRectangleTool::MouseUp(CBackgroundView& canvas)
{
    mState = EState::kIdle;
    CCanvasTool::MouseUp(canvas);
}

void CRectangleTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetThemeCursor(kThemeCross);
}
