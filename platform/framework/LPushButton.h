#pragma once

#include "platform/framework/LControlPane.h"

struct SPushButtonInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string title{}; // Mac Roman
    std::int16_t textTraitsID = 0;
    bool isDefault = false;
    FourCharCode impID = imp_PushButton;
};

// A push button ('push'): a click broadcasts its value message (parameter: the value).
class LPushButton : public LControlPane
{
public:
    LPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info);

    // The default button is drawn as such (the one Return presses in a dialog).
    void SetDefaultButton(bool isDefault);
    bool IsDefaultButton() const { return mIsDefault; }

protected:
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    bool mIsDefault;
};
