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

    // One joint's label: its text, and the size of the box centred on (cx, cy), at a zoom.
    struct SLabel
    {
        std::string text;
        double cx = 0.0;
        double cy = 0.0;
        double width = 0.0;
        double height = 0.0;
    };

    explicit CJointZPosPainter(LView* view);
    virtual ~CJointZPosPainter() = default;

    void PaintJointHeight(const CJoint* joint, double zoom);
    // The joint's label at the zoom, as PaintJointHeight draws it; a printout draws the same
    // labels on every page.
    SLabel Label(const CJoint& joint, double zoom) const;
    // The label, unless it lies wholly outside the painter's clip.
    void PaintLabel(const SLabel& label) const;

    // Corrected fault: the label showed the height without its sign ("+3.0" for -3 mm).
    static std::string FormatHeight(double millimetres, SInt32 unit);

private:
    LView* mView;
    RGBColor mForeground{};
    RGBColor mBackground{};
    // The user's unit, read once: a pass labels thousands of joints.
    SInt32 mUnit = 0;
    // The element names' font, taken at construction.
    STextStyle mFont;
};
