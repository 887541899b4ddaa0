#include "platform/framework/LBevelButton.h"

LBevelButton::LBevelButton(const SPaneInfo& paneInfo, const SBevelButtonInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, info.value, 0, 1}, info.impID, info.title,
                   info.textTraitsID),
      mBehaviour(info.behaviour), mIconID(info.iconID)
{
}

void LBevelButton::SetIconID(std::int32_t iconID)
{
    mIconID = iconID;
    GetControlImp().DescriptorChanged();
    Refresh();
}

void LBevelButton::HotSpotResult(std::int16_t hotSpot)
{
    switch (mBehaviour) {
    case EBevelBehaviour::Push:
        BroadcastValueMessage();
        break;
    case EBevelBehaviour::Toggle:
        SetValue(GetValue() == 0 ? 1 : 0);
        break;
    case EBevelBehaviour::Sticky:
        if (GetValue() == 0) {
            SetValue(1);
        }
        break;
    }
}
