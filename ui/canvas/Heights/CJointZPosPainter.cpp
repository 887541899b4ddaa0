/*
 * Turns a joint's height into a small shadowed text on the canvas. The work has two halves: Label
 * computes text, size and centre without needing a draw port, and PaintLabel puts such a label on
 * the current port. PaintJointHeight runs both for one joint. Unit, font and colours are taken
 * once at construction, so a painter does not follow later changes to them.
 */
#include "ui/canvas/Heights/CJointZPosPainter.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "ui/canvas/Painters/CItemNamePainter.h"
#include "ui/canvas/Painters/UColorScheme.h"

#include <cmath>
#include <cstdio>

CJointZPosPainter::CJointZPosPainter(LView* view)
    : mView(view), mUnit(UUnits::GetPreferredUnit()), mFont(CItemNamePainter::GetTextStyle())
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    UColorScheme::GetSchemeColors(worksheet ? worksheet->Settings().colorScheme : 0, mForeground, mBackground);
}

std::string CJointZPosPainter::FormatHeight(double millimetres, SInt32 unit)
{
    // The zero test below runs on the converted value, so its limit of 0.05 is in the user's unit
    // and matches the one decimal shown: -0.04 becomes "+0.0", while -3 in millimetres gives
    // "-3.0". Infinite and NaN heights also show as "+0.0".
    double value = UUnits::MM2Unit(unit, millimetres);
    // What rounds to zero shows as "+0.0", never "-0.0".
    if (!std::isfinite(value) || std::fabs(value) < 0.05) {
        value = 0.0;
    }
    return UDisplayFormat::Format("%+.1f", value);
}

void CJointZPosPainter::PaintJointHeight(const CJoint* joint, double zoom)
{
    if (joint && UDrawPort::Current()) {
        PaintLabel(Label(*joint, zoom));
    }
}

CJointZPosPainter::SLabel CJointZPosPainter::Label(const CJoint& joint, double zoom) const
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    const CPoint& at = joint.GetAbsolutePos();
    double x = at.x;
    double y = at.y;
    if (worksheet && worksheet->HasElementLabelFlag(CWorksheet::kHeightsBesideTrack)) {
        const CDDItem* owner = joint.GetOwner();
        const tModelScale scale =
            owner && owner->GetElement() ? owner->GetElement()->GetModelScale() : tModelScale(kDefaultModelScale);
        // The distance is in layout millimetres, added before the zoom is applied, so the gap to
        // the track grows and shrinks with the drawing. A joint without an owner or element takes
        // the default scale.
        const double distance = 2.25 * URailConstants::GetModelScaleTW(scale);
        // Perpendicular to the track at the joint. A joint's angle counts from the -x
        // direction (a joint leading up has 90), so the offset below the joint is turned by
        // the angle itself; turned by a quarter less it would lie along the track, on it.
        const double turn = std::fmod(joint.GetAngle() + 3600.0, 360.0) * M_PI / 180.0;
        // With a distance of 20, a joint at (100, 50) and angle 0 moves to (100, 70); with angle
        // 90 it moves to (80, 50).
        x = at.x - distance * std::sin(turn);
        y = at.y + distance * std::cos(turn);
    }
    SLabel label;
    label.text = FormatHeight(at.z, mUnit);
    ITextMeasurer& measurer = TextMeasurer::Get();
    label.width = measurer.TextWidth(label.text, mFont);
    label.height = measurer.FontMetrics(mFont).LineHeight();
    // Only the centre is scaled; width and height come from the font and stay the same at any
    // zoom.
    label.cx = x * zoom;
    label.cy = y * zoom;
    return label;
}

void CJointZPosPainter::PaintLabel(const SLabel& label) const
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    const double halfWidth = label.width / 2;
    const double halfHeight = label.height / 2;
    SRect32 box;
    if (!C2DPainterIF::Instance()->MakeClippedRect(box, label.cx - halfWidth, label.cy - halfHeight,
                                                   label.cx + halfWidth, label.cy + halfHeight)) {
        return;
    }
    // Wide enough never to wrap.
    box.right = std::max(box.right, box.left + std::int32_t(std::ceil(label.width)) + 1);
    // Taken from the widened box, one pixel down and right. The shadow must be drawn first, or it
    // would cover the grey text.
    const SRect32 shadow{box.top + 1, box.left + 1, box.bottom + 1, box.right + 1};
    port->DrawTextBox(label.text, shadow, mFont, mBackground, EJustification::Left);
    port->DrawTextBox(label.text, box, mFont, kLabelGrey, EJustification::Left);
}
