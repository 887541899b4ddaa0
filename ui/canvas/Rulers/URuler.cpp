/*
 * Draws ruler scales from a filled SRulerDrawInfo. DrawRuler erases the frame, picks the tick
 * routine by kind and finishes with a border line. The tick routines turn a tick value in
 * millimetres into a pixel spacing, then walk the frame with a running index that decides mark
 * length and labelling. Horizontal and vertical rulers share one routine that follows the scroll
 * origin, while the height scale counts upwards from the bottom. The output goes to the current
 * port.
 */
#include "ui/canvas/Rulers/URuler.h"

#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/StColorPenState.h"
#include "platform/system/MacTypes.h"

#include <cmath>
#include <cstdio>
#include <limits>

void URuler::InitDrawInfo(SRulerDrawInfo& info, const SRect32& frame, IDrawPort* portView, int unit, double zoom,
                          int origin, int kind, const std::string& fontFamily, int textSize)
{
    info.portView = portView;
    info.frame = frame;
    info.zoom = zoom;
    info.origin = origin;
    info.unit = unit;
    info.textSize = textSize;
    info.font = STextStyle{fontFamily, double(textSize), 0};
    info.kind = kind;
}

// Gives the distance between marks in millimetres before any widening for low zoom. An unsupported
// unit is reported and gets 1.0, so the ruler still has a scale.
double URuler::CalculateTickVal(int unit)
{
    switch (unit) {
    case UUnits::kMillimetre:
    case UUnits::kCentimetre:
        return 10.0;
    case UUnits::kInch:
        return 25.4;
    case UUnits::kFoot:
        // A tenth of an inch.
        return 2.54;
    default:
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "Unsupported Measure Unit!");
        return 1.0;
    }
}

// Returns the pixels between marks, or 0 when no sensible spacing exists, which the tick routines
// take as a signal to draw none.
double URuler::CalculateTickSpacing(double tickValue, double zoom)
{
    double spacing = tickValue * zoom;
    // Corrected fault: a spacing of 0 or less never reached 5 pixels and hung the program.
    if (!(tickValue > 0.0) || !(zoom > 0.0) || !std::isfinite(spacing) || !(spacing > 0.0)) {
        return 0.0;
    }
    // Widening by tens keeps the marks on round values: 10 mm at zoom 0.02 is 0.2 pixels, then 2,
    // then 20, so each mark now stands for 1000 mm.
    while (spacing < 5.0) {
        spacing *= 10.0;
    }
    return spacing;
}

int URuler::GetTicksPerLabel(int unit)
{
    return (unit == UUnits::kMillimetre || unit == UUnits::kCentimetre) ? 10 : 12;
}

std::string URuler::FormatTickLabel(double value, int unit)
{
    const std::string suffix = UUnits::GetUnitStr(unit, true);
    if (unit == UUnits::kFoot) {
        return UDisplayFormat::Format("%.1f%s", value, suffix.c_str());
    }
    // std::lround rounds halves away from zero; a label beyond an int is no ruler's.
    constexpr double kLimit = double(std::numeric_limits<int>::max());
    // Clamped before rounding because converting a value beyond int's range would be undefined or
    // unspecified; a non-finite value is shown as 0.
    const double bounded = std::isfinite(value) ? std::fmax(-kLimit, std::fmin(kLimit, value)) : 0.0;
    return std::to_string(int(std::lround(bounded))) + suffix;
}

// Three lengths: with thickness 16 and 10 ticks per label, index 0 gives 8, index 5 gives 5 and
// the others 3. The labelled case is tested first because its indices are also multiples of the
// half. ticksPerLabel must be at least 2, or the half becomes a zero divisor.
int URuler::TickLength(int index, int ticksPerLabel, int thickness)
{
    if (index % ticksPerLabel == 0) {
        return thickness - 8;
    }
    if (index % (ticksPerLabel / 2) == 0) {
        return thickness / 2 - 3;
    }
    return thickness / 4 - 1;
}

// The value arrives in millimetres and is converted to the ruler's unit here. The current port is
// not checked, so callers must have done so.
void URuler::DrawLabel(const SRulerDrawInfo& info, double millimetres, const SRect32& box, double angle)
{
    IDrawPort* port = UDrawPort::Current();
    const std::string label = FormatTickLabel(UUnits::MM2Unit(info.unit, millimetres), info.unit);
    port->DrawTextBox(label, box, info.font, kLabelGrey, EJustification::Left, angle);
}

void URuler::DrawRuler(const SRulerDrawInfo& info, double tickValue)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    port->RGBBackColor(kBackground);
    port->RGBForeColor({0x3800, 0x3800, 0x3800});
    port->EraseRect(info.frame);
    switch (info.kind) {
    case kHorizontal:
        DrawHorizontalTicks(info, tickValue);
        break;
    case kVertical:
        DrawVerticalTicks(info, tickValue);
        break;
    case kHeightScale:
        DrawHeightTicks(info, tickValue);
        break;
    default:
        return;
    }
    // The ticks leave their light colour on the port, so the grey has to be set again before the
    // border line.
    port->RGBForeColor(kTickGrey);
    const SRect32& f = info.frame;
    if (info.kind == kHorizontal) {
        port->MoveTo(f.right - 1, f.bottom - 1);
        port->LineTo(f.left, f.bottom - 1);
    } else {
        port->MoveTo(f.right - 1, f.top);
        port->LineTo(f.right - 1, f.bottom - 1);
    }
}

