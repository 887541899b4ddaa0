#pragma once

#include "platform/framework/FrameworkTypes.h"

class IDrawPort;

// The theme look that our own drawn controls and pop-ups imitate: the backgrounds and pens
// the window system's theme gave them, as fixed colours of a light theme.
class SUThemeDrawing
{
public:
    static constexpr RGBColor kDialogBackground{0xECEC, 0xECEC, 0xECEC};
    static constexpr RGBColor kMenuBackground{0xF6F6, 0xF6F6, 0xF6F6};
    static constexpr RGBColor kMenuSelection{0x3333, 0x6B6B, 0xD4D4};
    static constexpr RGBColor kMenuText{0, 0, 0};
    static constexpr RGBColor kMenuSelectedText{0xFFFF, 0xFFFF, 0xFFFF};
    // Bevelled frames of toolbar buttons: the lit edges (top, left), the shaded ones
    // (bottom, right), and the pressed look's fill and frame.
    static constexpr RGBColor kBevelLight{0xFFFF, 0xFFFF, 0xFFFF};
    static constexpr RGBColor kBevelShadow{0x8C8C, 0x8C8C, 0x8C8C};
    static constexpr RGBColor kPressedFill{0xC4C4, 0xC4C4, 0xC4C4};
    static constexpr RGBColor kPressedFrame{0x6E6E, 0x6E6E, 0x6E6E};

    // A raised bevel around frame: light edges top and left, shaded ones bottom and right.
    static void DrawRaisedBevel(IDrawPort& port, const SRect32& frame);
    // The pressed look: a rounded rectangle (corner 4) inset by 2, filled and framed.
    static void DrawPressedBevel(IDrawPort& port, const SRect32& frame);
    // The well around a swatch button: a rounded frame (corner 4) inset by 2, darker while
    // the button is pressed; the inside is left as it is.
    static void DrawBevelFrame(IDrawPort& port, const SRect32& frame, bool pressed);
    // Paints a rectangle in a colour, leaving the port's pen and colours as they were.
    static void PaintRectIn(IDrawPort& port, const SRect32& rect, const RGBColor& color);
};
