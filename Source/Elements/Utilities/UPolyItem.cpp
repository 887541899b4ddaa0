/*
 * Edits single points of a polygon or flex track while holding one other point still on the
 * worksheet. The public edits differ only in the index limit, the change in point count and a
 * small lambda; a shared template does the rest. It notes the anchor, checks the limits, runs the
 * lambda and then has the anchor restored. That order matters, because the shift of the pane is
 * the difference between the anchor's position before and after the edit.
 */
#include "Source/Elements/Utilities/UPolyItem.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/IPointEditCanvas.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CRect/DRect.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"

#include <vector>

namespace
{
void CheckArguments(const CCompositeItemGeometry* element, const CPolyBIG* polygon, const char* function)
{
    CErr::CheckNull(element, function, "Element expected.");
    CErr::CheckNull(polygon, function, "Polygon expected.");
}

// The checks of the anchor: -1 stands for the last point, and the number of points is the
// index of a point appended there.
bool IsAnchorIndex(const CPolyBIG& polygon, int index)
{
    // The upper limit is inclusive because this check also runs after the edit: deleting index 3
    // of 4 points leaves a count of 3, and index 3 must still pass.
    const int count = polygon.GetNumberOfPoints();
    if (count == 0) {
        VKUAlerts::ShowInternalError("Polygon is empty ?");
        return false;
    }
    if (index < -1 || index > count) {
        VKUAlerts::ShowInternalError("Range error for polygon point");
        return false;
    }
    return true;
}

// Worked out anew from the current count, so it follows the same point through an edit at index 0.
// With 4 points the anchor is index 3; deleting point 0 leaves 3 points and the anchor is index 2,
// the same point renumbered. For other indices point 0 serves, as edits behind it don't renumber
// it.
int AnchorIndex(const CPolyBIG& polygon, int index)
{
    const int count = polygon.GetNumberOfPoints();
    return index == 0 && count > 1 ? count - 1 : 0;
}

bool IsFlexTrack(const CPolyBIG& polygon)
{
    return polygon.GetType() == CBasicItemGeometry::kFlexTrack;
}

// An edit of point index, which must lie below end; change is what it does to the number of
// points. The old behaviour let a deletion or an insertion take a flex track below 2 or above
// 5 control points, beyond what its curve is evaluated over.
template <typename Edit>
bool EditPoint(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon, int index, int end, int change,
               Edit edit)
{
    // Must be read before the edit, since afterwards the old position can no longer be measured.
    CPoint anchor;
    if (!UPolyItem::GetAnchorPoint(element, polygon, index, anchor)) {
        return false;
    }
    // Stricter than the anchor check, which lets -1 and the number of points through.
    if (index < 0 || index >= end) {
        VKUAlerts::ShowInternalError("Range error for polygon point");
        return false;
    }
    // The count is tested as it would be after the edit, so a refusal leaves the points untouched:
    // inserting into a flex track of 5 gives 6 and is refused.
    const int count = polygon->GetNumberOfPoints() + change;
    if (IsFlexTrack(*polygon) &&
        (count < CFlexTrackBIG::kMinControlPoints || count > CFlexTrackBIG::kMaxControlPoints)) {
        VKUAlerts::ShowInternalError("A flex track keeps 2 to 5 control points.");
        return false;
    }
    edit();
    if (IsFlexTrack(*polygon)) {
        // Inserting and deleting leave the curve and its length as they were: set the points
        // again so the flex track measures its new curve.
        const std::vector<CPoint> points = polygon->GetPoints();
        polygon->SetPoints(points);
    }
    // The edit is made even when the anchor cannot be restored (no point left).
    UPolyItem::RestoreAnchorPoint(pane, element, polygon, index, anchor);
    return true;
}
} // namespace

// Only the number of points is judged, not their positions, so three coinciding points pass.
bool UPolyItem::NewPolySanityCheck(CCompositeItemGeometry* element)
{
    if (!UElementInspector::IsPolyElement(element)) {
        return true;
    }
    const auto* polygon = dynamic_cast<const CPolyBIG*>(element->GetBIGAtIndex(0));
    CErr::CheckNull(polygon, __PRETTY_FUNCTION__, "Polygon element expected.");
    return polygon->GetNumberOfPoints() >= 3;
}

