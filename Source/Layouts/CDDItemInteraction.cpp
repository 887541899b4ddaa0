// The mouse behaviour of an element pane: the canvas's current tool gets clicks, cursor and
// hover; here are what the tools ask of a pane: selection clicks, joints under the mouse, the
// drag of a polygon point and the drag of the selection.
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UFlextrack.h"
#include "Source/Elements/Utilities/UPolyItem.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIA_PolyPointsEdit.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/IElementPaneCanvas.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/CQueryConnectedItems.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/framework/UMouseWait.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/ISoundPlayer.h"
#include "platform/system/services/IStatusText.h"
#include "platform/system/services/IToolTip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Millimetres within which a joint counts as at the element's height.
constexpr double kSameHeight = 0.01;
// Pixels of either side of a selection from which no drag image can be made.
constexpr double kMaxDragPixels = 3500.0;

// A move of the mouse by this many pixels from the click turns it into a drag.
constexpr std::int32_t kDragSlop = 2;

// The point being dragged, or -1 when there is none. All panes share it, so code that ends a point
// drag also tests sActiveItem to be sure the drag is its own.
std::int32_t gActivePolyPoint = -1;

// Hands out a borrowed pointer, null when no layout is open. The layout can be closed or replaced
// while a wait or a drag runs, so callers fetch it again afterwards and compare.
CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}
// Borrowed from an element and set only by FindJointAtPoint. It has to be dropped before the
// element that owns the joint goes.
CJoint* gLastFoundJoint = nullptr;

// Panes of the last accepted drag, kept until the next drag starts (the drop has built
// panes of its own from the drag's data).
std::vector<std::unique_ptr<CDDItem>>& DetachedItems()
{
    // Owns its panes, so a pane that is taken back must be moved out before its entry is erased.
    static std::vector<std::unique_ptr<CDDItem>> items;
    return items;
}

bool BoolPreference(const char* key, bool fallback)
{
    // Starts as the fallback, which is therefore the answer whenever ReadValue leaves the variable
    // alone.
    bool value = fallback;
    VKUPrefsValue::ReadValue(key, Program::Identity().identifier, value);
    return value;
}

int IntPreference(const char* key, int fallback)
{
    int value = fallback;
    VKUPrefsValue::ReadValue(key, Program::Identity().identifier, value);
    return value;
}

std::vector<CDDItem*> SelectedElements(const CWorksheet& worksheet)
{
    std::vector<CDDItem*> selected;
    UElementSelection::GetSelectedElements(worksheet.GetElements(), selected);
    return selected;
}

// The rest of a point drag: each move with the button down is a step, the release ends it.
class CPointDragTracker : public ITracker
{
public:
    explicit CPointDragTracker(CDDItem* pane) : mPane(pane) {}

    void TrackMove(const SPoint32& portPoint, const EventRecord& event) override
    {
        // Both tests fail once the release or a cancel has reset the drag, so a late move changes
        // no point.
        if (CDDItem::sActiveItem == mPane && CDDItem::GetActivePolyPoint() >= 0) {
            mPane->HandleDrag_MovePolyPt(portPoint, event, CDDItem::GetActivePolyPoint());
        }
    }
    void TrackRelease(const SPoint32&, const EventRecord& event) override;
    void TrackCancel() override;

private:
    CDDItem* mPane;
};

// Owns the one tracker there can be; the window only gets a raw pointer to it. Release and cancel
// empty this slot themselves.
std::unique_ptr<CPointDragTracker>& PointDrag()
{
    static std::unique_ptr<CPointDragTracker> tracker;
    return tracker;
}

void CPointDragTracker::TrackRelease(const SPoint32&, const EventRecord& event)
{
    // The window has let go of the tracker: it goes when this call ends.
    std::unique_ptr<CPointDragTracker> self = std::move(PointDrag());
    // The slot is already empty here, so anything started from EventMouseUp can fill it again
    // without destroying the tracker whose method is still running.
    mPane->EventMouseUp(event);
}

