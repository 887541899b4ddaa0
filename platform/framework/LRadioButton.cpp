#include "platform/framework/LRadioButton.h"

LRadioButton::LRadioButton(const SPaneInfo& paneInfo, const SRadioButtonInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, info.value, Button_Off, Button_Mixed}, info.impID,
                   info.title, info.textTraitsID)
{
}

void LRadioButton::SetValue(std::int32_t value)
{
    if (value == Button_On && GetValue() != Button_On) {
        // The radio group turns the others off before the listeners hear the new value.
        BroadcastMessage(msg_ControlClicked, static_cast<LControl*>(this));
    }
    LControlPane::SetValue(value);
}

void LRadioButton::HotSpotResult(std::int16_t hotSpot)
{
    SetValue(Button_On);
}
