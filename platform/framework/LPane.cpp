/*
 * Keeps a pane's frame, states, drawing and clicks in step with the views above it. The location
 * is stored relative to the superview's image, and port rectangles are worked out on demand by
 * asking up the superview chain. The pane's own flags are combined with the superview's states,
 * and the results are cached until UpdateStates runs again. Drawing and clicks set up coordinates
 * first, then let attachments veto the call before the overridable DrawSelf or ClickSelf runs. The
 * click record and the pane under the mouse are shared between panes.
 */
#include "platform/framework/LPane.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/URect32.h"

#include <cstdlib>

namespace
{
// The click record of the class library: main thread only.
LPane* gLastPaneClicked = nullptr;
LPane* gPaneUnderMouse = nullptr;
std::int16_t gClickCount = 0;
std::uint32_t gLastClickTicks = 0;
SPoint32 gLastClickPort;
std::uint32_t gDoubleClickTicks = 30;
constexpr std::int32_t kClickSlop = 4;

// A frame change redraws what the pane covered before and what it covers after.
template <class Change> void ChangeFrame(LPane& pane, bool refresh, Change&& change)
{
    if (refresh) {
        pane.Refresh();
    }
    change();
    if (refresh) {
        pane.Refresh();
    }
}
} // namespace

std::atomic<std::uint64_t> LPane::sGeometryChanges{1};

LPane::LPane() = default;

// The effective states start equal to the flags, which is correct while there is no superview, so
// none of the ShowSelf or EnableSelf kind of hooks run here.
LPane::LPane(const SPaneInfo& info)
    : mPaneID(info.paneID), mUserCon(info.userCon), mLocation{info.left, info.top}, mFrameSize{info.width, info.height},
      mBindings(info.bindings), mShown(info.visible), mEnabledFlag(info.enabled), mVisible(info.visible),
      mEnabled(info.enabled)
{
}

LPane::~LPane()
{
    // The shared records hold bare pointers, so a dying pane must take itself out of them, or the
    // next click or mouse move could use a destroyed object.
    if (gLastPaneClicked == this) {
        gLastPaneClicked = nullptr;
    }
    if (gPaneUnderMouse == this) {
        gPaneUnderMouse = nullptr;
    }
    if (mSuperView != nullptr) {
        mSuperView->ForgetSubPane(this);
    }
}

void LPane::SetPaneID(PaneIDT paneID)
{
    if (paneID != mPaneID) {
        mPaneID = paneID;
        PaneIDsChanged();
    }
}

void LPane::PaneIDsChanged()
{
    if (mSuperView != nullptr) {
        mSuperView->PaneIDsChanged();
    }
}

LPane* LPane::FindPaneByID(PaneIDT paneID)
{
    return paneID == mPaneID ? this : nullptr;
}

SPoint32 LPane::GetSuperImageLocation() const
{
    return mSuperView != nullptr ? mSuperView->GetImageLocation() : SPoint32{};
}

SPoint32 LPane::GetFrameLocation() const
{
    SPoint32 origin = GetSuperImageLocation();
    return SPoint32{origin.h + mLocation.h, origin.v + mLocation.v};
}

SRect32 LPane::CalcPortFrameRect() const
{
    return URect32::FromLocationAndSize(GetFrameLocation(), mFrameSize);
}

// Only the top-left corner is converted and the rectangle is shifted by the difference, because
// port and local coordinates differ by an offset and not by scale. If the superview's image lies
// at port h 100 and the frame's left is at port 110, the local left is 10.
SRect32 LPane::LocalFrameRect() const
{
    SRect32 port = CalcPortFrameRect();
    SPoint32 topLeft{port.left, port.top};
    PortToLocalPoint(topLeft);
    return URect32::Offset(port, topLeft.h - port.left, topLeft.v - port.top);
}

bool LPane::CalcLocalFrameRect(SRect32& outRect) const
{
    outRect = LocalFrameRect();
    return !GetRevealedRect().IsEmpty();
}

SRect32 LPane::GetRevealedRect() const
{
    SRect32 frame = CalcPortFrameRect();
    // A root is clipped by nothing but itself. An empty frame is returned as the plain empty
    // rectangle, whatever its location was.
    if (mSuperView == nullptr) {
        return frame.IsEmpty() ? SRect32{} : frame;
    }
    return URect32::Intersection(frame, mSuperView->GetRevealedRectForSubPanes());
}

void LPane::PlaceInSuperImageAt(std::int32_t h, std::int32_t v, bool refresh)
{
    // Goes through the virtual MoveBy, so overrides see absolute placement too. A pane at (10, 20)
    // placed at (15, 20) is moved by (5, 0).
    MoveBy(h - mLocation.h, v - mLocation.v, refresh);
}