void CPointDragTracker::TrackCancel()
{
    // Moved into a local for the same reason as at the release: clearing the slot directly would
    // destroy this object in the middle of its own call.
    std::unique_ptr<CPointDragTracker> self = std::move(PointDrag());
    mPane->CancelPolyPointDrag();
}

void StartPointDrag(LWindow* window, CDDItem* pane)
{
    if (!window) {
        return;
    }
    // The slot has to be filled before StartTracking, which is given the address of the object in
    // it.
    PointDrag() = std::make_unique<CPointDragTracker>(pane);
    window->StartTracking(PointDrag().get());
    // Comes last because a release that reaches the tracker empties the slot and destroys it;
    // nothing after this may use the tracker.
    window->DeliverKeptRelease();
}

// Converts in two steps, port to local and local to image. Without a canvas the point comes back
// unchanged.
SPoint32 PortToImage(const LView* canvas, const SPoint32& port)
{
    SPoint32 image = port;
    if (canvas) {
        SPoint32 local = port;
        canvas->PortToLocalPoint(local);
        canvas->LocalToImagePoint(local, image);
    }
    return image;
}

bool SamePoints(const std::vector<CPoint>& a, const std::vector<CPoint>& b)
{
    // The form with both end iterators makes lists of different length unequal instead of reading
    // past the shorter one. Coordinates are compared exactly, so even the smallest move counts as
    // a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CPoint& p, const CPoint& q) { return p.x == q.x && p.y == q.y && p.z == q.z; });
}

// Connected joints among the elements' own joints.
int ConnectedJointsOf(const std::vector<CDDItem*>& items)
{
    // Counts joints, not pairs: when two elements of the list are connected to each other and each
    // joint points to its partner, that connection adds 2.
    int count = 0;
    for (CDDItem* item : items) {
        std::vector<CJoint*> joints;
        item->GetJoints(joints, true);
        count += static_cast<int>(
            std::count_if(joints.begin(), joints.end(), [](const CJoint* j) { return j->GetConnection() != nullptr; }));
    }
    return count;
}

} // namespace

void CDDItem::ClickSelf(const SMouseDownEvent& mouseDown)
{
    ElementPaneCanvas::Get().ClickElement(*this, mouseDown);
}

