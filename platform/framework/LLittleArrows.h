#pragma once

#include "platform/framework/LScrollBar.h"

struct SLittleArrowsInfo
{
    MessageT valueMessage = msg_Nothing;
    std::int32_t value = 0;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 0;
    std::int32_t step = 1;
    FourCharCode impID = imp_LittleArrows;
};

// Little arrows ('larr'): the upper arrow (kControlUpButtonPart) raises the value by the
// step, the lower one lowers it, repeatedly while held.
class LLittleArrows : public LControlPane
{
public:
    LLittleArrows(const SPaneInfo& paneInfo, const SLittleArrowsInfo& info);

    std::int16_t FindHotSpot(const SPoint32& localPoint) const override;
    std::int32_t GetStep() const { return mStep; }

protected:
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;

private:
    std::int32_t mStep;
};
