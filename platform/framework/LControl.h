#pragma once

#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>

class LListener;

// The settings every control has: the message it broadcasts when its value changes (0: none)
// and its value range.
struct SControlInfo
{
    MessageT valueMessage = msg_Nothing;
    std::int32_t value = 0;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 0;
};

// A pane with a value that tells its listeners when the value changes, and that reacts to
// clicks in its hot spots (numbered parts, from 1; 0 is none). Controls drawn by our own
// code (toolbar buttons, colour controls) derive from it directly and draw through the
// drawing port; the standard controls of the window system derive from LControlPane.
//
// A click on a hot spot is tracked without a loop: TrackHotSpot starts a tracker in the
// window, which hands it the mouse moves and the release; HotSpotAction follows the mouse
// (also on every turn of the event loop while the button is held still, for controls that
// act on holding), HotSpotResult runs when the button comes up inside the hot spot.
class LControl : public LPane, public LBroadcaster
{
public:
    LControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo);
    ~LControl() override;

    // The value is kept within the range. A change broadcasts the value message (parameter:
    // std::int32_t* to the new value) and refreshes the control; setting the same value
    // does neither.
    std::int32_t GetValue() const override { return mValue; }
    void SetValue(std::int32_t value) override;
    void IncrementValue(std::int32_t delta) { SetValue(mValue + delta); }
    // Sets the value without telling the listeners; broadcasting is left as it was found.
    void SetValueQuietly(std::int32_t value);
    std::int32_t GetMinValue() const { return mMinValue; }
    std::int32_t GetMaxValue() const { return mMaxValue; }
    // The value is pulled into the new range (broadcasting when it moves).
    virtual void SetMinValue(std::int32_t minValue);
    virtual void SetMaxValue(std::int32_t maxValue);
    MessageT GetValueMessage() const { return mValueMessage; }
    void SetValueMessage(MessageT message) { mValueMessage = message; }
    virtual void BroadcastValueMessage();

    // Hot spots, in local coordinates. By default the whole frame is hot spot 1.
    virtual std::int16_t FindHotSpot(const SPoint32& localPoint) const;
    virtual bool PointInHotSpot(const SPoint32& localPoint, std::int16_t hotSpot) const;
    // Starts tracking the hot spot from a mouse-down at the local point (see above). Without
    // a window to track in, the click completes at once, as if released inside.
    virtual void TrackHotSpot(std::int16_t hotSpot, const SPoint32& localPoint, std::uint16_t modifiers);
    bool IsTrackingHotSpot() const { return mTracker != nullptr; }
    // A click without the mouse: the pressed look for a moment (HotSpotAction inside, then
    // outside), then HotSpotResult, as a key that presses a button does.
    virtual void SimulateHotSpotClick(std::int16_t hotSpot);

    // Adds the listener to every control in the pane's tree (the pane itself included).
    static void LinkListenerToControls(LListener* listener, LPane* root);

protected:
    // A click in an enabled, active control tracks its hot spot.
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    // The mouse is inside the hot spot (currInside) or not, and was (prevInside) or not
    // at the last call.
    virtual void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) {}
    // The click ended inside the hot spot.
    virtual void HotSpotResult(std::int16_t hotSpot) {}
    // Tracking is over (before HotSpotResult): goodClick when released inside.
    virtual void DoneTracking(std::int16_t hotSpot, bool goodClick) {}
    // The value changed (after the range check, before the broadcast).
    virtual void ValueChanged() {}
    // The modifiers at the start of the click being tracked.
    std::uint16_t GetTrackingModifiers() const { return mTrackingModifiers; }

private:
    class CHotSpotTracker;
    friend class CHotSpotTracker;
    void EndTracking();

    MessageT mValueMessage;
    std::int32_t mValue;
    std::int32_t mMinValue;
    std::int32_t mMaxValue;
    std::unique_ptr<CHotSpotTracker> mTracker;
    std::uint16_t mTrackingModifiers = 0;
};
