#pragma once

#include "platform/framework/LControlView.h"

struct SPlacardInfo
{
    std::string title{}; // Mac Roman
    std::int16_t textTraitsID = 0;
    FourCharCode impID = imp_Placard;
};

// A placard ('plcd'): a flat raised box, usually beside a scroll bar, holding panes.
class LPlacard : public LControlView
{
public:
    LPlacard(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPlacardInfo& info);
};
