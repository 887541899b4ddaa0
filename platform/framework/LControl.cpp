/*
 * Keeps a value within its range and turns mouse clicks into hot spot calls. ClickSelf finds the
 * hot spot and TrackHotSpot creates a tracker, which the control owns and the window feeds with
 * moves and the release. The tracker calls HotSpotAction along the way, then DoneTracking and, for
 * a good click, HotSpotResult. Value changes go through SetValue, which informs the subclass
 * before the listeners.
 */
#include "platform/framework/LControl.h"

#include "platform/framework/ITracker.h"
#include "platform/framework/LControlView.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"

#include <algorithm>
#include <utility>

// Follows the mouse from the mouse-down on a hot spot to the release: HotSpotAction at each
// move and, while the button is held still, at every turn of the event loop.
class LControl::CHotSpotTracker : public ITracker, public LPeriodical
{
public:
    CHotSpotTracker(LControl& control, LWindow& window, std::int16_t hotSpot)
        : mControl(control), mWindow(window), mHotSpot(hotSpot)
    {
    }

    // Also runs when the control is destroyed in the middle of a click, so the window keeps no
    // pointer to a dead tracker.
    ~CHotSpotTracker() override { mWindow.StopTracking(this); }

    void Start()
    {
        // A local reference, because the action may destroy this tracker and its members with it.
        LControl& control = mControl;
        control.HotSpotAction(mHotSpot, true, false);
        if (control.mTracker.get() != this) {
            return; // the action ended the tracking (and this tracker with it)
        }
        StartRepeating();
        mWindow.StartTracking(this);
    }

    void TrackMove(const SPoint32& portPoint, const EventRecord& event) override
    {
        bool inside = IsInside(portPoint);
        // Stored before the call, as the action may end the tracking; no member is used after it.
        bool wasInside = std::exchange(mInside, inside);
        mControl.HotSpotAction(mHotSpot, inside, wasInside);
    }

    // Passes the same state twice, which lets an override tell holding still from crossing the
    // edge.
    void SpendTime(const EventRecord& event) override { mControl.HotSpotAction(mHotSpot, mInside, mInside); }

    void TrackRelease(const SPoint32& portPoint, const EventRecord& event) override
    {
        // The release can come at a point no move reported, so a last crossing is passed on before
        // the click ends.
        bool inside = IsInside(portPoint);
        if (inside != mInside) {
            mControl.HotSpotAction(mHotSpot, inside, mInside);
        }
        Finish(inside);
    }

    // Ends as a release outside would: DoneTracking runs, HotSpotResult does not.
    void TrackCancel() override { Finish(false); }

private:
    bool IsInside(const SPoint32& portPoint) const
    {
        SPoint32 local = portPoint;
        mControl.PortToLocalPoint(local);
        return mControl.PointInHotSpot(local, mHotSpot);
    }

    // Ends the tracking: this object is destroyed first, then the control hears the result
    // (which may destroy the control).
    void Finish(bool goodClick)
    {
        // Copied to the stack because EndTracking deletes this object; no member may be read after
        // it.
        LControl& control = mControl;
        std::int16_t hotSpot = mHotSpot;
        control.EndTracking();
        control.DoneTracking(hotSpot, goodClick);
        if (goodClick) {
            control.HotSpotResult(hotSpot);
        }
    }

    LControl& mControl;
    LWindow& mWindow;
    std::int16_t mHotSpot;
    bool mInside = true;
};

LControl::LControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo)
    : LPane(paneInfo), mValueMessage(controlInfo.valueMessage), mValue(controlInfo.value),
      mMinValue(controlInfo.minValue), mMaxValue(std::max(controlInfo.minValue, controlInfo.maxValue))
{
    // A maximum below the minimum was raised to it above, so the clamp has a valid range: minimum
    // 3, maximum 0 and value 5 give 3.
    mValue = std::clamp(mValue, mMinValue, mMaxValue);
}

LControl::~LControl() = default;

