#pragma once

#include "platform/framework/LControlPane.h"

#include <string>
#include <vector>

struct STabsControlInfo
{
    MessageT valueMessage = msg_Nothing;
    std::vector<std::string> tabTitles{}; // Mac Roman
    std::int32_t initialTab = 1;
    std::int16_t textTraitsID = 0;
    FourCharCode impID = imp_Tabs;
};

// A row of tabs ('tabs'); the value is the chosen tab, from 1. A multi-panel view usually
// listens to it.
class LTabsControl : public LControlPane
{
public:
    LTabsControl(const SPaneInfo& paneInfo, const STabsControlInfo& info);

    const std::vector<std::string>& GetTabTitles() const { return mTitles; }
    void SetTabTitles(const std::vector<std::string>& macRomanTitles);
    std::int16_t FindHotSpot(const SPoint32& localPoint) const override;

protected:
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    std::vector<std::string> mTitles;
};
