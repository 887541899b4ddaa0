#include "Source/Layouts/CDDItem.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UElementNameGenerator.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Utilities/Geometry/CCIGHitDetection.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/StColorPenState.h"

#include <algorithm>
#include <cstring>
#include <limits>

LBroadcaster CDDItem::sBroadcaster;

namespace
{
CDDItem::tToolModeQuery gToolModeQuery = nullptr;

// Tool modes in which a click can hit an element pane: 0, 1, 4, 5, 6, 7 and 14.
constexpr std::uint32_t kHitToolModes = 0x40F3;
constexpr int kLineTool = 2;

CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}

std::int16_t Clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

template <typename T> void PutHost(UInt8*& at, T value)
{
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

// Elements on no layer, a hidden or a locked one cannot be hit.
bool IsLayerUsable(const CCompositeItemGeometry* e)
{
    const CLayer* layer = e->GetLayer();
    return layer && layer->GetIsVisible() && !layer->GetLocked();
}
} // namespace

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

CDDItem::CDDItem(std::unique_ptr<CCompositeItemGeometry> element) : mElement(std::move(element))
{
    CErr::CheckNull(mElement.get(), __PRETTY_FUNCTION__, "Failed to create CCompositeItemGeometry instance");
    UpdateNameBuffer();
}

CDDItem::CDDItem(const CDDItem* other)
    : CDDItem(other->GetSuperView(), other->GetElement()->GetPosition().x, other->GetElement()->GetPosition().y,
              other->GetElement())
{
}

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
    std::memcpy(&paneIndex, bytes + 12, sizeof paneIndex);
    auto pane = std::make_unique<CDDItem>(superview, temporary.GetPosition().x, temporary.GetPosition().y, &temporary);
    pane->mDragOffset = {offset[1], offset[0]};
    pane->mPaneIndex = paneIndex;
    if (consumed) {
        *consumed = kRawHeaderSize + raw.Position();
    }
    return pane;
}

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
    if (canvas && paneIndex != kKeepOnTop && paneIndex >= 1 && paneIndex <= canvas->CountSubPanes() - 1) {
        const std::int32_t from = canvas->GetSubPaneIndex(added);
        if (from > 0 && canvas->MoveSubPane(from, paneIndex)) {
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

std::unique_ptr<CDDItem> CDDItem::RemoveFromWorksheet(std::int32_t mode)
{
    CWorksheet* worksheet = OpenWorksheet();
    std::unique_ptr<CDDItem> removed = worksheet ? worksheet->RemoveItem(this) : nullptr;
    UnregisterJoints();
    if (LView* canvas = GetSuperView()) {
        Refresh();
        canvas->RemoveSubPane(this).release();
        if (mode == 2) {
            canvas->Refresh();
        }
    }
    return removed;
}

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

void CDDItem::GetPixelPosition(SPoint32& out) const
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        out = {-1, -1};
        return;
    }
    const double zoom = worksheet->GetZoomFactor();
    out = {VKUNum::d2i(mElement->GetPosition().x * zoom), VKUNum::d2i(mElement->GetPosition().y * zoom)};
}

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

void CDDItem::GetCenter(CPoint& io, bool relative) const
{
    DRect box;
    mElement->CalcBoundingBox(box, 1.0);
    const double halfWidth = mElement->GetNumberOfBIGs() ? (box.right - box.left) / 2.0 : 0.0;
    const double halfHeight = mElement->GetNumberOfBIGs() ? (box.bottom - box.top) / 2.0 : 0.0;
    const CPoint& base = relative ? io : mElement->GetPosition();
    io.x = base.x + halfWidth;
    io.y = base.y + halfHeight;
}

void CDDItem::ResizeFrameToGeometry(const SRect32* box)
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (box) {
        width = box->Width();
        height = box->Height();
    } else if (mElement->GetNumberOfBIGs() > 0) {
        DRect bounds;
        mElement->CalcBoundingBox(bounds, worksheet->GetZoomFactor());
        width = VKUNum::d2i(bounds.right - bounds.left);
        height = VKUNum::d2i(bounds.bottom - bounds.top);
    }
    ResizeFrameTo(std::max(0, width) + 2 * kFrameMargin, std::max(0, height) + 2 * kFrameMargin, false);
}

