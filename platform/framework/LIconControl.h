#pragma once

#include "platform/framework/LControlPane.h"

struct SIconControlInfo
{
    MessageT valueMessage = msg_Nothing;
    std::int32_t iconID = 0;
    std::int16_t alignment = 0; // icon alignment within the frame (0: centred)
    bool tracking = true;       // false: a picture that takes no clicks
    FourCharCode impID = imp_IconControl;
};

// An icon ('ictl'); a click broadcasts the value message.
class LIconControl : public LControlPane
{
public:
    LIconControl(const SPaneInfo& paneInfo, const SIconControlInfo& info);

    std::int32_t GetIconID() const { return mIconID; }
    void SetIconID(std::int32_t iconID);
    std::int16_t FindHotSpot(const SPoint32& localPoint) const override;

protected:
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    std::int32_t mIconID;
    bool mTracking;
};
