/*
 * Offers a list of angles on a held press and reports the chosen one through the control's value.
 * The value holds an angle only while the messages go out and is then put back to 0, so the button
 * does not stay pressed.
 */
#include "ui/toolkit/toolbar/CToolbarRotateControl.h"

#include "ui/toolkit/toolbar/CRotatePopupWin.h"

CToolbarRotateControl::CToolbarRotateControl(const SPaneInfo& paneInfo, MessageT valueMessage, bool toggle,
                                             std::int16_t iconIndex, std::int16_t stringListID, std::int16_t itemNumber)
    : CToolbarControl(paneInfo, valueMessage, toggle, iconIndex, kIconSizeCode, stringListID, itemNumber)
{
    // The value carries the chosen angle.
    SetMinValue(-180);
    // The base class sets limits of 0 and 1, which do not cover the angles in mAngles.
    SetMaxValue(180);
}

void CToolbarRotateControl::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    CToolbarControl::HotSpotAction(hotSpot, currInside, prevInside);
    if (!HeldLong(currInside)) {
        return;
    }
    RunHoldPopup([this]() -> std::function<void()> {
        CRotatePopupWin popup(mAngles);
        bool chosen = false;
        std::int32_t item = popup.DoPopup(GlobalBottomLeft(), -1, &chosen);
        if (!chosen || item < 0 || item >= std::int32_t(mAngles.size())) {
            return {};
        }
        return [this, item] {
            // Coming from 0, this also broadcasts msg_ControlClicked. The value message follows
            // while the angle is still in place, and only then is the value cleared quietly;
            // choosing 45 twice thus reports 45 both times.
            SetValue(mAngles[std::size_t(item)]);
            BroadcastValueMessage();
            SetValueQuietly(0);
        };
    });
}

void CToolbarRotateControl::DoneTracking(std::int16_t hotSpot, bool goodClick)
{
    CToolbarControl::DoneTracking(hotSpot, goodClick);
    // A toggle's HotSpotResult sets the value to 1; clearing it here keeps the button from staying
    // on.
    SetValueQuietly(0);
    Refresh();
}
