/*
 * Puts one layout element on the canvas: the pane owns its element and keeps frame, joints, group,
 * selection and name in step with it. Positions are held in worksheet millimetres and multiplied
 * by the zoom only for frames, drawing and hit tests. Moves and turns follow one pattern: the
 * joints leave the registry, the geometry changes, the frame follows, and the joints go back. The
 * open worksheet and the canvas are looked up when needed and may be absent. A pane added to the
 * worksheet is owned there; the canvas holds it without owning it.
 */
#include "Source/Layouts/CDDItem.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UElementNameGenerator.h"
#include "Source/Elements/Utilities/UFlextrack.h"
#include "Source/Elements/Utilities/UPolyItem.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/IElementPaneCanvas.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/Geometry/CCIGHitDetection.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/IToolTip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Never destroyed: its listeners (windows) may still leave it while the program ends.
TNeverDestroyed<LBroadcaster> gBroadcaster;
} // namespace

// Bound to the object defined above, which is initialised first because both stand in this file in
// this order.
LBroadcaster& CDDItem::sBroadcaster = *gBroadcaster;
// Borrowed pointer; the destructor clears it when the active pane goes, so it does not dangle.
CDDItem* CDDItem::sActiveItem = nullptr;

namespace
{
// Null while no worksheet is open, so callers test the result before they use the zoom or the
// extent.
CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would turn it negative.
std::int16_t Clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

// Copies the bytes in host order and advances the pointer. memcpy is used because the target
// address need not be aligned for T.
template <typename T> void PutHost(UInt8*& at, T value)
{
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

// The element's origin pixel at the zoom.
SPoint32 PixelAt(const CCompositeItemGeometry& element, double zoom)
{
    return {VKUNum::d2i(element.GetPosition().x * zoom), VKUNum::d2i(element.GetPosition().y * zoom)};
}

// Half the element's box at zoom 1: its centre, as elements are kept aligned to their box.
CPoint HalfBox(CCompositeItemGeometry& element)
{
    // An element without BIGs has no box to measure, so its centre coincides with its position.
    if (element.GetNumberOfBIGs() == 0) {
        return {};
    }
    DRect box;
    element.CalcBoundingBox(box, 1.0);
    return {(box.right - box.left) / 2.0, (box.bottom - box.top) / 2.0, 0.0};
}

// Elements on no layer, a hidden or a locked one cannot be hit.
bool IsLayerUsable(const CCompositeItemGeometry* e)
{
    const CLayer* layer = e->GetLayer();
    return layer && layer->GetIsVisible() && !layer->GetLocked();
}
} // namespace

// Copies the given element, taking x and y from the arguments and z from the source. The superview
// only decides whether the pane is installed; the canvas itself comes from EData.
CDDItem::CDDItem(LView* superview, double x, double y, const CCompositeItemGeometry* element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Failed to create CCompositeItemGeometry instance");
    mElement = std::make_unique<CCompositeItemGeometry>(element);
    mElement->SetPosition({x, y, element->GetPosition().z});
    UpdateNameBuffer();
    if (superview) {
        InstallInCanvas();
    }
}

// Takes over the element at the position it already has and leaves the pane outside the canvas,
// with no joints registered until InstallInCanvas runs.
CDDItem::CDDItem(std::unique_ptr<CCompositeItemGeometry> element) : mElement(std::move(element))
{
    CErr::CheckNull(mElement.get(), __PRETTY_FUNCTION__, "Failed to create CCompositeItemGeometry instance");
    UpdateNameBuffer();
}

// Copies only the element and its position. Group membership and selection are not taken over, and
// the copy is installed at once if the other pane has a superview.
CDDItem::CDDItem(const CDDItem* other)
    : CDDItem(other->GetSuperView(), other->GetElement()->GetPosition().x, other->GetElement()->GetPosition().y,
              other->GetElement())
{
}

// Reads what GetRawRecord wrote: a fixed header, then the element's own data. The element is built
// as a temporary and copied into the pane. On failure the result is null and consumed stays 0; on
// success consumed is the header plus the bytes the reader used, so records can be read one after
// another.
std::unique_ptr<CDDItem> CDDItem::FromRawRecord(LView* superview, const void* record, std::size_t size,
                                                std::size_t* consumed)
{
    if (consumed) {
        *consumed = 0;
    }
    if (!record || size < kRawHeaderSize) {
        VKUAlerts::ShowInternalError("Failed to construct temporary CCompositeItemGeometry from raw data");
        return nullptr;
    }
    const auto* bytes = static_cast<const UInt8*>(record);
    CRawBlockReader raw(bytes + kRawHeaderSize, size - kRawHeaderSize);
    CCompositeItemGeometry temporary(raw);
    if (raw.Failed()) {
        // The element's reader has told the user.
        return nullptr;
    }
    std::int16_t offset[2];
    std::int32_t paneIndex = 0;
    std::memcpy(offset, bytes, sizeof offset);
    // Bytes 4 to 11 hold the frame size and the record size; both are skipped, since the frame is
    // computed from the geometry.
    std::memcpy(&paneIndex, bytes + 12, sizeof paneIndex);
    auto pane = std::make_unique<CDDItem>(superview, temporary.GetPosition().x, temporary.GetPosition().y, &temporary);
    // The record stores v before h, while SPoint32 takes h first, hence the swapped indices.
    pane->mDragOffset = {offset[1], offset[0]};
    pane->mPaneIndex = paneIndex;
    if (consumed) {
        *consumed = kRawHeaderSize + raw.Position();
    }
    return pane;
}

// Undoes every link from outside to this pane while mElement still exists: joints first, then the
// global pointers, then the group. Joints that never entered the registry may still be connected,
// so they are disconnected directly.
CDDItem::~CDDItem()
{
    if (mJointsRegistered) {
        UnregisterJoints();
    } else {
        DisconnectJoints();
    }
    if (EData.edPaletteItem == this) {
        EData.edPaletteItem = nullptr;
    }
    if (sActiveItem == this) {
        sActiveItem = nullptr;
    }
    // The group link is borrowed: the pane leaves its group, which lives on.
    if (mGroup) {
        mGroup->RemoveMember(this);
    }
    mGroup = nullptr;
    // The pane leaves the canvas as a pane (LPane's destructor).
    Refresh();
}

// --- Worksheet and canvas

void CDDItem::InstallInCanvas()
{
    CWorksheet* worksheet = OpenWorksheet();
    if (LView* canvas = EData.edCanvas; canvas && GetSuperView() != canvas) {
        canvas->AddSubPane(this);
    }
    PlaceAtPixelPosition();
    if (!mJointsRegistered) {
        RegisterJoints();
    }
    if (!mElement->GetLayer() && worksheet) {
        mElement->SetLayer(worksheet->GetLayerList()->GetActiveLayer());
    }
}

// Hands the pane to the worksheet and returns a borrowed pointer to it, or null without a
// worksheet or pane. The new pane ends up as the only selection, apart from what its group adds.
CDDItem* CDDItem::AddToWorksheet(std::unique_ptr<CDDItem> pane, std::int32_t paneIndex, bool reconnect,
                                 std::int32_t mode)
{
    CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet || !pane) {
        return nullptr;
    }
    CDDItem* added = worksheet->AddItem(std::move(pane));
    added->InstallInCanvas();
    LView* canvas = EData.edCanvas;
    // Pane indices start at 1 and the last one belongs to the overlay. With 5 subpanes, 1 to 4 are
    // accepted; another index leaves the pane where it was added.
    if (canvas && paneIndex != kKeepOnTop && paneIndex >= 1 && paneIndex <= canvas->CountSubPanes() - 1) {
        const std::int32_t from = canvas->GetSubPaneIndex(added);
        if (from > 0 && canvas->MoveSubPane(from, paneIndex)) {
            // Worksheet items count from 0, so pane 3 corresponds to item 2. Moving both keeps the
            // drawing order and the item order alike.
            worksheet->MoveItemToIndex(added, paneIndex - 1);
        }
    }
    if (reconnect) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, false);
    }
    UElementSelection::UnselectAll(worksheet->GetElements(), false);
    added->Select(mode);
    return added;
}

