/*
 * Gives toolbar buttons their hover label, pressed look, click messages and held-press pop-ups.
 * During a press, HotSpotAction updates the look, HotSpotResult sends the messages of a completed
 * click and DoneTracking clears the press. Subclasses with a pop-up ask HeldLong from their
 * HotSpotAction and, once it answers true, call RunHoldPopup. The flag mInPopup keeps further
 * actions from changing the look or opening a second pop-up meanwhile.
 */
#include "ui/toolkit/toolbar/CToolbarControl.h"

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UIndString.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/system/services/IStatusText.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"
#include "ui/toolkit/toolbar/CToolbarIconFactory.h"

namespace
{
constexpr std::size_t kMaxLabel = 255;

// The range 0 to 1 makes the value an on/off state; a subclass that stores more in it must widen
// the limits.
SControlInfo ToolbarControlInfo(MessageT valueMessage)
{
    SControlInfo info;
    info.valueMessage = valueMessage;
    info.minValue = 0;
    info.maxValue = 1;
    return info;
}
} // namespace

CToolbarControl::CToolbarControl(const SPaneInfo& paneInfo, MessageT valueMessage, bool toggle, std::int16_t iconIndex,
                                 std::int32_t iconSizeCode, std::int16_t stringListID, std::int16_t itemNumber)
    : LControl(paneInfo, ToolbarControlInfo(valueMessage)), mLabel(UIndString::Get(stringListID, itemNumber)),
      mIconIndex(iconIndex), mIconSizeCode(iconSizeCode), mToggle(toggle)
{
    if (mLabel.size() > kMaxLabel) {
        mLabel.resize(kMaxLabel);
    }
}

void CToolbarControl::SetValue(std::int32_t value)
{
    const std::int32_t old = GetValue();
    {
        // The value message is the click's, sent after it; setting the value alone says only
        // that the control came on.
        StQuietBroadcaster quiet(*this);
        LControl::SetValue(value);
    }
    // Only the step from zero to non-zero is told: 0 to 1 broadcasts, while 1 to 1 or 1 to 0 stays
    // silent. The value is read back because the base class decides what is stored.
    if (GetValue() != 0 && old == 0) {
        BroadcastMessage(msg_ControlClicked, this);
    }
    Refresh();
}

void CToolbarControl::SetIconSizeCode(std::int32_t code)
{
    mIconSizeCode = code;
    Refresh();
}

void CToolbarControl::MouseEnter(const SPoint32& portPoint, const EventRecord& event)
{
    if (!IsEnabled() || mHovered) {
        return;
    }
    mHovered = true;
    Refresh();
    // The label is converted to UTF-8 first, the encoding the status-text service takes.
    StatusText::Get().Print(CQtTextMeasurer::ToQString(mLabel).toStdString());
}

void CToolbarControl::MouseLeave()
{
    if (IsEnabled()) {
        Refresh();
    }
    // Checked apart from IsEnabled, so a control disabled under the mouse still takes its label
    // off the status line.
    if (mHovered) {
        mHovered = false;
        // The empty text brings back a status text that was remembered.
        StatusText::Get().Print(std::string());
    }
}

void CToolbarControl::TrackHotSpot(std::int16_t hotSpot, const SPoint32& localPoint, std::uint16_t modifiers)
{
    if (!IsVisible() || !IsActive()) {
        return;
    }
    // Forgets any earlier press, so that HeldLong times this one from its own start.
    mPressing = false;
    LControl::TrackHotSpot(hotSpot, localPoint, modifiers);
}

void CToolbarControl::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    if (!mInPopup) {
        SetPressed(currInside);
    }
}

void CToolbarControl::HotSpotResult(std::int16_t hotSpot)
{
    if (mToggle) {
        // SetValue(1) broadcasts only if the button was off. Sending the message here when it is
        // already on means listeners get msg_ControlClicked once per click in both cases.
        if (GetValue() != 0) {
            BroadcastMessage(msg_ControlClicked, this);
        }
        SetValue(1);
    }
    BroadcastValueMessage();
}

void CToolbarControl::DoneTracking(std::int16_t hotSpot, bool goodClick)
{
    mPressing = false;
    mPressStart = 0;
    SetPressed(false);
}

void CToolbarControl::SetPressed(bool pressed)
{
    if (mPressed != pressed) {
        mPressed = pressed;
        Refresh();
    }
}

void CToolbarControl::UpdateNow()
{
    if (LWindow* window = GetWindow()) {
        window->UpdatePort();
    }
}

// The first call with the mouse inside starts the clock and answers false. A press begun at tick
// 100 is not yet a hold at 120 but is one at 121. Moving outside answers false without resetting
// the clock, so the time spent there counts too.
bool CToolbarControl::HeldLong(bool currInside)
{
    if (!currInside || mInPopup) {
        return false;
    }
    if (!mPressing) {
        mPressing = true;
        mPressStart = TickCount();
        return false;
    }
    return TickCount() - mPressStart > kHoldTicks;
}

// Works in two stages: popup() runs the pop-up and returns the action to take, which is run only
// after the press has been wound up. Listeners told by that action therefore find the button
// released and mInPopup false. An empty function means nothing was chosen.
void CToolbarControl::RunHoldPopup(const std::function<std::function<void()>()>& popup)
{
    mInPopup = true;
    std::function<void()> then;
    try {
        then = popup();
    } catch (...) {
        // Without this, an exception would leave the flag set and the button would ignore later
        // presses and holds.
        mInPopup = false;
        throw;
    }
    mInPopup = false;
    mPressing = false;
    mPressStart = 0;
    // The pop-up took the release: end the press without a click.
    if (LWindow* window = GetWindow(); window != nullptr && IsTrackingHotSpot()) {
        window->CancelTracking();
    }
    SetPressed(false);
    if (then) {
        then();
    }
}

// A window at left 100, top 50 and a frame with left 20, bottom 40 give the point 120, 90. Without
// a window the port coordinates are returned unchanged.
SPoint32 CToolbarControl::GlobalBottomLeft() const
{
    SRect32 frame = CalcPortFrameRect();
    SRect32 bounds = GetWindow() != nullptr ? GetWindow()->GetGlobalBounds() : SRect32{};
    return SPoint32{bounds.left + frame.left, bounds.top + frame.bottom};
}

void CToolbarControl::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    const bool usable = IsUsable();
    // A control whose value is not 0 looks pressed even when the mouse is up, which is how a
    // toggle shows that it is on.
    const bool pressed = mPressed || GetValue() != 0;
    if (pressed) {
        SUThemeDrawing::DrawPressedBevel(*port, frame);
    } else if (usable && mHovered) {
        SUThemeDrawing::DrawRaisedBevel(*port, frame);
    }
    DrawContent(frame, pressed, usable);
}

void CToolbarControl::DrawContent(const SRect32& frame, bool pressed, bool usable)
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr || mIconIndex < 0) {
        return;
    }
    const std::int32_t size = GetIconSize();
    SRect32 icon;
    // In a 40-pixel square frame at 0, a 32-pixel icon starts at 4, 4; pressed, it moves to left
    // 5, top 3. Right and bottom are worked out after the shift, so the size stays the same.
    icon.left = frame.left + (frame.Width() - size) / 2;
    icon.top = frame.top + (frame.Height() - size) / 2;
    if (pressed) {
        icon.left += 1;
        icon.top -= 1;
    }
    icon.right = icon.left + size;
    icon.bottom = icon.top + size;
    ToolbarIconFactory::Get().PlotIcon(mIconIndex, icon, !usable, true, *port);
}
