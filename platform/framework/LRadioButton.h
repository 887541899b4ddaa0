#pragma once

#include "platform/framework/LCheckBox.h"

struct SRadioButtonInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string title{}; // Mac Roman
    std::int32_t value = Button_Off;
    std::int16_t textTraitsID = 0;
    FourCharCode impID = imp_RadioButton;
};

// A radio button ('rdbt'): a click turns it on, never off. Turning on (by a click or
// SetValue) first broadcasts msg_ControlClicked with the button, so its radio group turns
// the others off, then the value message.
class LRadioButton : public LControlPane
{
public:
    LRadioButton(const SPaneInfo& paneInfo, const SRadioButtonInfo& info);

    void SetValue(std::int32_t value) override;

protected:
    void HotSpotResult(std::int16_t hotSpot) override;
};
