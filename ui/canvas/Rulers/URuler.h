#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/FrameworkTypes.h"

#include <string>

class IDrawPort;

// What one ruler is drawn with: where, at which zoom and scroll position, in which unit.
struct SRulerDrawInfo
{
    // Handed on to the text drawing; none for the panes' rulers.
    IDrawPort* portView = nullptr;
    // Where the ruler is drawn, in the current port's local coordinates.
    SRect32 frame;
    // Pixels per millimetre.
    double zoom = 1.0;
    // Pixel offset of the ruler's start: the linked view's scroll position; 0 for the height scale.
    int origin = 0;
    // UUnits code.
    int unit = 1;
    int textSize = 9;
    STextStyle font;
    int kind = 0;
};

// The drawing of the rulers (horizontal, vertical and the height profile's height scale)
// and the tick arithmetic the tape measure shares. Draws into the current port.
class URuler
{
public:
    enum : int
    {
        kHorizontal = 0,
        kVertical = 1,
        // Vertical, its zero at the bottom, growing upwards.
        kHeightScale = 2
    };

    static void InitDrawInfo(SRulerDrawInfo& info, const SRect32& frame, IDrawPort* portView, int unit, double zoom,
                             int origin, int kind, const std::string& fontFamily, int textSize);

    // The smallest tick distance in millimetres; 1 after a minor report for an unknown unit.
    static double CalculateTickVal(int unit);
    // Pixels between two ticks: tickValue x zoom, multiplied by 10 until it is at least 5.
    // 0 (no ticks) when either is not a positive finite number: the loop would never end.
    static double CalculateTickSpacing(double tickValue, double zoom);
    // 10 for the metric units, 12 otherwise.
    static int GetTicksPerLabel(int unit);
    // "%d%s" with the value rounded (halves away from zero); "%.1f%s" for feet.
    static std::string FormatTickLabel(double value, int unit);

    static void DrawRuler(const SRulerDrawInfo& info, double tickValue);
    static void DrawHorizontalTicks(const SRulerDrawInfo& info, double tickValue);
    static void DrawVerticalTicks(const SRulerDrawInfo& info, double tickValue);
    static void DrawHeightTicks(const SRulerDrawInfo& info, double tickValue);
    static void DrawCorner(const SRulerDrawInfo& info, const SRect32& rect, bool erase);

    // The ruler's background colour.
    static constexpr RGBColor kBackground{0xE800, 0xE800, 0xE800};
    // The darker of the two lines of an engraved tick, and the edge line.
    static constexpr RGBColor kTickGrey{0x8000, 0x8000, 0x8000};
    static constexpr RGBColor kTickLight{0xFF00, 0xFF00, 0xFF00};
    static constexpr RGBColor kLabelGrey{0x6000, 0x6000, 0x6000};

private:
    // The horizontal and vertical rulers: the ticks follow the scroll position.
    static void DrawScrollingTicks(const SRulerDrawInfo& info, double tickValue, bool vertical);
    // The tick's length in a ruler T pixels thick.
    static int TickLength(int index, int ticksPerLabel, int thickness);
    // The label at its baseline point, turned by angle degrees.
    static void DrawLabel(const SRulerDrawInfo& info, double millimetres, const SRect32& box, double angle);
};