// Returns the ownership to the caller, who must keep the result if the pane is to live on. Without
// a worksheet the result is null, yet joints and canvas are still left.
std::unique_ptr<CDDItem> CDDItem::RemoveFromWorksheet(std::int32_t mode)
{
    CWorksheet* worksheet = OpenWorksheet();
    std::unique_ptr<CDDItem> removed = worksheet ? worksheet->RemoveItem(this) : nullptr;
    UnregisterJoints();
    if (LView* canvas = GetSuperView()) {
        Refresh();
        // The canvas's owning pointer is released, not destroyed, because the pane belongs to the
        // removed pointer; otherwise it would be deleted twice. Refresh has to come before this,
        // while the pane still has its canvas.
        canvas->RemoveSubPane(this).release();
        if (mode == 2) {
            canvas->Refresh();
        }
    }
    return removed;
}

// The frame starts kFrameMargin pixels left of and above the element's origin, so that outlines at
// the edge have room; the size adds the same margin on the far sides.
void CDDItem::PlaceAtPixelPosition()
{
    SPoint32 origin;
    GetPixelPosition(origin);
    PlaceInSuperImageAt(origin.h - kFrameMargin, origin.v - kFrameMargin, false);
    ResizeFrameToGeometry();
}

// --- Geometry

void CDDItem::GetPosition(CPoint& out) const
{
    out = mElement->GetPosition();
}

// Rounded to whole pixels: position (100, 50) at zoom 1.5 gives (150, 75). Without a worksheet
// both coordinates are -1, which callers receive as an ordinary point.
void CDDItem::GetPixelPosition(SPoint32& out) const
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        out = {-1, -1};
        return;
    }
    out = PixelAt(*mElement, worksheet->GetZoomFactor());
}

// Like GetPixelPosition but unrounded, for work that needs fractions of a pixel. The z of the
// output is left as it was.
void CDDItem::GetScaledPosition(CPoint& out) const
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        out.x = -1.0;
        out.y = -1.0;
        return;
    }
    out.x = mElement->GetPosition().x * worksheet->GetZoomFactor();
    out.y = mElement->GetPosition().y * worksheet->GetZoomFactor();
}

// With relative set, io is taken as the element's position and becomes the centre belonging to it;
// otherwise io is output only. In both cases z is left alone.
void CDDItem::GetCenter(CPoint& io, bool relative) const
{
    const CPoint half = HalfBox(*mElement);
    const CPoint& base = relative ? io : mElement->GetPosition();
    io.x = base.x + half.x;
    io.y = base.y + half.y;
}

