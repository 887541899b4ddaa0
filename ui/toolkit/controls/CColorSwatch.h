#pragma once

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/FrameworkTypes.h"

#include <cstdint>

class IDrawPort;

// A colour control chose a colour: parameter const RGBColor*, or null for no colour. Every
// colour control and the application follow a choice made in any of them.
inline constexpr MessageT msg_ColorChosen = 100010;

// What the colour controls and the colour pop-up share: the grid of a colour table's
// swatches with one no-colour swatch after the colours, and how a swatch is drawn.
class CColorSwatch
{
public:
    static constexpr RGBColor kFrameGrey{0xBB00, 0xBB00, 0xBB00};
    static constexpr RGBColor kNoColorRed{0xFFFF, 0, 0};
    static constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

    // Columns for n colours: 5 for 15; up to 8 (n if fewer) up to 16; columnsFor17To18 for
    // 17 and 18 and columnsFor19To24 for 19 to 24; 7 up to 36; up to 32 above. Never 0.
    static std::int32_t GridColumns(std::int32_t colorCount, std::int32_t columnsFor17To18,
                                    std::int32_t columnsFor19To24);
    // Rows for n colours and the no-colour swatch after them, so that it always has a cell.
    static std::int32_t GridRows(std::int32_t colorCount, std::int32_t columns);

    // Paints rect white, crossed by a red diagonal from its lower left to its upper right
    // corner, diagonalInset pixels inside; with redFrame also framed red 1 pixel inside.
    static void PaintNoColor(IDrawPort& port, const SRect32& rect, std::int32_t diagonalInset, bool redFrame);
    // The red diagonal alone.
    static void DrawNoColorDiagonal(IDrawPort& port, const SRect32& rect, std::int32_t inset);
    static void FrameRectIn(IDrawPort& port, const SRect32& rect, const RGBColor& color);
    // Washes a rectangle out (a control that cannot be used now): painted over with grey
    // in blend mode, half and half.
    static void WashOut(IDrawPort& port, const SRect32& rect, const RGBColor& grey);
};