bool CDDItem::IsInsideWorksheet(const CPoint* at) const
{
    const CPoint& p = at ? *at : mElement->GetPosition();
    return IsInsideWorksheetAt(p.x, p.y);
}

bool CDDItem::IsInsideWorksheetAt(double x, double y) const
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return false;
    }
    DRect box;
    mElement->CalcBoundingBox(box, 1.0);
    if (mElement->GetNumberOfBIGs() == 0) {
        box = {};
    }
    const DRect& extent = worksheet->GetExtent();
    return box.left + x >= extent.left && box.top + y >= extent.top && box.right + x <= extent.right &&
           box.bottom + y <= extent.bottom;
}

namespace
{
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
} // namespace

bool CDDItem::FitsAtLeftEdge(const CPoint& point, const DRect& box)
{
    const CWorksheet* worksheet = OpenWorksheet();
    return worksheet && FitsAt(worksheet->GetExtent().left + 5.0, point.y, box);
}

bool CDDItem::FitsAtTopEdge(const CPoint& point, const DRect& box)
{
    const CWorksheet* worksheet = OpenWorksheet();
    return worksheet && FitsAt(point.x, worksheet->GetExtent().top + 5.0, box);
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
    if (mJointsRegistered) {
        CWSJointsManager::Instance()->RemoveJointsForItem(this);
        mJointsRegistered = false;
    }
}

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

bool CDDItem::SelectIfInRect(const SRect32& rect, bool replace)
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
        inside = mGroup->IsContainedInRect({topLeft.v, topLeft.h, bottomRight.v, bottomRight.h});
    } else {
        inside = IsContainedInRect(rect);
    }
    mSelected = replace ? inside : (mSelected || inside);
    Refresh();
    return mSelected != was;
}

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
    mElement->FrameComponents(origin, zoom, options, false);
    if (mSelected) {
        port->RGBBackColor({0xFFFF, 0xFFFF, 0xFFFF});
    }
}

bool CDDItem::IsHitBy(std::int32_t h, std::int32_t v)
{
    const int mode = CurrentToolMode();
    if (mode < 0 || mode > 14 || !(kHitToolModes & (1u << mode))) {
        return false;
    }
    return PointIsOnElement(h, v);
}

bool CDDItem::PointIsOnElement(std::int32_t h, std::int32_t v) const
{
    const CWorksheet* worksheet = OpenWorksheet();
    const LView* canvas = EData.edCanvas;
    if (!worksheet || !canvas || !canvas->IsActive() || !canvas->IsEnabled() || EData.edDragTask ||
        CurrentToolMode() == kLineTool) {
        return false;
    }
    // The connect-with-tracks search may be building trial elements meanwhile.
    StQVSemaphore elements(CQVMPSemaphores::kElementDrawing);
    if (!IsLayerUsable(mElement.get()) || !PointIsInFrame(h, v)) {
        return false;
    }
    if (UElementInspector::HasPolyHandles(mElement.get()) && MouseIsCloseToPolyPoint({h, v}) >= 0) {
        return true;
    }
    const SRect32 frame = CalcPortFrameRect();
    CCIGHitDetection detector(mElement.get(), CurrentTrackStyle());
    return detector.IsHit(h - frame.left - kFrameMargin, v - frame.top - kFrameMargin, worksheet->GetZoomFactor());
}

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

void CDDItem::SetToolModeQuery(tToolModeQuery query)
{
    gToolModeQuery = query;
}

int CDDItem::CurrentToolMode()
{
    return gToolModeQuery ? gToolModeQuery() : 0;
}

SInt32 CDDItem::CurrentTrackStyle()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    return worksheet ? worksheet->Settings().trackStyle : CDrawingOptions::kDefaultTrackStyle;
}