void CDDItem::HandleClickSelect(const SMouseDownEvent& mouseDown, bool mayDrag)
{
    CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    const bool shift = (mouseDown.macEvent.modifiers & shiftKey) != 0;
    // A plain click on an unselected pane replaces the selection, and with shift the pane is added
    // to it. A plain click on a selected pane changes nothing, so that a whole selection can be
    // dragged by any of its members.
    if (!mSelected) {
        if (!shift) {
            UElementSelection::UnselectAll(worksheet->GetElements(), true);
        }
        Select(1);
    } else if (shift) {
        Deselect(1);
    }
    // Both watches must exist before the wait, since either object can go while it runs.
    // Afterwards they are asked first, and the short-circuit keeps the later tests from touching a
    // dead pane or layout.
    StLifeWatch lives(*this);
    StLifeWatch layoutLives(*worksheet);
    const bool moved = UMouseWait::WaitMouseMoved(GetWindow(), mouseDown.wherePort, kDragSlop);
    // What ran while the button was held may have taken the element away (deleted, undone, its
    // layout closed or replaced): the click ends there.
    if (!lives.Lives() || !layoutLives.Lives() || OpenWorksheet() != worksheet || worksheet->GetIndexOfItem(this) < 0) {
        return;
    }
    // Also reached when the mouse did move but the tool allows no drag, so a slightly shaky double
    // click still counts there.
    if (!moved || !mayDrag) {
        const std::int16_t clicks = GetClickCount();
        if (clicks == 2 && UElementInspector::IsEditableElement(mElement.get())) {
            sBroadcaster.BroadcastMessage(msg_ElementEditWanted, this);
        } else if (clicks == 3) {
            // The query starts from the first selected element, which need not be the pane that
            // was clicked.
            const std::vector<CDDItem*> selected = SelectedElements(*worksheet);
            if (!selected.empty()) {
                std::vector<CDDItem*> connected;
                CQueryConnectedItems(selected.front()).GetConnectedItems(connected);
                for (CDDItem* item : connected) {
                    // Adds to the selection without clearing it first.
                    item->Select(1);
                }
                StatusText::Get().Print(MacRoman::ToUtf8(VKUStr::FormatCount(
                    kConnectedSelectedText, kOneConnectedSelectedText, static_cast<int>(connected.size()))));
            }
        }
    } else if (MouseIsCloseToPolyPoint(mouseDown.wherePort) < 0) {
        // Returns only when the whole drag is over. The pane may have been deleted by then, hence
        // the second round of life checks before any member is used.
        PerformDragOperation(mouseDown.wherePort, mouseDown.macEvent);
        if (!lives.Lives() || !layoutLives.Lives() || OpenWorksheet() != worksheet) {
            return;
        }
    } else {
        const int handle = MouseIsCloseToPolyPoint(mouseDown.wherePort);
        // Set before the first step, because HandleDrag_MovePolyPt remembers this value and goes
        // back to it when it refuses a step.
        gActivePolyPoint = handle;
        // The shape before the first step: EventMouseUp compares with it and hands it to the
        // undoable edit, and CancelPolyPointDrag puts it back.
        mSavedPolyPoints = static_cast<CPolyBIG*>(mElement->GetBIGAtIndex(0))->GetPoints();
        // The click itself is the first step. It also sets sActiveItem, without which the tracker
        // and EventMouseUp would ignore the drag.
        HandleDrag_MovePolyPt(mouseDown.wherePort, mouseDown.macEvent, handle);
        if (gActivePolyPoint >= 0) {
            StartPointDrag(GetWindow(), this);
        }
    }
    // After an accepted drop the pane may no longer belong to the layout; then there is nothing to
    // announce or redraw.
    if (worksheet->GetIndexOfItem(this) >= 0) {
        sBroadcaster.BroadcastMessage(msg_UpdateInfoWindow, this);
        Refresh();
    }
}

bool CDDItem::CanAppendAtJoint(const CJoint* joint, const EventRecord& event) const
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet || !joint) {
        return false;
    }
    const CLayer* active = worksheet->GetLayerList()->GetActiveLayer();
    if (!active || active->GetLocked() || !active->GetIsVisible()) {
        return false;
    }
    // Both keys together count as the alternate click; shift or option alone is still a plain one.
    const bool alternate = (event.modifiers & shiftKey) && (event.modifiers & optionKey);
    // A flexible track reverses the rule while the preference is off: a plain click gives false
    // and shift with option gives true. For other elements, or with the preference on, it is the
    // other way round.
    if (UElementInspector::IsFlexElement(mElement.get()) && !BoolPreference("QVFlexCanAppend", false)) {
        return alternate;
    }
    return !alternate;
}

CJoint* CDDItem::FindJointAtPoint(const SPoint32& mouse, std::int32_t& outIndex, bool remember)
{
    // Cleared before the early returns, so a search that fails cannot leave the joint of an
    // earlier one behind.
    if (remember) {
        gLastFoundJoint = nullptr;
    }
    outIndex = -1;
    const CWorksheet* worksheet = OpenWorksheet();
    const CBasicItemGeometry* track = mElement->GetFirstTrackBIG();
    if (!worksheet || !track) {
        return nullptr;
    }
    // The pick radius is a percentage of the track gauge, at least 2 mm, cut to whole millimetres.
    // With the factor at 100 and a gauge of 16.5 the radius is 16; with the factor at 10 the 1.65
    // is raised to 2.
    const double radius = std::trunc(std::max(2.0, IntPreference("QVSnapAreaFactor", 100) / 100.0 * track->GetGauge()));
    SPoint32 image = mouse;
    if (const LView* canvas = GetSuperView()) {
        canvas->PortToLocalPoint(image);
    }
    // Dividing by the zoom turns pixels into millimetres, so the pick radius covers the same
    // stretch of track at every zoom. At zoom 2, 100 pixels are 50 mm.
    const double zoom = worksheet->GetZoomFactor();
    const double x = image.h / zoom;
    const double y = image.v / zoom;
    std::vector<CJoint*> joints;
    mElement->GetJoints(joints, false, false);
    CJoint* found = nullptr;
    double best = std::numeric_limits<double>::max();
    // Runs backwards and replaces the best joint only when the new one is strictly nearer; this is
    // what lets the later of two equally near joints win. The test before the decrement also copes
    // with an empty list.
    for (std::size_t i = joints.size(); i-- > 0;) {
        const CPoint& p = joints[i]->GetAbsolutePos();
        const double distance = std::hypot(p.x - x, p.y - y);
        if (distance < radius && distance < best) {
            best = distance;
            found = joints[i];
            outIndex = static_cast<std::int32_t>(i);
        }
    }
    if (found) {
        // The joints came straight from the element and not through the pane's GetJoints, so the
        // owner has to be set here.
        found->SetOwner(this);
    }
    if (remember) {
        gLastFoundJoint = found;
    }
    return found;
}

