/*
 * Sets up a control with the range 0 to 2 and flips it after a completed click; SetValue then
 * refreshes it and tells the listeners.
 */
#include "platform/framework/LCheckBox.h"

LCheckBox::LCheckBox(const SPaneInfo& paneInfo, const SCheckBoxInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, info.value, Button_Off, Button_Mixed}, info.impID,
                   info.title, info.textTraitsID)
{
}

void LCheckBox::HotSpotResult(std::int16_t hotSpot)
{
    SetValue(GetValue() == Button_On ? Button_Off : Button_On);
}