// A given box is taken as the element's size in pixels without margins, and a negative size counts
// as 0. Without a box the size is computed from the geometry at the current zoom.
void CDDItem::ResizeFrameToGeometry(const SRect32* box)
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    if (box) {
        ResizeFrameTo(std::max(0, box->Width()) + 2 * kFrameMargin, std::max(0, box->Height()) + 2 * kFrameMargin,
                      false);
        return;
    }
    const SRect32 frame = FrameAtZoom(*mElement, worksheet->GetZoomFactor());
    ResizeFrameTo(frame.Width(), frame.Height(), false);
}

// Computes the frame without touching a pane, so it serves an element that is not on the canvas.
// At zoom 2, an element at (100, 50) with a box of 30 by 10 gives an origin of (200, 100) and a
// size of 60 by 20, plus the margin on each side.
SRect32 CDDItem::FrameAtZoom(CCompositeItemGeometry& element, double zoom)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (element.GetNumberOfBIGs() > 0) {
        DRect bounds;
        element.CalcBoundingBox(bounds, zoom);
        width = std::max(0, VKUNum::d2i(bounds.right - bounds.left));
        height = std::max(0, VKUNum::d2i(bounds.bottom - bounds.top));
    }
    const SPoint32 origin = PixelAt(element, zoom);
    const std::int32_t left = origin.h - kFrameMargin;
    const std::int32_t top = origin.v - kFrameMargin;
    return SRect32{top, left, top + height + 2 * kFrameMargin, left + width + 2 * kFrameMargin};
}

bool CDDItem::IsInsideWorksheet(const CPoint* at) const
{
    const CPoint& p = at ? *at : mElement->GetPosition();
    return IsInsideWorksheetAt(p.x, p.y);
}

namespace
{
// The edges belong to the worksheet: with an extent from 0 to 1000, a box from 0 to 200 fits at x
// = 800 but not at 801. Without a worksheet nothing fits.
bool FitsAt(double x, double y, const DRect& box)
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return false;
    }
    const DRect& extent = worksheet->GetExtent();
    return box.left + x >= extent.left && box.top + y >= extent.top && box.right + x <= extent.right &&
           box.bottom + y <= extent.bottom;
}

// The element's box at zoom 1 placed at (x, y) lies within the open worksheet.
bool ElementFitsAt(CCompositeItemGeometry& element, double x, double y)
{
    DRect box;
    element.CalcBoundingBox(box, 1.0);
    // Without BIGs the box is set to zero size, so the test comes down to whether the point itself
    // lies in the extent.
    if (element.GetNumberOfBIGs() == 0) {
        box = {};
    }
    return FitsAt(x, y, box);
}
} // namespace

bool CDDItem::IsInsideWorksheetAt(double x, double y) const
{
    return ElementFitsAt(*mElement, x, y);
}

// Replaces the point's x by a place 5 millimetres inside the left edge and keeps its y, answering
// whether the box could be put there.
bool CDDItem::FitsAtLeftEdge(const CPoint& point, const DRect& box)
{
    const CWorksheet* worksheet = OpenWorksheet();
    return worksheet && FitsAt(worksheet->GetExtent().left + 5.0, point.y, box);
}

// The same test along the other axis: x is kept and y lies 5 millimetres below the top of the
// extent.
bool CDDItem::FitsAtTopEdge(const CPoint& point, const DRect& box)
{
    const CWorksheet* worksheet = OpenWorksheet();
    return worksheet && FitsAt(point.x, worksheet->GetExtent().top + 5.0, box);
}

// --- Moves, turns and joint snapping

namespace
{
// In degrees: a smaller angle between two joints counts as already aligned, which spares a turn.
constexpr double kSnapAngleTolerance = 0.001;
constexpr double kSnapHeightTolerance = 0.1;

// Into (-180, 180]: every angle, however many turns it holds (190 -> -170, 540 -> 180).
double NormalizeRotation(double angle)
{
    const double a = VKUNum::NormalizeAnglePlusMinus180(angle);
    return a == -180.0 ? 180.0 : a;
}

// Turns the element to the angle and aligns it; returns the position at which it lies where
// it should: with its box centre in place, or (pivot given) with the centre turned by delta
// about the pivot. Without a view the position stays. Used alike on the element and on a
// probe copy of it, so that the probe's answer is exactly the element's.
CPoint TurnGeometry(CCompositeItemGeometry& element, double angle, const CPoint* pivot, double delta, bool inView)
{
    const CPoint position = element.GetPosition();
    // Taken before SetAngle, because the box changes with the angle and the old centre could not
    // be recovered afterwards.
    const CPoint oldCentre = position + HalfBox(element);
    element.SetAngle(angle);
    DRect shift;
    element.AlignComponentsLeftTop(&shift);
    if (!inView) {
        return position;
    }
    CPoint to = position;
    if (pivot) {
        CPoint turned = oldCentre;
        turned.Rotate(pivot->x, pivot->y, delta);
        if (element.GetNumberOfBIGs() == 0) {
            shift = {};
        }
        to.x += turned.x - oldCentre.x + shift.left;
        to.y += turned.y - oldCentre.y + shift.top;
    } else {
        // A box of 40 by 20 at (100, 100) has its centre at (120, 110). Turned by 90 degrees it
        // measures 20 by 40, with its centre at (110, 120), so the position moves by (10, -10) to
        // (110, 90) and the centre is back at (120, 110).
        const CPoint newCentre = position + HalfBox(element);
        to.x += oldCentre.x - newCentre.x;
        to.y += oldCentre.y - newCentre.y;
    }
    return to;
}

// Pixels of the open worksheet's zoom; false without one.
bool PixelsToMillimetres(std::int32_t h, std::int32_t v, double& x, double& y)
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return false;
    }
    x = h / worksheet->GetZoomFactor();
    y = v / worksheet->GetZoomFactor();
    return true;
}
} // namespace