void CDDItem::AdjustCursor(const SPoint32& portPoint, const EventRecord& event)
{
    ElementPaneCanvas::Get().AdjustElementCursor(*this, portPoint, event);
}

void CDDItem::MouseWithin(const SPoint32& portPoint, const EventRecord& event)
{
    if (!OpenWorksheet()) {
        return;
    }
    // Point drags follow the mouse through their tracker; here only the tool's hover.
    ElementPaneCanvas::Get().ElementMouseWithin(*this, portPoint, event);
}

void CDDItem::ShowNameTag()
{
    if (!UElementInspector::IsGenericElement(mElement.get()) || UElementInspector::IsFlexElement(mElement.get())) {
        ShowTag(MacRoman::ToUtf8(mElement->GetName() + ": " + mElement->GetDescription()));
    }
}

void CDDItem::EventMouseUp(const EventRecord& event)
{
    // A release without a point drag of this pane skips the edit and only goes on to the canvas
    // below.
    if (gActivePolyPoint >= 0 && sActiveItem == this) {
        auto* poly = dynamic_cast<CPolyBIG*>(mElement->GetBIGAtIndex(0));
        if (!poly) {
            VKUAlerts::ShowInternalError("Active polygon handle but not a polygon element in CDDItem::EventMouseUp()");
        } else if (!SamePoints(poly->GetPoints(), mSavedPolyPoints)) {
            // The polygon already has its new shape, so the action is given both sets of points. A
            // drag that ends exactly where it began posts nothing.
            LCommander::PostToChain(
                std::make_unique<CIA_PolyPointsEdit>(this, mSavedPolyPoints, poly->GetPoints(), gActivePolyPoint,
                                                     UElementInspector::IsFlexElement(mElement.get())));
        }
        // Reset only now, since the action above still needed the index of the dragged point.
        gActivePolyPoint = -1;
        sActiveItem = nullptr;
    }
    if (LView* canvas = GetSuperView()) {
        canvas->EventMouseUp(event);
    }
}

void CDDItem::CancelPolyPointDrag()
{
    if (gActivePolyPoint >= 0 && sActiveItem == this) {
        if (auto* poly = dynamic_cast<CPolyBIG*>(mElement->GetBIGAtIndex(0)); poly && !mSavedPolyPoints.empty()) {
            CPoint anchor;
            // The anchor has to be read while the polygon still has its dragged shape; after
            // SetPoints the place to hold on to would be lost.
            const bool anchored = UPolyItem::GetAnchorPoint(mElement.get(), poly, gActivePolyPoint, anchor);
            poly->SetPoints(mSavedPolyPoints);
            if (anchored) {
                UPolyItem::RestoreAnchorPoint(this, mElement.get(), poly, gActivePolyPoint, anchor);
            }
            // Done last, once both the old points and the anchor are back, so that the joints fit
            // the final shape.
            mElement->DefineAllJoints();
            Refresh();
        }
        gActivePolyPoint = -1;
        sActiveItem = nullptr;
    }
}