void LControl::SetValue(std::int32_t value)
{
    value = std::clamp(value, mMinValue, mMaxValue);
    // Compared after clamping: at value 2 in the range 0 to 2, setting 9 changes nothing and sends
    // no message.
    if (value == mValue) {
        return;
    }
    mValue = value;
    ValueChanged();
    Refresh();
    BroadcastValueMessage();
}

void LControl::SetValueQuietly(std::int32_t value)
{
    StQuietBroadcaster quiet(*this);
    SetValue(value);
}

void LControl::SetMinValue(std::int32_t minValue)
{
    mMinValue = minValue;
    // The maximum moves up first so that SetValue clamps to a valid range: from 0 to 10 with value
    // 4, a minimum of 20 makes the range 20 to 20 and the value 20.
    mMaxValue = std::max(mMaxValue, minValue);
    if (mValue < minValue) {
        SetValue(minValue);
    }
}

void LControl::SetMaxValue(std::int32_t maxValue)
{
    mMaxValue = maxValue;
    mMinValue = std::min(mMinValue, maxValue);
    if (mValue > maxValue) {
        SetValue(maxValue);
    }
}

void LControl::BroadcastValueMessage()
{
    if (mValueMessage != msg_Nothing) {
        // Listeners get the address of a copy, so writing through it leaves the control's value
        // alone; it is valid only during the broadcast.
        std::int32_t value = mValue;
        BroadcastMessage(mValueMessage, &value);
    }
}

std::int16_t LControl::FindHotSpot(const SPoint32& localPoint) const
{
    return 1;
}

bool LControl::PointInHotSpot(const SPoint32& localPoint, std::int16_t hotSpot) const
{
    SRect32 frame;
    CalcLocalFrameRect(frame);
    // Left and top belong to the frame, right and bottom do not: in a frame from 0 to 20, 19 is
    // inside and 20 outside.
    return localPoint.h >= frame.left && localPoint.h < frame.right && localPoint.v >= frame.top &&
           localPoint.v < frame.bottom;
}

void LControl::ClickSelf(const SMouseDownEvent& mouseDown)
{
    if (!IsEnabled()) {
        return;
    }
    std::int16_t hotSpot = FindHotSpot(mouseDown.whereLocal);
    if (hotSpot > 0) {
        TrackHotSpot(hotSpot, mouseDown.whereLocal, mouseDown.macEvent.modifiers);
    }
}

void LControl::TrackHotSpot(std::int16_t hotSpot, const SPoint32& localPoint, std::uint16_t modifiers)
{
    // Set before tracking starts, because Start already calls HotSpotAction.
    mTrackingModifiers = modifiers;
    LWindow* window = GetWindow();
    if (window == nullptr) {
        SimulateHotSpotClick(hotSpot);
        return;
    }
    // Stored before Start, which compares mTracker with itself to learn whether the first action
    // ended the tracking.
    mTracker = std::make_unique<CHotSpotTracker>(*this, *window, hotSpot);
    mTracker->Start();
}

void LControl::EndTracking()
{
    mTracker.reset();
}

void LControl::SimulateHotSpotClick(std::int16_t hotSpot)
{
    if (!IsEnabled()) {
        return;
    }
    HotSpotAction(hotSpot, true, false);
    HotSpotAction(hotSpot, false, true);
    DoneTracking(hotSpot, true);
    HotSpotResult(hotSpot);
}

void LControl::LinkListenerToControls(LListener* listener, LPane* root)
{
    if (listener == nullptr || root == nullptr) {
        return;
    }
    if (auto* controlView = dynamic_cast<LControlView*>(root)) {
        // The view speaks for its control.
        controlView->AddListener(listener);
        for (LPane* subPane : controlView->GetSubPanes()) {
            // The inner control is skipped, as the listener is already on the view; the other
            // subpanes are searched as usual.
            if (subPane != &controlView->GetControlSubPane()) {
                LinkListenerToControls(listener, subPane);
            }
        }
        return;
    }
    if (auto* control = dynamic_cast<LControl*>(root)) {
        control->AddListener(listener);
    }
    if (auto* view = dynamic_cast<LView*>(root)) {
        for (LPane* subPane : view->GetSubPanes()) {
            LinkListenerToControls(listener, subPane);
        }
    }
}