bool UPolyItem::GetAnchorPoint(CCompositeItemGeometry* element, CPolyBIG* polygon, int index, CPoint& out)
{
    CheckArguments(element, polygon, __PRETTY_FUNCTION__);
    if (!IsAnchorIndex(*polygon, index)) {
        return false;
    }
    // Zoom 1 keeps the anchor independent of the canvas zoom. RestoreAnchorPoint measures with the
    // same zoom and angle, otherwise the difference would contain more than the shift.
    polygon->GetScaledRotatedPoint(out, AnchorIndex(*polygon, index), 1.0, element->GetAngle());
    return true;
}

bool UPolyItem::RestoreAnchorPoint(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon, int index,
                                   const CPoint& before)
{
    CheckArguments(element, polygon, __PRETTY_FUNCTION__);
    if (!IsAnchorIndex(*polygon, index)) {
        return false;
    }
    DRect old;
    // Has to come before the second measurement, so that the shift made by the realignment is
    // included in dx and dy.
    element->AlignComponentsLeftTop(&old);
    CPoint after;
    polygon->GetScaledRotatedPoint(after, AnchorIndex(*polygon, index), 1.0, element->GetAngle());
    // An anchor at (100, 50) before and (80, 50) after gives dx 20 and dy 0, so the pane makes
    // only the horizontal move.
    const double dx = before.x - after.x;
    const double dy = before.y - after.y;

    IPointEditCanvas& canvas = PointEditCanvas::Get();
    canvas.RefreshPane(pane);
    if (dx != 0.0) {
        canvas.MovePaneBy(pane, dx, 0.0);
    }
    if (dy != 0.0) {
        canvas.MovePaneBy(pane, 0.0, dy);
    }
    // The frame is scaled by the zoom and turned into whole numbers, whereas the moves above are
    // passed unscaled.
    const double zoom = canvas.GetZoom();
    SRect32 frame;
    frame.top = VKUNum::d2i(old.top * zoom);
    frame.left = VKUNum::d2i(old.left * zoom);
    frame.bottom = VKUNum::d2i(old.bottom * zoom);
    frame.right = VKUNum::d2i(old.right * zoom);
    canvas.ResizePaneFrame(pane, frame);
    canvas.RefreshPane(pane);
    // Moving the ends can part them from their neighbours, so the old connections are released
    // before new ones are sought.
    if (IsFlexTrack(*polygon)) {
        canvas.DisconnectPaneJoints(pane);
        canvas.SnapCloseJoints();
    }
    return true;
}

bool UPolyItem::DeletePolyPoint(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon, int index)
{
    // Checked here as well as in the helpers, because the number of points is read from the
    // polygon before EditPoint is entered.
    CheckArguments(element, polygon, __PRETTY_FUNCTION__);
    return EditPoint(pane, element, polygon, index, polygon->GetNumberOfPoints(), -1,
                     [polygon, index] { polygon->DelPoint(index); });
}

bool UPolyItem::InsertPolyPoint(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon, int index, int mode)
{
    CheckArguments(element, polygon, __PRETTY_FUNCTION__);
    return EditPoint(pane, element, polygon, index, polygon->GetNumberOfPoints(), 1, [polygon, index, mode] {
        if (mode == 1) {
            polygon->InsertPointBefore(index);
        } else {
            polygon->InsertPointAfter(index);
        }
    });
}

bool UPolyItem::InsertPolyPointAt(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon,
                                  const CPoint& point, int index)
{
    CheckArguments(element, polygon, __PRETTY_FUNCTION__);
    // The limit is one higher than for the other edits, so with 4 points index 4 is accepted and
    // appends. The lambda may hold point by reference because EditPoint runs it before returning.
    return EditPoint(pane, element, polygon, index, polygon->GetNumberOfPoints() + 1, 1,
                     [polygon, index, &point] { polygon->InsertPointAtIdx(index, point); });
}
