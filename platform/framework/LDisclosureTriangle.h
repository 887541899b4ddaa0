#pragma once

#include "platform/framework/LControlPane.h"

struct SDisclosureTriangleInfo
{
    MessageT valueMessage = msg_Nothing;
    std::int32_t value = 0; // 1: open
    bool pointsLeft = false;
    FourCharCode impID = imp_DisclosureTriangle;
};

// A disclosure triangle ('dtri'): a click opens or closes it (value 1 or 0).
class LDisclosureTriangle : public LControlPane
{
public:
    LDisclosureTriangle(const SPaneInfo& paneInfo, const SDisclosureTriangleInfo& info);

protected:
    void HotSpotResult(std::int16_t hotSpot) override;
};