bool CDDItem::MousePosToPolyPt(const SPoint32& mouse, const EventRecord& event, CPoint& out, std::int32_t index)
{
    const CWorksheet* worksheet = OpenWorksheet();
    // A pane that is in no view uses the editing state's canvas for the conversion.
    const LView* canvas = GetSuperView() ? GetSuperView() : EData.edCanvas;
    if (!worksheet) {
        return false;
    }
    const SPoint32 image = PortToImage(canvas, mouse);
    const double zoom = worksheet->GetZoomFactor();
    // Coordinates below 2 pixels are raised to 2, so a mouse beyond the left or top edge keeps the
    // point at that edge instead of being refused. At zoom 2, h = -5 gives 2 / 2 = 1 mm.
    const CPoint model(std::max(image.h, 2) / zoom, std::max(image.v, 2) / zoom, 0.0);
    if (!worksheet->PointIsWithinWSBounds(model)) {
        return false;
    }
    auto* poly = dynamic_cast<CPolyBIG*>(mElement->GetBIGAtIndex(0));
    CErr::CheckNull(poly, __PRETTY_FUNCTION__, "Not a polygon");
    const CPoint& position = mElement->GetPosition();
    // Takes off the element's position and the polygon's offset within it: a mouse at 120 mm, a
    // position of 100 and an offset of 5 give 15.
    out = CPoint(model.x - position.x - poly->GetItemXOffset(), model.y - position.y - poly->GetItemYOffset(), 0.0);
    if (sActiveItem && (event.modifiers & shiftKey)) {
        const std::vector<CPoint>& points = poly->GetPoints();
        const CPoint* neighbour = nullptr;
        // An index equal to the number of points is allowed: it stands for a point about to be
        // added, whose neighbour is the present last one.
        if (index > 0 && static_cast<std::size_t>(index) <= points.size()) {
            neighbour = &points[static_cast<std::size_t>(index) - 1];
        } else if (index == -1 && points.size() > 1) {
            neighbour = &points.back();
        } else if (index == 0 && points.size() > 1) {
            // The first point has no point before it: it is squared to the one after it.
            neighbour = &points[1];
        }
        if (neighbour) {
            // The axis with the smaller difference is levelled. With the neighbour at (10, 10) and
            // the mouse at (12, 30), x becomes 10 and the segment runs vertically; equal
            // differences also give a vertical one.
            if (std::fabs(neighbour->x - out.x) <= std::fabs(neighbour->y - out.y)) {
                out.x = neighbour->x;
            } else {
                out.y = neighbour->y;
            }
        }
    }
    // Turned back by the angles of polygon and element only after the squaring, so that a squared
    // segment is level or upright on the worksheet even when the element is turned.
    if (const CPoint* centre = poly->GetLastCenterPoint()) {
        out.Rotate(*centre, -(poly->GetAngle() + mElement->GetAngle()));
    }
    return true;
}

