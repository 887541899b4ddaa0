#pragma once

#include "platform/framework/LControlView.h"
#include "platform/framework/LPopupButton.h"

struct SPopupGroupBoxInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string title{}; // Mac Roman
    std::vector<std::string> items{};
    std::int32_t initialItem = 1;
    std::int16_t textTraitsID = 0;
    bool primary = true;
    FourCharCode impID = imp_PopupGroupBox;
};

// A group box whose title is a pop-up menu ('pgbx'); its value is the pop-up's item.
class LPopupGroupBox : public LControlView
{
public:
    LPopupGroupBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPopupGroupBoxInfo& info);

    LPopupButton& GetPopup() const;
};