void LPane::MoveBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    if (dh == 0 && dv == 0) {
        return;
    }
    ChangeFrame(*this, refresh, [&] {
        mLocation.h += dh;
        mLocation.v += dv;
        // Must come before the superview is told and before the second Refresh, since both may ask
        // for rectangles that views have remembered from the old geometry.
        GeometryChanged();
        if (mSuperView != nullptr) {
            mSuperView->SubPaneFrameChanged(this);
        }
    });
}

void LPane::ResizeFrameTo(std::int32_t width, std::int32_t height, bool refresh)
{
    ResizeFrameBy(width - mFrameSize.width, height - mFrameSize.height, refresh);
}

void LPane::ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    if (dWidth == 0 && dHeight == 0) {
        return;
    }
    ChangeFrame(*this, refresh, [&] {
        mFrameSize.width += dWidth;
        mFrameSize.height += dHeight;
        GeometryChanged();
        if (mSuperView != nullptr) {
            mSuperView->SubPaneFrameChanged(this);
        }
    });
}

// Horizontally, a superview growing by 20 widens a pane bound left and right by 20, moves one
// bound only on the right by 20, and leaves one bound only on the left, or on neither side, as it
// was. The vertical direction works the same way with top and bottom.
void LPane::AdaptToSuperFrameSize(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    std::int32_t growWidth = 0;
    std::int32_t growHeight = 0;
    std::int32_t moveH = 0;
    std::int32_t moveV = 0;
    if (mBindings.right) {
        (mBindings.left ? growWidth : moveH) = dWidth;
    }
    if (mBindings.bottom) {
        (mBindings.top ? growHeight : moveV) = dHeight;
    }
    ResizeFrameBy(growWidth, growHeight, refresh);
    MoveBy(moveH, moveV, refresh);
}

void LPane::PortToLocalPoint(SPoint32& ioPoint) const
{
    if (mSuperView != nullptr) {
        mSuperView->PortToLocalPoint(ioPoint);
    }
}

void LPane::LocalToPortPoint(SPoint32& ioPoint) const
{
    if (mSuperView != nullptr) {
        mSuperView->LocalToPortPoint(ioPoint);
    }
}

bool LPane::PointIsInFrame(std::int32_t h, std::int32_t v) const
{
    return URect32::ContainsPoint(CalcPortFrameRect(), h, v);
}

bool LPane::Contains(std::int32_t h, std::int32_t v) const
{
    return PointIsInFrame(h, v);
}

bool LPane::IsHitBy(std::int32_t h, std::int32_t v)
{
    return PointIsInFrame(h, v);
}

void LPane::Show()
{
    if (mShown) {
        return;
    }
    mShown = true;
    UpdateStates();
    // Has to follow UpdateStates, because Refresh does nothing while the pane is not visible.
    // Under a hidden superview the pane stays invisible and no redraw is asked for.
    Refresh();
}

void LPane::Hide()
{
    if (!mShown) {
        return;
    }
    // While still visible, so that what lies below is drawn again.
    Refresh();
    mShown = false;
    UpdateStates();
}

void LPane::Enable()
{
    mEnabledFlag = true;
    UpdateStates();
}

void LPane::Disable()
{
    mEnabledFlag = false;
    UpdateStates();
}

void LPane::Activate()
{
    mActiveFlag = true;
    UpdateStates();
}

void LPane::Deactivate()
{
    mActiveFlag = false;
    UpdateStates();
}

// Each effective state is the pane's flag and the superview's state, or the flag alone for a root.
// Showing a pane inside a hidden view therefore sets mShown but leaves mVisible false, and
// ShowSelf runs only once the view becomes visible and this is called again. Each cached state is
// stored before its hook, so the hook sees the new value, and StatesChanged runs once at the end
// however many states changed.
void LPane::UpdateStates()
{
    bool visible = mShown && (mSuperView == nullptr || mSuperView->IsVisible());
    bool enabled = mEnabledFlag && (mSuperView == nullptr || mSuperView->IsEnabled());
    bool active = mActiveFlag && (mSuperView == nullptr || mSuperView->IsActive());
    bool changed = false;
    if (visible != mVisible) {
        mVisible = visible;
        visible ? ShowSelf() : HideSelf();
        changed = true;
    }
    if (enabled != mEnabled) {
        mEnabled = enabled;
        enabled ? EnableSelf() : DisableSelf();
        changed = true;
    }
    if (active != mActive) {
        mActive = active;
        active ? ActivateSelf() : DeactivateSelf();
        changed = true;
    }
    if (changed) {
        StatesChanged();
    }
}

