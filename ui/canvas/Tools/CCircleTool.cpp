/*
 * Draws a circle in one press, drag and release. The click places a small circle as the active
 * item and moves mState to kSizing; each drag step then resizes and moves that item, or puts it
 * back if it would leave the worksheet; the release returns to kIdle. The press point in mStart,
 * in image pixels, stays fixed as the reference for the whole drag.
 */
#include "ui/canvas/Tools/CCircleTool.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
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

#include <algorithm>
#include <cmath>

namespace
{
// The circle a click starts: radius in millimetres; its bounding square starts at the origin.
constexpr double kNewCircleRadius = 5.0;
// The radius tag stands this far below the mouse.
constexpr std::int32_t kTagDrop = 10;
} // namespace

bool CCircleTool::ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown)
{
    // Reset first, so that a click which places nothing leaves the following drag steps without
    // effect, although the canvas still follows the mouse.
    mState = EState::kIdle;
    if (!CBackgroundView::ActiveLayerIsUsable()) {
        return true;
    }
    UToolSupport::ShowStatus(txt_CircleStarted);
    auto oval = std::make_unique<COvalBIG>();
    oval->SpecifyOvalGeometry(0.0, 0.0, kNewCircleRadius, EData.edLineThickness);
    auto element = UToolSupport::NewShape(std::move(oval));
    const double zoom = canvas.CurrentZoom();
    mStart = canvas.PortToImage(mouseDown.wherePort);
    // The centre is cut to whole millimetres: pixel 205 at zoom 2 gives 102.5, so 102, and the
    // pane's left edge lies at 97.
    const double x = std::trunc(mStart.h / zoom);
    const double y = std::trunc(mStart.v / zoom);
    if (canvas.PlaceNewShape(
            std::make_unique<CDDItem>(nullptr, x - kNewCircleRadius, y - kNewCircleRadius, element.get()))) {
        mState = EState::kSizing;
    }
    return true;
}

void CCircleTool::DragOnCanvas(CBackgroundView& canvas, const SPoint32& portPoint, const EventRecord& event)
{
    CDDItem* shape = CDDItem::sActiveItem;
    if (mState != EState::kSizing || !shape) {
        return;
    }
    // Refreshed before and after the move, so that both the old and the new area are redrawn.
    shape->Refresh();
    auto* oval = dynamic_cast<COvalBIG*>(shape->GetElement()->GetBIGAtIndex(0));
    CErr::CheckNull(oval, __PRETTY_FUNCTION__, "Not an oval");
    const SPoint32 mouse = canvas.PortToImage(portPoint);
    // Position and radius are kept from before the step, since the worksheet check can only be
    // made once the shape has changed.
    CPoint oldPosition;
    shape->GetPosition(oldPosition);
    const double oldRadius = oval->GetRadX();
    double dx = 0.0;
    double dy = 0.0;
    UShapeTools::ResizeOvalToMouse(oval, mStart, mouse, dx, dy, (event.modifiers & optionKey) != 0,
                                   canvas.CurrentZoom());
    // The larger distance decides: dx 30 and dy -40 give 40.
    const double r = std::max(std::fabs(dx), std::fabs(dy));
    const SPoint32 place = UShapeTools::PlaceBySigns(mStart, dx, dy, -r, -r);
    shape->MoveToPixel(place.h, place.v, true, 1);
    shape->Refresh();
    shape->ResizeFrameToGeometry();
    if (shape->IsInsideWorksheet()) {
        canvas.Refresh();
    } else {
        // Radius and position must go back together, and the frame is then fitted to the restored
        // radius.
        oval->SetRadX(oldRadius);
        shape->MoveTo(oldPosition.x, oldPosition.y, true, 1);
        shape->ResizeFrameToGeometry();
    }
    // Read after a possible restore, so a refused step shows the radius the circle really has.
    const SInt32 unit = UUnits::GetPreferredUnit();
    ToolTip::Get().ShowTag(
        portPoint.h, portPoint.v + kTagDrop,
        MacRoman::ToUtf8(VKUStr::FormatIndString(txt_CircleRadiusTag, UUnits::MM2Unit(unit, oval->GetRadX()),
                                                 UUnits::GetUnitStr(unit, true).c_str())));
}

void CCircleTool::MouseUp(CBackgroundView& canvas)
{
    mState = EState::kIdle;
    CCanvasTool::MouseUp(canvas);
}

void CCircleTool::AdjustCanvasCursor(const CBackgroundView&) const
{
    SetThemeCursor(kThemeCross);
}