// Returns how many joints left the registry, and callers register again only if it is above 0. The
// flag is cleared first, so a nested call, such as MoveTo within Turn, gets 0 and leaves the
// registering to the outer one.
int CDDItem::TakeJointsOut()
{
    if (!mJointsRegistered) {
        return 0;
    }
    mJointsRegistered = false;
    CWSJointsManager* registry = CWSJointsManager::Instance();
    if (!registry) {
        // The program's objects have ended: no registry to leave, but no joint of another
        // pane may be left pointing at this one's.
        DisconnectJoints();
        return 0;
    }
    return registry->RemoveJointsForItem(this);
}

void CDDItem::RefreshWithOverlay()
{
    Refresh();
    // The overlay pane is always the canvas's last subpane.
    if (LView* canvas = GetSuperView(); canvas && canvas->CountSubPanes() > 0) {
        // Subpanes count from 1, so the count is also the last index. The test against this avoids
        // a second refresh of the pane itself.
        if (LPane* overlay = canvas->GetSubPaneAt(canvas->CountSubPanes()); overlay && overlay != this) {
            overlay->Refresh();
        }
    }
}

// The element's centre is measured in pixels from its origin and then shifted by the frame's
// corner in the port, which places the text over the element.
void CDDItem::ShowTag(const std::string& text)
{
    const CWorksheet* worksheet = OpenWorksheet();
    CPoint centre;
    mElement->GetCenterPt(centre, worksheet ? worksheet->GetZoomFactor() : 1.0);
    const SRect32 frame = CalcPortFrameRect();
    ToolTip::Get().ShowTag(VKUNum::d2i(centre.x) + frame.left, VKUNum::d2i(centre.y) + frame.top, text);
}

// Mode 2 refuses a place outside the worksheet before anything has changed; other modes move
// without that test. Unless quiet, a tag shows the new place in the user's preferred unit.
bool CDDItem::MoveTo(double x, double y, bool quiet, std::int32_t mode)
{
    if (mode == 2 && !IsInsideWorksheetAt(x, y)) {
        return false;
    }
    const int registered = TakeJointsOut();
    const bool inView = GetSuperView() != nullptr;
    if (inView) {
        // Marks the old place for redrawing; the refresh after the move covers the new one.
        // Skipping either would leave a stale image or a missing one.
        Refresh();
    }
    CPoint position = mElement->GetPosition();
    position.x = x;
    position.y = y;
    mElement->SetPosition(position);
    SPoint32 origin;
    GetPixelPosition(origin);
    PlaceInSuperImageAt(origin.h - kFrameMargin, origin.v - kFrameMargin, false);
    if (inView) {
        RefreshWithOverlay();
    }
    if (registered > 0) {
        RegisterJoints();
    }
    if (!quiet) {
        int displayMode = 1;
        VKUPrefsValue::ReadValue("QVElmPosDisplayMode", Program::Identity().identifier, displayMode);
        CPoint shown = position;
        // Setting 2 shows the centre instead of the position, and 1 is the default when no
        // preference is stored.
        if (displayMode == 2) {
            GetCenter(shown, false);
        }
        const SInt32 unit = UUnits::GetPreferredUnit();
        const std::string unitName = MacRoman::ToUtf8(UUnits::GetUnitStr(unit, true));
        ShowTag(UDisplayFormat::Format("%.1f %s / %.1f %s", UUnits::MM2Unit(unit, shown.x), unitName.c_str(),
                                       UUnits::MM2Unit(unit, shown.y), unitName.c_str()));
    }
    return true;
}

bool CDDItem::MoveToPixel(std::int32_t h, std::int32_t v, bool quiet, std::int32_t mode)
{
    double x = 0.0;
    double y = 0.0;
    return PixelsToMillimetres(h, v, x, y) && MoveTo(x, y, quiet, mode);
}

// Goes through MoveTo, so the bounds test, the joints and the tag behave as for an absolute move.
// The offset is in millimetres.
bool CDDItem::MoveBy(double dx, double dy, bool quiet, std::int32_t mode)
{
    const CPoint& p = mElement->GetPosition();
    return MoveTo(p.x + dx, p.y + dy, quiet, mode);
}

bool CDDItem::MoveByPixels(std::int32_t dh, std::int32_t dv, bool quiet, std::int32_t mode)
{
    double dx = 0.0;
    double dy = 0.0;
    return PixelsToMillimetres(dh, dv, dx, dy) && MoveBy(dx, dy, quiet, mode);
}