void CDDItem::HandleDrag_MovePolyPt(const SPoint32& mouse, const EventRecord& event, std::int32_t index)
{
    // Set before the mouse is converted, because MousePosToPolyPt squares the segment only while
    // there is an active item.
    sActiveItem = this;
    auto* poly = dynamic_cast<CPolyBIG*>(mElement->GetBIGAtIndex(0));
    CErr::CheckNull(poly, __PRETTY_FUNCTION__, "Not a polygon");
    // The shape before this step, not before the drag: a refused step falls back to the last good
    // position while the drag goes on.
    const std::vector<CPoint> backup = poly->GetPoints();
    if (backup.empty()) {
        VKUAlerts::ShowInternalError("Polygon is empty (number of points: 0) ?");
        return;
    }
    if (index >= static_cast<std::int32_t>(backup.size())) {
        VKUAlerts::ShowInternalError("Range error for polygon point");
        return;
    }
    // A negative index means the last point: with 4 points, -1 becomes 3.
    const std::size_t at = index < 0 ? backup.size() - 1 : static_cast<std::size_t>(index);
    const std::int32_t previous = gActivePolyPoint;
    CPoint anchor;
    // Read before any point changes; an accepted step uses it at the end to put the anchor back in
    // place.
    UPolyItem::GetAnchorPoint(mElement.get(), poly, index, anchor);
    CPoint point;
    if (!MousePosToPolyPt(mouse, event, point, index)) {
        return;
    }
    CWorksheet* worksheet = OpenWorksheet();
    const LView* canvas = GetSuperView() ? GetSuperView() : EData.edCanvas;
    const SPoint32 image = PortToImage(canvas, mouse);
    const double zoom = worksheet->GetZoomFactor();
    // Restores the active index along with the points, since snapping to a joint may have changed
    // both.
    auto undo = [&] {
        poly->SetPoints(backup);
        gActivePolyPoint = previous;
    };
    if (!worksheet->PointIsWithinWSBounds(CPoint(std::max(image.h, 1) / zoom, std::max(image.v, 1) / zoom, 0.0))) {
        undo();
        return;
    }
    auto* flex = dynamic_cast<CFlexTrackBIG*>(poly);
    CJoint* joint = UFlextrack::GetConnectedJointAtHandle(flex, static_cast<int>(at), CPoint(image.h, image.v, 0.0));
    const CPoint& position = mElement->GetPosition();
    if (!joint) {
        // With no joint under the handle the point simply follows the mouse. The new list is tried
        // on the live polygon and taken back below if a check fails.
        std::vector<CPoint> points = backup;
        points[at] = point;
        poly->SetPoints(points);
    } else if (joint->GetConnection() || std::fabs(joint->GetAbsolutePos().z - position.z) > kSameHeight) {
        // A joint that is already connected, or lies more than 0.01 mm above or below the element,
        // cannot take the end. No point has changed yet, so no undo is needed.
        return;
    } else {
        int handle = static_cast<int>(at);
        UFlextrack::MoveFlexHandle(flex, handle, *joint, position.x + poly->GetItemXOffset(),
                                   position.y + poly->GetItemYOffset(), poly->GetAngle() + mElement->GetAngle());
        // The handle is passed as a variable and stored again, so that the next steps follow the
        // right end should the move have renumbered it.
        gActivePolyPoint = handle;
    }
    const SInt32 unit = UUnits::GetPreferredUnit();
    const std::string unitName = UUnits::GetUnitStr(unit, true);
    // A flex track shows its length and any other polygon the mouse position. Angle brackets
    // around the text mark a step that was refused.
    auto readOut = [&] {
        if (flex) {
            return UDisplayFormat::Format("%.1f %s", UUnits::MM2Unit(unit, mElement->GetTrackLength(1)),
                                          unitName.c_str());
        }
        return UDisplayFormat::Format("%.1f %s / %.1f %s", UUnits::MM2Unit(unit, image.h / zoom), unitName.c_str(),
                                      UUnits::MM2Unit(unit, image.v / zoom), unitName.c_str());
    };
    std::string fault;
    // A result of true means the track is not acceptable and fault holds the reason, which goes to
    // the status line.
    if (flex && UFlextrack::CheckFlexTrack(flex, unit, fault)) {
        undo();
        StatusText::Get().Print(MacRoman::ToUtf8(fault));
        ToolTip::Get().ShowTag(mouse.h, mouse.v, MacRoman::ToUtf8("<" + readOut() + ">"));
        return;
    }
    if (IsInsideWorksheet()) {
        StatusText::Get().Print(std::string());
        // Order matters: the anchor is put back first, then the joints are defined from the final
        // position.
        UPolyItem::RestoreAnchorPoint(this, mElement.get(), poly, index, anchor);
        mElement->DefineAllJoints();
        mElement->SetGrade(CGradeVector());
        ToolTip::Get().ShowTag(mouse.h, mouse.v, MacRoman::ToUtf8(readOut()));
        Refresh();
        return;
    }
    // The new shape would reach over the edge of the worksheet, so the step is taken back and the
    // drag continues from the last good one.
    undo();
    StatusText::Get().Print(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kPointOutsideWorksheetText)));
    ToolTip::Get().ShowTag(mouse.h, mouse.v, MacRoman::ToUtf8("<" + readOut() + ">"));
}