namespace
{
// One engraved tick: grey, then near-white one pixel further along (dh, dv).
void DrawTick(IDrawPort& port, SPoint32 from, SPoint32 to, std::int32_t dh, std::int32_t dv)
{
    port.RGBForeColor(URuler::kTickGrey);
    port.MoveTo(from.h, from.v);
    port.LineTo(to.h, to.v);
    port.RGBForeColor(URuler::kTickLight);
    port.MoveTo(from.h + dh, from.v + dv);
    port.LineTo(to.h + dh, to.v + dv);
}

double BaselineAscent(const STextStyle& font)
{
    return TextMeasurer::Get().FontMetrics(font).ascent;
}
} // namespace

void URuler::DrawHorizontalTicks(const SRulerDrawInfo& info, double tickValue)
{
    DrawScrollingTicks(info, tickValue, false);
}

void URuler::DrawVerticalTicks(const SRulerDrawInfo& info, double tickValue)
{
    DrawScrollingTicks(info, tickValue, true);
}

void URuler::DrawScrollingTicks(const SRulerDrawInfo& info, double tickValue, bool vertical)
{
    IDrawPort* port = UDrawPort::Current();
    const double s = CalculateTickSpacing(tickValue, info.zoom);
    if (!port || s <= 0.0) {
        return;
    }
    const SRect32& f = info.frame;
    const int n = GetTicksPerLabel(info.unit);
    const int thickness = vertical ? f.Width() : f.Height();
    const std::int32_t length = vertical ? f.Height() : f.Width();
    // Steps back to the last multiple of the spacing at or before a positive origin: origin 37 and
    // spacing 10 give -7. A negative origin gives a first position inside the frame instead, as
    // fmod keeps the sign: -25 gives 5.
    const double start = -std::fmod(double(info.origin), s);
    // Numbers the marks from the ruler's zero, so labels stay on the same values while scrolling:
    // (37 - 7) / 10 is index 3. Adding 0.5 before floor rounds to the nearest index, so a quotient
    // of 2.9999 does not slip to 2.
    int i = int(std::floor((info.origin + start) / s + 0.5));
    const int ascent = int(BaselineAscent(info.font));
    for (double x = start; x < length; x += s, ++i) {
        // The first position gets its label but no mark.
        const bool marked = x > start + 1.0;
        const int tick = TickLength(i, n, thickness);
        // Calculated from the position rather than the index, so it stays right when the spacing
        // was widened: origin 37 and x 63 at zoom 1 give 100 mm.
        const double millimetres = (info.origin + x) / info.zoom;
        if (vertical) {
            const std::int32_t row = f.top + std::int32_t(x);
            if (marked) {
                DrawTick(*port, {f.right - tick, row}, {f.right - 2, row}, 0, 1);
            }
            if (i % n == 0) {
                DrawLabel(info, millimetres, SRect32{row + 1, f.left + 10, f.bottom, f.right + 100}, 90.0);
            }
        } else {
            const std::int32_t column = f.left + std::int32_t(std::lround(x));
            if (marked) {
                DrawTick(*port, {column, f.bottom - tick}, {column, f.bottom - 1}, 1, 0);
            }
            if (i % n == 0) {
                const std::int32_t left = f.left + std::int32_t(x);
                const std::int32_t baseline = f.top + 8;
                // The top of the box lies one font ascent above the intended baseline, 8 pixels
                // below the frame's top, so the text's height does not move the baseline.
                DrawLabel(info, millimetres, SRect32{baseline - ascent, left, f.bottom, left + 200}, 0.0);
            }
        }
    }
}

void URuler::DrawHeightTicks(const SRulerDrawInfo& info, double tickValue)
{
    IDrawPort* port = UDrawPort::Current();
    const double s = CalculateTickSpacing(tickValue, info.zoom);
    if (!port || s <= 0.0) {
        return;
    }
    const SRect32& f = info.frame;
    const int n = GetTicksPerLabel(info.unit);
    const int thickness = f.Width();
    int i = 0;
    // Runs from the bottom edge up, with index 0 at the bottom, so that mark is labelled whatever
    // the origin.
    for (double y = f.Height(); y >= 0.0; y -= s, ++i) {
        const std::int32_t row = f.top + std::int32_t(y);
        const int length = TickLength(i, n, thickness);
        DrawTick(*port, {f.right - length, row}, {f.right - 2, row}, 0, 1);
        if (i % n == 0) {
            // The height above the bottom edge plus the origin, in millimetres: in a frame 100
            // high, y 70 at zoom 2 and origin 0 gives 30 / 2 = 15.
            DrawLabel(info, (f.Height() - y + info.origin) / info.zoom,
                      SRect32{row + 2, f.left + 10, f.bottom, f.right + 100}, 90.0);
        }
    }
}

void URuler::DrawCorner(const SRulerDrawInfo& info, const SRect32& rect, bool erase)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    // Without erase, the two lines are drawn over whatever is already there.
    if (erase) {
        port->RGBBackColor(kBackground);
        port->EraseRect(rect);
    }
    port->RGBForeColor(kTickGrey);
    // One stroke down the right side and back along the bottom; the top and left sides stay open.
    port->MoveTo(rect.right, rect.top);
    port->LineTo(rect.right, rect.bottom);
    port->LineTo(rect.left, rect.bottom);
}
