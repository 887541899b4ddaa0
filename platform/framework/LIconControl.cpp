/*
 * Turns a click anywhere on an icon into its value message.
 */
#include "platform/framework/LIconControl.h"

LIconControl::LIconControl(const SPaneInfo& paneInfo, const SIconControlInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, 0, 0, 0}, info.impID), mIconID(info.iconID),
      mTracking(info.tracking)
{
}

void LIconControl::SetIconID(std::int32_t iconID)
{
    mIconID = iconID;
    GetControlImp().DescriptorChanged();
    Refresh();
}

std::int16_t LIconControl::FindHotSpot(const SPoint32& localPoint) const
{
    // The point does not matter: the whole pane is one hot spot, or none when tracking is off.
    return mTracking ? 1 : 0;
}

void LIconControl::HotSpotResult(std::int16_t hotSpot)
{
    BroadcastValueMessage();
}