// --- The drag of the selection

bool CDDItem::ClickToDragOnly(const SMouseDownEvent& mouseDown)
{
    // The only case that answers false: an element that does not qualify, or a drag already
    // running. From here on the click counts as taken, even when no drag comes of it.
    if (!UElementInspector::IsPartListElement(mElement.get()) || EData.edDragTask != nullptr) {
        return false;
    }
    StLifeWatch lives(*this);
    if (!UMouseWait::WaitMouseMoved(GetWindow(), mouseDown.wherePort, kDragSlop) || !lives.Lives() ||
        GetSuperView() == nullptr) {
        return true;
    }
    std::unique_ptr<LDragTask> task = ElementPaneCanvas::Get().MakeCopyDragTask(mouseDown.macEvent, this);
    if (task) {
        // Only a borrowed pointer that marks the drag as running; it has to be cleared once the
        // task is gone.
        EData.edDragTask = task.get();
        task->DoDrag();
        task.reset();
        EData.edDragTask = nullptr;
    }
    return true;
}

void CDDItem::PerformDragOperation(const SPoint32& mouse, const EventRecord& event)
{
    CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    DeleteDetachedItems();
    if (!mSelected) {
        // A shift click may just have deselected this pane; the element under the mouse is part of
        // the drag all the same.
        Select(1);
    }
    std::vector<CDDItem*> selection = SelectedElements(*worksheet);
    {
        CPoint origin;
        CPoint size;
        UItemVecOperations::GetElementVectorBounds(selection, origin, size, 2);
        const double zoom = worksheet->GetZoomFactor();
        // One side is enough to refuse: 1000 mm at zoom 3.5 are 3500 pixels. Tested before
        // anything is detached, so a refusal leaves the layout as it was.
        if (size.x * zoom >= kMaxDragPixels || size.y * zoom >= kMaxDragPixels) {
            VKUAlerts::ShowAlertStr(kDragTooLargeTitle, kDragTooLargeText);
            return;
        }
    }
    CWSJointsManager* registry = CWSJointsManager::Instance();
    const int before = registry ? registry->GetNumberOfSnappedJoints() : 0;
    // Must be counted before the panes are detached, as their joints give up their connections
    // then.
    const int inner = ConnectedJointsOf(selection);
    for (CDDItem* pane : selection) {
        // A pass of its own, because every removal shifts the panes above it: of two panes at 3
        // and 4, the second would be recorded as 3 once the first was gone.
        pane->UpdatePaneIndex();
    }
    for (CDDItem* pane : selection) {
        pane->DetachForDrag(mouse);
    }
    std::vector<CGroup*> groups;
    UGroups::GetGroupsInElementVector(selection, groups);
    std::vector<int> serial;
    // Written against the selection as it stands; the same list is used to rebuild the groups
    // after a cancelled drag.
    UGroups::SerializeGroups(groups, selection, serial);
    const int after = registry ? registry->GetNumberOfSnappedJoints() : 0;
    // The sound is for connections to elements left behind. If the count falls from 10 to 4 and 6
    // joints were connected within the selection, it stays silent; with only 4 of them inside, it
    // plays.
    if (after < before && inner != before - after) {
        SoundPlayer::Get().Play(kSndUnsnap);
    }
    if (EData.edDragTask) {
        VKUAlerts::ShowInternalError("EData.edDragTask already in use ?");
        // A stale drag would go on answering the window's moves beside the new one.
        EData.edDragTask->CancelDrag();
        EData.edDragTask = nullptr;
    }
    std::unique_ptr<LDragTask> task = ElementPaneCanvas::Get().MakeDragTask(event, selection);
    CErr::CheckNull(task.get(), __PRETTY_FUNCTION__, "Couldn't create the dragtask");
    EData.edDragTask = task.get();
    StLifeWatch layoutLives(*worksheet);
    const std::int16_t result = task->DoDrag();
    if (!layoutLives.Lives() || OpenWorksheet() != worksheet) {
        // The layout was closed or replaced while the panes were dragged (its closing cancels
        // the drag): they belong to no layout any more, this one among them.
        task.reset();
        EData.edDragTask = nullptr;
        // This pane is among those deleted, so no member may be used after this call;
        // HandleClickSelect asks its life watch for that reason.
        DeleteDetachedItems();
        return;
    }
    // Drops go only to our own windows: there is no trash to drop on.
    const bool trash = false;
    for (CDDItem* pane : selection) {
        pane->RestoreAfterDrag(result, trash);
    }
    task.reset();
    EData.edDragTask = nullptr;
    if (result == userCanceledErr || result == dragNotAcceptedErr) {
        // Each pane put back by AddToWorksheet ends up as the only selected one, so the whole
        // selection has to be made again.
        for (CDDItem* pane : selection) {
            pane->Select(1);
        }
        if (!serial.empty()) {
            std::vector<std::unique_ptr<CGroup>> rebuilt;
            // Possible only now that the panes are back in the worksheet; the worksheet is given
            // the groups only if rebuilding them succeeds.
            if (UGroups::DeserializeGroups(rebuilt, selection, serial)) {
                worksheet->AddGroupVec(rebuilt);
            }
        }
    }
    SetLastPaneClicked(nullptr);
}

