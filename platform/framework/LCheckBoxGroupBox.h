#pragma once

#include "platform/framework/LCheckBox.h"
#include "platform/framework/LControlView.h"

struct SCheckBoxGroupBoxInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string title{}; // Mac Roman
    std::int32_t value = Button_Off;
    std::int16_t textTraitsID = 0;
    bool primary = true;
    FourCharCode impID = imp_CheckBoxGroupBox;
};

// A group box whose title is a check box ('cbgb'); its value is the check box's.
class LCheckBoxGroupBox : public LControlView
{
public:
    LCheckBoxGroupBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SCheckBoxGroupBoxInfo& info);

    LCheckBox& GetCheckBox() const;
};
