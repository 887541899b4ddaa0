#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>

class CToolbarSegment;

// Gives the buttons of a segment their frames, one after the other.
class CTBSegmentLayouter
{
public:
    explicit CTBSegmentLayouter(CToolbarSegment* segment) : mSegment(segment) {}
    virtual ~CTBSegmentLayouter() = default;

    // The frame of the next button (in the segment's image).
    virtual void CalcNextControlFrame(SRect32& outFrame) = 0;
    virtual void Reset() { mPlaced = 0; }

    std::int32_t GetPlacedCount() const { return mPlaced; }

protected:
    CToolbarSegment* mSegment;
    std::int32_t mPlaced = 0;
};

// Square buttons in one row: the n-th (from 0) at left margin + n × (size + spacing), top
// margin; after each, the segment becomes (right + margin) × (bottom + margin).
class CTBSegmentHorizontalLayouter : public CTBSegmentLayouter
{
public:
    CTBSegmentHorizontalLayouter(CToolbarSegment* segment, std::int32_t margin, std::int32_t spacing);

    void CalcNextControlFrame(SRect32& outFrame) override;
    virtual void ResizeSegment(const SRect32& lastFrame);

    // The button size of an icon size code: 24 for small icons, else 40.
    static std::int32_t ButtonSize(std::int32_t iconSizeCode);

private:
    std::int32_t mMargin;
    std::int32_t mSpacing;
};
