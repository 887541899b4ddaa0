#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/system/MacTypes.h"

#include <string>

class CJoint;
class LView;

// Draws one joint's height label on the canvas: the height in the user's unit with its sign,
// on the joint or (with the worksheet's flag) beside the track.
class CJointZPosPainter
{
public:
    static constexpr RGBColor kLabelGrey{0x2200, 0x2200, 0x2200};

    explicit CJointZPosPainter(LView* view);
    virtual ~CJointZPosPainter() = default;

    void PaintJointHeight(const CJoint* joint, double zoom);

    // Corrected fault: the label showed the height without its sign ("+3.0" for -3 mm).
    static std::string FormatHeight(double millimetres, SInt32 unit);

private:
    LView* mView;
    RGBColor mForeground{};
    RGBColor mBackground{};
    // The element names' font, taken at construction.
    STextStyle mFont;
};
