/*
 * Steps a value up or down according to the half of the pane pressed.
 */
#include "platform/framework/LLittleArrows.h"

#include <algorithm>

// A step below 1 becomes 1, so neither arrow can stall or reverse.
LLittleArrows::LLittleArrows(const SPaneInfo& paneInfo, const SLittleArrowsInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, info.value, info.minValue, info.maxValue}, info.impID),
      mStep(std::max(1, info.step))
{
}

std::int16_t LLittleArrows::FindHotSpot(const SPoint32& localPoint) const
{
    SRect32 frame;
    CalcLocalFrameRect(frame);
    // With a height of 25 the upper arrow gets 12 rows and the lower one 13.
    return localPoint.v < frame.top + frame.Height() / 2 ? kControlUpButtonPart : kControlDownButtonPart;
}

void LLittleArrows::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    LControlPane::HotSpotAction(hotSpot, currInside, prevInside);
    if (currInside) {
        IncrementValue(hotSpot == kControlUpButtonPart ? mStep : -mStep);
    }
}
