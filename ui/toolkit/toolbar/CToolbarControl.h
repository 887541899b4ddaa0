#pragma once

#include "platform/framework/LControl.h"

#include <cstdint>
#include <functional>
#include <string>

// An icon button of the toolbar whose label shows in the status bar while the mouse is over
// it. A toggle button stays on after a click. Broadcasts msg_ControlClicked (parameter: the
// control) when it comes on, then its value message after every completed click.
class CToolbarControl : public LControl
{
public:
    // Icon size code 256: 32-pixel icons; any other: 16-pixel icons. An icon index below 0
    // draws no icon. The label is item itemNumber of string list stringListID.
    CToolbarControl(const SPaneInfo& paneInfo, MessageT valueMessage, bool toggle, std::int16_t iconIndex,
                    std::int32_t iconSizeCode, std::int16_t stringListID, std::int16_t itemNumber);

    // Stores the value; a value that comes on broadcasts msg_ControlClicked.
    void SetValue(std::int32_t value) override;

    std::int32_t GetIconSizeCode() const { return mIconSizeCode; }
    void SetIconSizeCode(std::int32_t code);
    std::int32_t GetIconSize() const { return mIconSizeCode == kLargeIconCode ? 32 : 16; }
    const std::string& GetLabel() const { return mLabel; }
    bool IsPressed() const { return mPressed; }
    bool IsHovered() const { return mHovered; }
    bool IsToggle() const { return mToggle; }

    static constexpr std::int32_t kLargeIconCode = 256;
    // A press held longer than this many ticks opens the control's pop-up.
    static constexpr std::uint32_t kHoldTicks = 20;

    void MouseEnter(const SPoint32& portPoint, const EventRecord& event) override;
    void MouseLeave() override;
    void TrackHotSpot(std::int16_t hotSpot, const SPoint32& localPoint, std::uint16_t modifiers) override;

protected:
    void DrawSelf() override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;
    void DoneTracking(std::int16_t hotSpot, bool goodClick) override;

    // What the control shows inside its bevel: the icon by default, 1 pixel right and 1 up
    // when pressed.
    virtual void DrawContent(const SRect32& frame, bool pressed, bool usable);
    bool IsUsable() const { return IsEnabled() && IsActive(); }
    void SetPressed(bool pressed);
    // Draws what changed at once (a look that must show before a modal dialog).
    void UpdateNow();

    // Follows a press that may become a hold: true once the mouse has stayed down for more
    // than kHoldTicks since the first action inside (the caller then opens its pop-up).
    bool HeldLong(bool currInside);
    // Runs the hold's pop-up (answering what to do once the gesture is over), then ends the
    // gesture, whose release the pop-up took, without a click, and does what it answered.
    void RunHoldPopup(const std::function<std::function<void()>()>& popup);
    // The control's bottom-left corner in global coordinates.
    SPoint32 GlobalBottomLeft() const;

private:
    std::string mLabel;
    std::int16_t mIconIndex;
    std::int32_t mIconSizeCode;
    bool mToggle;
    bool mPressed = false;
    bool mHovered = false;
    std::uint32_t mPressStart = 0;
    bool mPressing = false;
    bool mInPopup = false;
};
