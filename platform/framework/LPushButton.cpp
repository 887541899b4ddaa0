/*
 * A control that announces clicks without keeping a state.
 */
#include "platform/framework/LPushButton.h"

LPushButton::LPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, 0, 0, 1}, info.impID, info.title, info.textTraitsID),
      mIsDefault(info.isDefault)
{
}

void LPushButton::SetDefaultButton(bool isDefault)
{
    if (isDefault == mIsDefault) {
        return;
    }
    mIsDefault = isDefault;
    GetControlImp().ValueChanged();
    Refresh();
}

void LPushButton::HotSpotResult(std::int16_t hotSpot)
{
    // The click leaves the value alone, so no value change would announce it; the message is sent
    // directly.
    BroadcastValueMessage();
}
