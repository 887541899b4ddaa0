#pragma once

#include "platform/framework/LControlPane.h"

inline constexpr std::int32_t Button_Off = 0;
inline constexpr std::int32_t Button_On = 1;
inline constexpr std::int32_t Button_Mixed = 2;

struct SCheckBoxInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string title{}; // Mac Roman
    std::int32_t value = Button_Off;
    std::int16_t textTraitsID = 0;
    FourCharCode impID = imp_CheckBox;
};

// A check box ('chbx'): value off, on or mixed (range 0 to 2); a click turns it on when it
// was off or mixed, off when it was on.
class LCheckBox : public LControlPane
{
public:
    LCheckBox(const SPaneInfo& paneInfo, const SCheckBoxInfo& info);

protected:
    void HotSpotResult(std::int16_t hotSpot) override;
};
