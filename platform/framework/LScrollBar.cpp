/*
 * Turns a mouse position into a scroll bar part, and a held part into steps of the value. The
 * longer side of the frame decides the direction, and the thumb's place is worked out anew from
 * the value at each hit test.
 */
#include "platform/framework/LScrollBar.h"

#include <algorithm>

namespace
{
constexpr std::int32_t kArrowLength = 16;
} // namespace

LScrollBar::LScrollBar(const SPaneInfo& paneInfo, const SScrollBarInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, info.value, info.minValue, info.maxValue}, info.impID),
      mLineStep(info.lineStep), mPageStep(info.pageStep)
{
}

bool LScrollBar::IsHorizontal() const
{
    SDimension32 size = GetFrameSize();
    // A square frame counts as vertical.
    return size.width > size.height;
}

// Steps below 1 are raised to 1, so that an arrow or page click can't stand still or run
// backwards.
void LScrollBar::SetSteps(std::int32_t lineStep, std::int32_t pageStep)
{
    mLineStep = std::max(1, lineStep);
    mPageStep = std::max(1, pageStep);
}

std::int16_t LScrollBar::FindHotSpot(const SPoint32& localPoint) const
{
    SRect32 frame;
    CalcLocalFrameRect(frame);
    bool horizontal = IsHorizontal();
    std::int32_t start = horizontal ? frame.left : frame.top;
    std::int32_t end = horizontal ? frame.right : frame.bottom;
    std::int32_t where = horizontal ? localPoint.h : localPoint.v;
    // Tested first, so in a bar shorter than two arrows this one wins where they overlap.
    if (where < start + kArrowLength) {
        return kControlUpButtonPart;
    }
    if (where >= end - kArrowLength) {
        return kControlDownButtonPart;
    }
    // The thumb's place along the track, in proportion to the value.
    std::int32_t track = std::max(1, end - start - 3 * kArrowLength);
    std::int32_t range = std::max(1, GetMaxValue() - GetMinValue());
    // The track leaves out two arrows and the thumb's own length. A bar 148 long from 0 has a
    // track of 100; value 50 in 0 to 200 puts the thumb at 16 + 25 = 41, covering 41 to 56. The
    // 64-bit product keeps a large range from overflowing, and the lower limit of 1 on the range
    // avoids dividing by zero when minimum and maximum are equal.
    std::int32_t thumb =
        start + kArrowLength + std::int32_t(std::int64_t(track) * (GetValue() - GetMinValue()) / range);
    if (where < thumb) {
        return kControlPageUpPart;
    }
    if (where >= thumb + kArrowLength) {
        return kControlPageDownPart;
    }
    return kControlIndicatorPart;
}

void LScrollBar::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    LControlPane::HotSpotAction(hotSpot, currInside, prevInside);
    // Stepping pauses while the mouse is outside the pressed part. The thumb has no case below, as
    // it doesn't move in steps.
    if (!currInside) {
        return;
    }
    switch (hotSpot) {
    case kControlUpButtonPart:
        IncrementValue(-mLineStep);
        break;
    case kControlDownButtonPart:
        IncrementValue(mLineStep);
        break;
    case kControlPageUpPart:
        IncrementValue(-mPageStep);
        break;
    case kControlPageDownPart:
        IncrementValue(mPageStep);
        break;
    default:
        break;
    }
}