// Shared by the rotations about the own centre and about a pivot. In mode 2, a turn that would
// leave the worksheet returns false with the element untouched. Without a superview the angle is
// still set but the position stays, and the result is false.
bool CDDItem::Turn(double angle, const CPoint* pivot, double delta, bool quiet, std::int32_t mode)
{
    const bool inView = GetSuperView() != nullptr;
    if (inView && mode == 2) {
        // A turn that would be refused changes nothing: it is tried on a copy first. (It used
        // to drop the element's connections and leave it a hair off its old place.)
        CCompositeItemGeometry probe(mElement.get());
        const CPoint to = TurnGeometry(probe, angle, pivot, delta, true);
        if (!ElementFitsAt(probe, to.x, to.y)) {
            return false;
        }
    }
    const int registered = TakeJointsOut();
    Refresh();
    const CPoint to = TurnGeometry(*mElement, angle, pivot, delta, inView);
    if (inView) {
        // Mode 1, since the bounds were tested on the probe where that was asked for. The joints
        // are already out, so MoveTo does not register them; that happens once, below.
        MoveTo(to.x, to.y, true, 1);
    }
    if (registered > 0) {
        RegisterJoints();
    }
    if (!inView) {
        return false;
    }
    if (!quiet) {
        ShowTag(UDisplayFormat::Format("%3.1f \u00B0", mElement->GetAngle()));
    }
    // A turn changes the width and height of the box, which MoveTo does not adjust, as it only
    // places the frame.
    ResizeFrameToGeometry();
    RefreshWithOverlay();
    return true;
}

bool CDDItem::RotateTo(double angle, bool quiet, std::int32_t mode)
{
    return Turn(NormalizeRotation(angle), nullptr, 0.0, quiet, mode);
}

bool CDDItem::RotateBy(double delta, bool quiet, std::int32_t mode)
{
    return RotateTo(mElement->GetAngle() + delta, quiet, mode);
}

// Gives the answer that RotateTo in mode 2 would give, but works on a copy alone, so neither the
// element nor its connections change.
bool CDDItem::CanRotateTo(double angle)
{
    if (!GetSuperView()) {
        return false;
    }
    CCompositeItemGeometry probe(mElement.get());
    const CPoint to = TurnGeometry(probe, NormalizeRotation(angle), nullptr, 0.0, true);
    return ElementFitsAt(probe, to.x, to.y);
}

// The delta is brought into (-180, 180] first, so 270 turns by -90. The same value serves the
// angle and the path of the centre about the pivot, which keeps the two in step.
bool CDDItem::RotateAround(double delta, const CPoint& pivot, bool quiet, std::int32_t mode)
{
    const double d = NormalizeRotation(delta);
    return Turn(mElement->GetAngle() + d, &pivot, d, quiet, mode);
}

// Turns and moves the element until the chosen joint meets the target head on, then connects them.
// The index counts within the free joints if freeOnly is not 0, otherwise within all. False means
// a bad index or no room in the worksheet, and without an open worksheet nothing fits.
bool CDDItem::SnapToJoint(CJoint* target, std::int32_t index, std::int32_t freeOnly)
{
    CErr::CheckNull(target, __PRETTY_FUNCTION__, "No joint to snap to");
    std::vector<CJoint*> joints;
    GetJoints(joints, freeOnly == 0);
    if (index < 0 || static_cast<std::size_t>(index) >= joints.size()) {
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Bad Index");
        return false;
    }
    const CJoint* chosen = joints[static_cast<std::size_t>(index)];
    // The index in the full joint list identifies the same joint on the probe and after the turn,
    // where the filtered index or a pointer into this element would not do.
    const auto ownIndex =
        static_cast<std::size_t>(UElementJointQueries::GetIndexOfJointInElementJointVector(mElement.get(), chosen));
    // Reduced fully: a difference just short of a whole turn opposes as well as 0 does.
    const double diff = NormalizeRotation(std::fmod(chosen->GetAngle() - (target->GetAngle() + 180.0), 360.0));
    const bool turn = std::fabs(diff) > kSnapAngleTolerance;
    const double angle = NormalizeRotation(mElement->GetAngle() - diff);
    const CPoint& aim = target->GetAbsolutePos();
    {
        // Tried on a copy first: a snap that would take the element out of the worksheet
        // leaves it as it was, connections and all (it used to stay turned and disconnected).
        CCompositeItemGeometry probe(mElement.get());
        if (turn) {
            probe.SetPosition(TurnGeometry(probe, angle, nullptr, 0.0, GetSuperView() != nullptr));
        }
        std::vector<CJoint*> probeJoints;
        probe.GetJoints(probeJoints, true, true);
        const CPoint& own = probeJoints[ownIndex]->GetAbsolutePos();
        const CPoint& p = probe.GetPosition();
        if (!ElementFitsAt(probe, p.x - (own.x - aim.x), p.y - (own.y - aim.y))) {
            return false;
        }
    }
    if (turn) {
        RotateTo(angle, true, 1);
    }
    // Fetched again with all joints, because the first list may hold only the free ones and
    // ownIndex counts them all.
    GetJoints(joints, true);
    CJoint* own = joints[ownIndex];
    const CPoint& p = mElement->GetPosition();
    if (!MoveTo(p.x - (own->GetAbsolutePos().x - aim.x), p.y - (own->GetAbsolutePos().y - aim.y), true, 2)) {
        return false;
    }
    own->ConnectToJoint(target);
    // Beyond the height tolerance the element takes the target's height and a default grade.
    // DefineAllJoints follows, so that the joints are computed from the final geometry.
    if (std::fabs(own->GetAbsolutePos().z - aim.z) > kSnapHeightTolerance) {
        SetZPosition(aim.z);
        mElement->SetGrade(CGradeVector());
    }
    mElement->DefineAllJoints();
    return true;
}

