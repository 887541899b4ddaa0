#pragma once

#include "platform/framework/LControlPane.h"

struct SChasingArrowsInfo
{
    FourCharCode impID = imp_ChasingArrows;
};

// The busy indicator ('carr'): turns while it is visible; takes no clicks.
class LChasingArrows : public LControlPane
{
public:
    LChasingArrows(const SPaneInfo& paneInfo, const SChasingArrowsInfo& info = {});
    std::int16_t FindHotSpot(const SPoint32& localPoint) const override { return 0; }
};
