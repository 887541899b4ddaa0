/*
 * Places a segment's buttons in a single row and grows the segment to fit after each one, using
 * the count of buttons placed so far as the column.
 */
#include "app/Toolbar/CTBSegmentLayouter.h"

#include "app/Toolbar/CToolbarSegment.h"

CTBSegmentHorizontalLayouter::CTBSegmentHorizontalLayouter(CToolbarSegment* segment, std::int32_t margin,
                                                           std::int32_t spacing)
    : CTBSegmentLayouter(segment), mMargin(margin), mSpacing(spacing)
{
}

std::int32_t CTBSegmentHorizontalLayouter::ButtonSize(std::int32_t iconSizeCode)
{
    return iconSizeCode == CToolbarSegment::kSmallIconCode ? 24 : 40;
}

void CTBSegmentHorizontalLayouter::CalcNextControlFrame(SRect32& outFrame)
{
    const std::int32_t size = ButtonSize(mSegment->GetIconSize());
    // With margin 4, spacing 2 and small icons, the third button (mPlaced is 2) gets left 4 + 2 ×
    // 26 = 56 and right 80; the segment then becomes 84 wide and 32 high.
    outFrame.left = mMargin + mPlaced * (size + mSpacing);
    outFrame.top = mMargin;
    outFrame.right = outFrame.left + size;
    outFrame.bottom = outFrame.top + size;
    ++mPlaced;
    ResizeSegment(outFrame);
}

void CTBSegmentHorizontalLayouter::ResizeSegment(const SRect32& lastFrame)
{
    const std::int32_t width = lastFrame.right + mMargin;
    const std::int32_t height = lastFrame.bottom + mMargin;
    mSegment->ResizeFrameTo(width, height, false);
    mSegment->ResizeImageTo(width, height, false);
}
