#pragma once

#include "platform/framework/IDrawPort.h"

#include <algorithm>
#include <limits>

// The focus bookkeeping every concrete port shares: origin, clip and port area.
class CBasicDrawPort : public IDrawPort
{
public:
    // A clip that cuts nothing, as a fresh port had.
    static constexpr SRect32 kWideOpenClip{
        std::numeric_limits<std::int32_t>::min() / 2, std::numeric_limits<std::int32_t>::min() / 2,
        std::numeric_limits<std::int32_t>::max() / 2, std::numeric_limits<std::int32_t>::max() / 2};

    explicit CBasicDrawPort(const SRect32& portBounds) : mBounds(portBounds) {}

    void SetOrigin(std::int32_t h, std::int32_t v) override { mOrigin = {h, v}; }
    SPoint32 GetOrigin() const override { return mOrigin; }
    void SetClipRect(const SRect32& clip) override { mClip = clip; }
    SRect32 GetClipRect() const override { return mClip; }
    SRect32 GetPortBounds() const override { return mBounds; }

    // Where drawing can land, in local coordinates: the clip cut to the port's area.
    SRect32 GetVisibleRect() const
    {
        SRect32 r{mBounds.top + mOrigin.v, mBounds.left + mOrigin.h, mBounds.bottom + mOrigin.v,
                  mBounds.right + mOrigin.h};
        r.top = std::max(r.top, mClip.top);
        r.left = std::max(r.left, mClip.left);
        r.bottom = std::min(r.bottom, mClip.bottom);
        r.right = std::min(r.right, mClip.right);
        return r;
    }

private:
    SRect32 mBounds;
    SPoint32 mOrigin;
    SRect32 mClip = kWideOpenClip;
};