bool CDDItem::SnapToJointOf(CJoint* target, CJoint* own)
{
    const int index = UElementJointQueries::GetIndexOfJointInElementJointVector(mElement.get(), own);
    if (index < 0) {
        VKUAlerts::ShowInternalError("Could not connect elements - not a joint from this element.");
        return false;
    }
    // A freeOnly of 0 makes SnapToJoint count all joints, which matches the index found in the
    // full list.
    return SnapToJoint(target, index, 0);
}

// Gives a flex track a new curve while keeping its place and, if possible, its neighbour. Anchor
// and neighbour are noted before the change and used again after it. The element's first BIG must
// be a flex track and the number of points within its limits; otherwise nothing changes. A
// maxLength of 0 or less sets no new limit.
void CDDItem::ReplaceFlexPoints(const std::vector<CPoint>& points, double maxLength)
{
    auto* flex = dynamic_cast<CFlexTrackBIG*>(mElement->GetBIGAtIndex(0));
    if (!flex) {
        VKUAlerts::ShowInternalError("Current element is not a flex track?");
        return;
    }
    if (points.size() < CFlexTrackBIG::kMinControlPoints || points.size() > CFlexTrackBIG::kMaxControlPoints) {
        VKUAlerts::ShowInternalError("A flex track takes 2 to 5 control points.");
        return;
    }
    std::vector<CJoint*> joints;
    GetJoints(joints, true);
    CJoint* neighbour = nullptr;
    std::int32_t end = 0;
    // End 1 is tried first, so with both ends connected the neighbour at end 1 is the one snapped
    // to again.
    for (std::int32_t i : {1, 0}) {
        const auto at = static_cast<std::size_t>(i);
        if (!neighbour && at < joints.size() && joints[at]->GetConnection()) {
            neighbour = joints[at]->GetConnection();
            end = i;
        }
    }
    CPoint anchor;
    UPolyItem::GetAnchorPoint(mElement.get(), flex, 0, anchor);
    const int registered = TakeJointsOut();
    flex->SetPoints(points);
    if (maxLength > 0.0) {
        double length = 0.0;
        UFlextrack::ShortenFlexTrack(flex, maxLength, true, length);
        flex->SetMaxLength(maxLength);
    }
    UItemVecOperations::UpdateGenericFlexNameDescription({this});
    Refresh();
    ResizeFrameToGeometry();
    if (registered > 0) {
        RegisterJoints();
    }
    // The anchor is restored before the snap, so a track without a neighbour keeps its place and
    // one with a neighbour gets its final position from the joint.
    UPolyItem::RestoreAnchorPoint(this, mElement.get(), flex, 0, anchor);
    if (neighbour) {
        SnapToJoint(neighbour, end, 0);
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    PlaceAtPixelPosition();
    Refresh();
    Draw(nullptr);
    sBroadcaster.BroadcastMessage(msg_UpdateInfoWindow, this);
}

// --- Joints

void CDDItem::GetJoints(std::vector<CJoint*>& out, bool all)
{
    mElement->GetJoints(out, all, true);
    for (CJoint* joint : out) {
        joint->SetOwner(this);
    }
}

void CDDItem::RegisterJoints()
{
    std::vector<CJoint*> joints;
    GetJoints(joints, true);
    CWSJointsManager* registry = CWSJointsManager::Instance();
    for (CJoint* joint : joints) {
        registry->InsertJoint(joint);
    }
    mJointsRegistered = true;
}

void CDDItem::UnregisterJoints()
{
    TakeJointsOut();
}

// Takes many panes out in one registry call. The flags are cleared here as well, since otherwise
// each pane's destructor would go to the registry again.
void CDDItem::UnregisterJointsOf(const std::vector<CDDItem*>& items)
{
    if (CWSJointsManager* registry = CWSJointsManager::Instance()) {
        registry->RemoveJointsForItems(items);
    } else {
        // The program's objects have ended (see TakeJointsOut).
        for (CDDItem* item : items) {
            item->DisconnectJoints();
        }
    }
    for (CDDItem* item : items) {
        item->mJointsRegistered = false;
    }
}

// Goes through all joints of the element and cuts only those with a connection. It leaves the
// registry and the registered flag alone.
void CDDItem::DisconnectJoints()
{
    std::vector<CJoint*> joints;
    mElement->GetJoints(joints, true, false);
    for (CJoint* joint : joints) {
        if (joint->GetConnection()) {
            joint->DisconnectJoint();
        }
    }
}

// --- Selection, colour, height, name

void CDDItem::Select(std::int32_t mode, CGroup* except)
{
    SetSelected(true, mode, except);
}

void CDDItem::Deselect(std::int32_t mode, CGroup* except)
{
    SetSelected(false, mode, except);
}

// Sets the flag on this pane and passes the change on to its group, unless that group is the one
// excepted. Mode 2 draws at once instead of waiting for the next update.
void CDDItem::SetSelected(bool selected, std::int32_t mode, CGroup* except)
{
    mSelected = selected;
    // The other members follow; they are called with their own group excepted, so the tree
    // is walked once.
    if (mGroup && mGroup != except) {
        if (selected) {
            mGroup->SelectMembers(mode, this);
        } else {
            mGroup->UnselectMembers(mode, this);
        }
    }
    Refresh();
    if (mode == 2) {
        Draw(nullptr);
    }
}

// Returns whether the selection changed, not whether the element is selected. With replace the
// rectangle alone decides; without it a selected element stays selected. An element that may not
// be selected is deselected in either case.
bool CDDItem::SelectIfInRect(const SRect32& rect, bool replace, TGroupAnswers* groupAnswers)
{
    const bool was = mSelected;
    if (!UElementInspector::IsSelectable(mElement.get())) {
        mSelected = false;
        if (was) {
            Refresh();
        }
        return was;
    }
    bool inside = false;
    if (mGroup) {
        // The group measures in canvas image pixels.
        SPoint32 topLeft{rect.left, rect.top};
        SPoint32 bottomRight{rect.right, rect.bottom};
        if (const LView* canvas = EData.edCanvas) {
            canvas->PortToLocalPoint(topLeft);
            canvas->PortToLocalPoint(bottomRight);
        }
        const SRect32 local{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        // The group's answer is kept under its root, so further members with the same root need no
        // new measurement. The map does not record the rectangle, so each new rectangle needs an
        // empty map.
        if (groupAnswers) {
            const CGroup* root = mGroup->GetRootGroup();
            const auto known = groupAnswers->find(root);
            inside = known != groupAnswers->end() ? known->second
                                                  : ((*groupAnswers)[root] = mGroup->IsContainedInRect(local));
        } else {
            inside = mGroup->IsContainedInRect(local);
        }
    } else {
        inside = IsContainedInRect(rect);
    }
    mSelected = replace ? inside : (mSelected || inside);
    // An element whose selection stays looks the same: redrawing it would only cost time
    // on every step of a marquee.
    if (mSelected != was) {
        Refresh();
    }
    return mSelected != was;
}

// The frame without its margins, in port pixels. For a flex track the box comes from its current
// curve, offset from the same corner.
SRect32 CDDItem::ElementPixelBox() const
{
    const SRect32 frame = CalcPortFrameRect();
    SRect32 box{frame.top + kFrameMargin, frame.left + kFrameMargin, frame.bottom - kFrameMargin,
                frame.right - kFrameMargin};
    if (UElementInspector::IsFlexElement(mElement.get())) {
        const auto* flex = dynamic_cast<const CFlexTrackBIG*>(mElement->GetBIGAtIndex(0));
        CErr::CheckNull(flex, __PRETTY_FUNCTION__, "CFlexTrackBIG expected at index zero");
        const DRect current = flex->GetMostCurrentFlexBoundingBox();
        const std::int32_t left = frame.left + kFrameMargin;
        const std::int32_t top = frame.top + kFrameMargin;
        box = {top + VKUNum::d2i(current.top), left + VKUNum::d2i(current.left), top + VKUNum::d2i(current.bottom),
               left + VKUNum::d2i(current.right)};
    }
    return box;
}

// The whole box has to lie in the rectangle; touching its border still counts, while a mere
// overlap does not.
bool CDDItem::IsContainedInRect(const SRect32& rect) const
{
    const SRect32 box = ElementPixelBox();
    return box.left >= rect.left && box.top >= rect.top && box.right <= rect.right && box.bottom <= rect.bottom;
}

const RGBColor& CDDItem::GetColor() const
{
    return mElement->GetFillColor();
}

void CDDItem::SetColor(const RGBColor& colour)
{
    mElement->SetFillColor(colour);
    Refresh();
}

void CDDItem::SetZPosition(double z)
{
    CPoint p = mElement->GetPosition();
    p.z = z;
    mElement->SetPosition(p);
}

const std::string& CDDItem::UpdateNameBuffer()
{
    // The buffer was 64 bytes: at most 63 characters.
    mName = UElementNameGenerator::GetPrefixedElementName(mElement.get()).substr(0, 63);
    return mName;
}

// Notes the present place in the canvas for the raw record. A pane outside the canvas keeps the
// last index known.
void CDDItem::UpdatePaneIndex()
{
    if (LView* canvas = GetSuperView()) {
        if (std::int32_t index = canvas->GetSubPaneIndex(this); index > 0) {
            mPaneIndex = index;
        }
    }
}

// --- Raw form

std::size_t CDDItem::GetRawRecordSize() const
{
    return kRawHeaderSize + static_cast<std::size_t>(mElement->GetParameterRawSize());
}

// The buffer must hold at least GetRawRecordSize() bytes. The header takes 16 of them: four 16-bit
// values, then the record size and the pane index with 32 bits each. FromRawRecord depends on this
// order, so a change here needs the same change there.
void* CDDItem::GetRawRecord(void* buffer) const
{
    auto* at = static_cast<UInt8*>(buffer);
    const SDimension32 frame = GetFrameSize();
    // Drag offset and frame size were QuickDraw points: 16 bits each.
    PutHost(at, Clamp16(mDragOffset.v));
    PutHost(at, Clamp16(mDragOffset.h));
    PutHost(at, Clamp16(frame.width));
    PutHost(at, Clamp16(frame.height));
    PutHost(at, static_cast<std::int32_t>(GetRawRecordSize()));
    PutHost(at, mPaneIndex);
    return mElement->GetParameterAsRaw(at);
}

// --- Drawing and hit testing

void CDDItem::DrawSelf()
{
    const CWorksheet* worksheet = OpenWorksheet();
    const CLayer* layer = mElement->GetLayer();
    SRect32 frame;
    // An element without a layer is drawn, although PointIsOnShape does not let it be hit; only a
    // hidden layer suppresses the drawing.
    if (!worksheet || (layer && !layer->GetIsVisible()) || !CalcLocalFrameRect(frame)) {
        return;
    }
    DrawElement(worksheet->GetZoomFactor());
}

void CDDItem::DrawElement(double zoom)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    StColorPenState saved(*port);
    StColorPenState::Normalize(*port);
    CDrawingOptions options(CurrentTrackStyle(), mElement->GetFillMode());
    options.selected = mSelected;
    options.fillColor = mElement->GetFillColor();
    if (mSelected) {
        const RGBColor& fill = mElement->GetFillColor();
        // A selected element gets the complement of its fill as back colour: a red of 0xFFFF
        // becomes 0. White is set again at the end, so the complement does not carry over to later
        // drawing.
        port->RGBBackColor({static_cast<std::uint16_t>(0xFFFF - fill.red),
                            static_cast<std::uint16_t>(0xFFFF - fill.green),
                            static_cast<std::uint16_t>(0xFFFF - fill.blue)});
    }
    CPoint origin(-1.0, -1.0, 0.0);
    if (OpenWorksheet()) {
        origin = {mElement->GetPosition().x * zoom, mElement->GetPosition().y * zoom, 0.0};
    }
    mElement->PaintComponents(origin, zoom, options);
    port->PenNormal();
    // Outlines follow the fill, as painting last would cover them.
    mElement->FrameComponents(origin, zoom, options, false);
    if (mSelected) {
        port->RGBBackColor({0xFFFF, 0xFFFF, 0xFFFF});
    }
}

// The strictest of three nested tests: it adds the tool's click permission to PointIsOnElement,
// which adds the state of canvas and drag to PointIsOnShape.
bool CDDItem::IsHitBy(std::int32_t h, std::int32_t v)
{
    if (!ElementPaneCanvas::Get().ToolClicksElements()) {
        return false;
    }
    return PointIsOnElement(h, v);
}

// Nothing is hit while a drag is running, while the canvas is absent, inactive or disabled, or
// while the tool sees through elements. The coordinates are those of the port.
bool CDDItem::PointIsOnElement(std::int32_t h, std::int32_t v) const
{
    const LView* canvas = EData.edCanvas;
    if (!canvas || !canvas->IsActive() || !canvas->IsEnabled() || EData.edDragTask ||
        ElementPaneCanvas::Get().ToolSeesThroughElements()) {
        return false;
    }
    return PointIsOnShape(h, v);
}

bool CDDItem::PointIsOnShape(std::int32_t h, std::int32_t v) const
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return false;
    }
    // The connect-with-tracks search may be building trial elements meanwhile.
    StQVSemaphore elements(CQVMPSemaphores::kElementDrawing);
    if (!IsLayerUsable(mElement.get()) || !PointIsInFrame(h, v)) {
        return false;
    }
    // A handle close to the mouse counts as a hit even where the shape itself would be missed, so
    // handles are tested first.
    if (UElementInspector::HasPolyHandles(mElement.get()) && MouseIsCloseToPolyPoint({h, v}) >= 0) {
        return true;
    }
    const SRect32 frame = CalcPortFrameRect();
    CCIGHitDetection detector(mElement.get(), CurrentTrackStyle());
    // The detector expects pixels from the element's origin, so both the frame's corner and the
    // margin are subtracted.
    return detector.IsHit(h - frame.left - kFrameMargin, v - frame.top - kFrameMargin, worksheet->GetZoomFactor());
}

// The result is the answer of PointIsCloseToHandle, and PointIsOnShape takes 0 or more as near; an
// element without poly handles gives -1. The mouse is converted from port to canvas image pixels,
// the system in which the scaled origin is measured.
int CDDItem::MouseIsCloseToPolyPoint(const SPoint32& mouse) const
{
    if (!UElementInspector::HasPolyHandles(mElement.get())) {
        return -1;
    }
    auto* poly = dynamic_cast<CPolyBIG*>(mElement->GetBIGAtIndex(0));
    CErr::CheckNull(poly, __PRETTY_FUNCTION__, "Not a polygon");
    SPoint32 image = mouse;
    if (const LView* canvas = GetSuperView()) {
        canvas->PortToLocalPoint(image);
    }
    CPoint origin;
    GetScaledPosition(origin);
    return poly->PointIsCloseToHandle(origin, image.h, image.v);
}

// Drawing and hit testing both ask here, so an element is hit in the same track style in which it
// is drawn.
SInt32 CDDItem::CurrentTrackStyle()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    return worksheet ? worksheet->Settings().trackStyle : CDrawingOptions::kDefaultTrackStyle;
}