void LPane::Draw(const SRect32* updatePortRect)
{
    if (!IsVisible()) {
        return;
    }
    SRect32 revealed = GetRevealedRect();
    if (revealed.IsEmpty() || (updatePortRect != nullptr && !URect32::Intersects(revealed, *updatePortRect))) {
        return;
    }
    // Sets origin and clip before the attachments run, since they may draw as well.
    if (!FocusDraw()) {
        return;
    }
    SRect32 frame = LocalFrameRect();
    // An attachment can replace the drawing by making this false, which skips DrawSelf.
    if (ExecuteAttachments(msg_DrawOrPrint, &frame)) {
        DrawSelf();
    }
}

bool LPane::FocusDraw()
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr) {
        return false;
    }
    // The origin is the local point that lies at the port's top-left corner.
    SPoint32 origin;
    // Converting port point (0, 0) gives the origin. With the superview's image at port (100, 50)
    // it is (-100, -50), so local (10, 10) draws at port (110, 60). The clip rectangle is shifted
    // by the same origin, as it is given in local coordinates.
    PortToLocalPoint(origin);
    SRect32 revealed = GetRevealedRect();
    port->SetOrigin(origin.h, origin.v);
    port->SetClipRect(URect32::Offset(revealed, origin.h, origin.v));
    return !revealed.IsEmpty();
}

void LPane::Refresh()
{
    if (!IsVisible()) {
        return;
    }
    SRect32 revealed = GetRevealedRect();
    if (!revealed.IsEmpty()) {
        InvalPortRect(revealed);
    }
}

void LPane::RefreshRect(const SRect32& localRect)
{
    if (!IsVisible()) {
        return;
    }
    SPoint32 topLeft{localRect.left, localRect.top};
    LocalToPortPoint(topLeft);
    SRect32 port = URect32::Offset(localRect, topLeft.h - localRect.left, topLeft.v - localRect.top);
    // Clipped to the revealed frame, so a rectangle reaching past the pane or its superviews never
    // invalidates anything outside them.
    SRect32 area = URect32::Intersection(port, GetRevealedRect());
    if (!area.IsEmpty()) {
        InvalPortRect(area);
    }
}

void LPane::InvalPortRect(const SRect32& portRect)
{
    if (mSuperView != nullptr) {
        mSuperView->InvalPortRect(portRect);
    }
}

void LPane::Click(SMouseDownEvent& mouseDown)
{
    mouseDown.whereLocal = mouseDown.wherePort;
    PortToLocalPoint(mouseDown.whereLocal);
    // Counted before the attachments and ClickSelf, so both can read GetClickCount for this very
    // click.
    UpdateClickCount(mouseDown);
    if (ExecuteAttachments(msg_Click, &mouseDown)) {
        ClickSelf(mouseDown);
    }
}

void LPane::AdjustMouse(const SPoint32& portPoint, const EventRecord& event)
{
    // Attachments get a pointer they could write through, so they are handed a copy, and
    // AdjustMouseSelf still receives the caller's event.
    EventRecord seen = event;
    if (ExecuteAttachments(msg_AdjustCursor, &seen)) {
        AdjustMouseSelf(portPoint, event);
    }
}

void LPane::AdjustMouseSelf(const SPoint32& portPoint, const EventRecord& event)
{
    AdjustCursor(portPoint, event);
}

void LPane::UpdateClickCount(const SMouseDownEvent& mouseDown)
{
    // Time and distance are measured from the previous click, not from the first of the series,
    // because the record below is renewed on every click. At the default of 30 ticks, a click at
    // 1030 after one at 1000 counts up, and one at 1031 starts again at 1.
    bool again = gLastPaneClicked == this && mouseDown.macEvent.when - gLastClickTicks <= gDoubleClickTicks &&
                 std::abs(mouseDown.wherePort.h - gLastClickPort.h) <= kClickSlop &&
                 std::abs(mouseDown.wherePort.v - gLastClickPort.v) <= kClickSlop;
    gClickCount = again ? std::int16_t(gClickCount + 1) : std::int16_t(1);
    gLastPaneClicked = this;
    gLastClickTicks = mouseDown.macEvent.when;
    gLastClickPort = mouseDown.wherePort;
}

std::int16_t LPane::GetClickCount()
{
    return gClickCount;
}

LPane* LPane::GetLastPaneClicked()
{
    return gLastPaneClicked;
}

void LPane::SetLastPaneClicked(LPane* pane)
{
    gLastPaneClicked = pane;
}

void LPane::SetDoubleClickTicks(std::uint32_t ticks)
{
    gDoubleClickTicks = ticks;
}

LPane* LPane::GetPaneUnderMouse()
{
    return gPaneUnderMouse;
}

void LPane::SetPaneUnderMouse(LPane* pane)
{
    gPaneUnderMouse = pane;
}

LWindow* LPane::GetWindow() const
{
    const LPane* root = this;
    while (root->mSuperView != nullptr) {
        root = root->mSuperView;
    }
    // Null when the topmost pane is not a window, as in a tree that has not been put into one yet.
    return dynamic_cast<LWindow*>(const_cast<LPane*>(root));
}
