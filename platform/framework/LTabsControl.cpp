#include "platform/framework/LTabsControl.h"

#include <algorithm>

LTabsControl::LTabsControl(const SPaneInfo& paneInfo, const STabsControlInfo& info)
    : LControlPane(paneInfo,
                   SControlInfo{info.valueMessage, info.tabTitles.empty() ? 0 : info.initialTab,
                                info.tabTitles.empty() ? 0 : 1, std::int32_t(info.tabTitles.size())},
                   info.impID, std::string(), info.textTraitsID),
      mTitles(info.tabTitles)
{
}

void LTabsControl::SetTabTitles(const std::vector<std::string>& macRomanTitles)
{
    mTitles = macRomanTitles;
    auto count = std::int32_t(mTitles.size());
    SetMaxValue(count);
    SetMinValue(count == 0 ? 0 : 1);
    GetControlImp().ItemsChanged();
    Refresh();
}

std::int16_t LTabsControl::FindHotSpot(const SPoint32& localPoint) const
{
    // Tabs share the top strip equally; a click below them chooses nothing.
    constexpr std::int32_t kTabHeight = 24;
    SRect32 frame;
    CalcLocalFrameRect(frame);
    if (mTitles.empty() || localPoint.v >= frame.top + kTabHeight) {
        return 0;
    }
    auto count = std::int32_t(mTitles.size());
    std::int32_t index = (localPoint.h - frame.left) * count / std::max(1, frame.Width());
    return std::int16_t(std::clamp(index, 0, count - 1) + 1);
}

void LTabsControl::HotSpotResult(std::int16_t hotSpot)
{
    SetValue(hotSpot);
}
