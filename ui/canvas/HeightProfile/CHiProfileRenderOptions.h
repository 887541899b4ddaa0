#pragma once

#include "Source/Elements/Rendering/CRenderStrategyOptions.h"
#include "platform/framework/FrameworkTypes.h"

// What the height profile's renderers draw with: the horizontal scale (kept at 1; the
// renderers use the worksheet's zoom), the vertical scale (pixels per millimetre of height)
// and where the profile's zero lies in the port (local coordinates: the left edge of the
// profile area and the pane's bottom edge), with the area the lines are cut to.
class CHiProfileRenderOptions : public CRenderStrategyOptions
{
public:
    CHiProfileRenderOptions(double horizontalScale, double verticalScale, double third)
        : mHorizontalScale(horizontalScale), mVerticalScale(verticalScale), mThird(third)
    {
    }

    double GetHorizontalScale() const { return mHorizontalScale; }
    double GetVerticalScale() const { return mVerticalScale; }

    SPoint32 origin{};
    SRect32 area{};

private:
    double mHorizontalScale;
    double mVerticalScale;
    double mThird;
};