void CDDItem::DetachForDrag(const SPoint32& mouse)
{
    // Read first, since the pane's place in the port is lost once it has left the canvas.
    const SRect32 frame = CalcPortFrameRect();
    std::unique_ptr<CDDItem> self = RemoveFromWorksheet(1);
    // Distance from the mouse to the element's origin pixel, not to the frame: with the mouse at
    // 150 and the frame's left at 100, the margin of 10 leaves 40.
    mDragOffset = SPoint32{mouse.h - frame.left - kFrameMargin, mouse.v - frame.top - kFrameMargin};
    if (self) {
        DetachedItems().push_back(std::move(self));
    }
}

void CDDItem::RestoreAfterDrag(std::int16_t result, bool trash)
{
    // After an accepted drop the pane stays in the detached list, unless the drop has reclaimed
    // it, until the next drag clears it.
    if (result != userCanceledErr && result != dragNotAcceptedErr && !trash) {
        return;
    }
    std::unique_ptr<CDDItem> self = ReclaimDetached(this);
    if (self) {
        // The index recorded before detaching brings the pane back to its old depth, and close
        // free joints are connected again.
        AddToWorksheet(std::move(self), mPaneIndex, true, 1);
    }
}

void CDDItem::DeleteDetachedItems()
{
    auto& items = DetachedItems();
    // Each pane leaves the list before it is destroyed, so nothing its destructor runs can find it
    // there half gone.
    while (!items.empty()) {
        std::unique_ptr<CDDItem> front = std::move(items.front());
        items.erase(items.begin());
        front.reset();
    }
}

std::unique_ptr<CDDItem> CDDItem::ReclaimDetached(CDDItem* pane)
{
    auto& items = DetachedItems();
    // Compares addresses only and never reads through the pointer, so a pane that is not in the
    // list simply gives null.
    auto found = std::find_if(items.begin(), items.end(), [pane](const auto& p) { return p.get() == pane; });
    if (found == items.end()) {
        return nullptr;
    }
    // Ownership is taken before the entry is erased; the other way round would delete the pane.
    std::unique_ptr<CDDItem> owned = std::move(*found);
    items.erase(found);
    return owned;
}

std::size_t CDDItem::CountDetachedItems()
{
    return DetachedItems().size();
}

void CDDItem::SetActivePolyPoint(std::int32_t index)
{
    // The value -1 cannot be set this way; the code that ends a drag resets the variable directly.
    if (index >= 0) {
        gActivePolyPoint = index;
    }
}

std::int32_t CDDItem::GetActivePolyPoint()
{
    return gActivePolyPoint;
}

CJoint* CDDItem::GetLastFoundJoint()
{
    return gLastFoundJoint;
}

void CDDItem::ForgetLastFoundJoint()
{
    gLastFoundJoint = nullptr;
}
