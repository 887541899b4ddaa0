#pragma once

#include "platform/framework/LControlPane.h"

// Parts of a scroll bar or little arrows, as hot spots.
inline constexpr std::int16_t kControlUpButtonPart = 20;
inline constexpr std::int16_t kControlDownButtonPart = 21;
inline constexpr std::int16_t kControlPageUpPart = 22;
inline constexpr std::int16_t kControlPageDownPart = 23;
inline constexpr std::int16_t kControlIndicatorPart = 129;

struct SScrollBarInfo
{
    MessageT valueMessage = msg_Nothing;
    std::int32_t value = 0;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 0;
    std::int32_t lineStep = 1;  // an arrow's step
    std::int32_t pageStep = 10; // a click beside the thumb
    bool liveTracking = true;
    FourCharCode impID = imp_ScrollBar;
};

// A scroll bar ('sbar'); horizontal when its frame is wider than high. The arrows and the
// page parts step the value while held; the thumb sets it.
class LScrollBar : public LControlPane
{
public:
    LScrollBar(const SPaneInfo& paneInfo, const SScrollBarInfo& info);

    bool IsHorizontal() const;
    void SetSteps(std::int32_t lineStep, std::int32_t pageStep);
    std::int32_t GetLineStep() const { return mLineStep; }
    std::int32_t GetPageStep() const { return mPageStep; }

    std::int16_t FindHotSpot(const SPoint32& localPoint) const override;

protected:
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;

private:
    std::int32_t mLineStep;
    std::int32_t mPageStep;
};
