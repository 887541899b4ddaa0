/*
 * Holds the grid arithmetic and swatch painting shared by the colour controls. GridColumns picks a
 * width from the number of colours, and GridRows then finds the height that also leaves a cell for
 * no colour. The drawing helpers that set the pen first take a StColorPenState, so the caller's
 * pen and colour are captured before they change.
 */
#include "ui/toolkit/controls/CColorSwatch.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "ui/toolkit/drawing/SUThemeDrawing.h"

#include <algorithm>

std::int32_t CColorSwatch::GridColumns(std::int32_t colorCount, std::int32_t columnsFor17To18,
                                       std::int32_t columnsFor19To24)
{
    std::int32_t columns = 32;
    // Must precede the next test, which would give 15 colours 8 columns. With 5, the 15 colours
    // fill three rows and the no-colour swatch starts a fourth.
    if (colorCount == 15) {
        columns = 5;
    } else if (colorCount <= 16) {
        columns = std::min(colorCount, 8);
    } else if (colorCount <= 18) {
        columns = columnsFor17To18;
    } else if (colorCount <= 24) {
        columns = columnsFor19To24;
    } else if (colorCount <= 36) {
        columns = 7;
    } else {
        columns = std::min(colorCount, 32);
    }
    // Zero colours reach this point as 0 columns; raising that to 1 keeps callers from dividing by
    // zero.
    return std::max(columns, 1);
}

std::int32_t CColorSwatch::GridRows(std::int32_t colorCount, std::int32_t columns)
{
    // Room for colorCount + 1 swatches, the colours and the no-colour swatch: the rounded-up
    // (colorCount + 1) / columns.
    return columns > 0 ? (colorCount + columns) / columns : 0;
}

void CColorSwatch::PaintNoColor(IDrawPort& port, const SRect32& rect, std::int32_t diagonalInset, bool redFrame)
{
    // White goes down first because it fills the whole rectangle and would cover the red lines.
    SUThemeDrawing::PaintRectIn(port, rect, kWhite);
    DrawNoColorDiagonal(port, rect, diagonalInset);
    if (redFrame) {
        // SRect32 takes its values in the order top, left, bottom, right.
        FrameRectIn(port, SRect32{rect.top + 1, rect.left + 1, rect.bottom - 1, rect.right - 1}, kNoColorRed);
    }
}

void CColorSwatch::DrawNoColorDiagonal(IDrawPort& port, const SRect32& rect, std::int32_t inset)
{
    StColorPenState saved(port);
    port.PenNormal();
    port.RGBForeColor(kNoColorRed);
    // Right and bottom lie just outside the rectangle, hence the extra 1. For a rectangle from 0
    // to 10 with inset 1, the line runs from (1, 8) to (8, 1), horizontal first.
    port.MoveTo(rect.left + inset, rect.bottom - 1 - inset);
    port.LineTo(rect.right - 1 - inset, rect.top + inset);
}

void CColorSwatch::FrameRectIn(IDrawPort& port, const SRect32& rect, const RGBColor& color)
{
    StColorPenState saved(port);
    port.PenNormal();
    port.RGBForeColor(color);
    port.FrameRect(rect);
}

void CColorSwatch::WashOut(IDrawPort& port, const SRect32& rect, const RGBColor& grey)
{
    StColorPenState saved(port);
    port.PenNormal();
    port.PenMode(EPenMode::Blend);
    port.OpColor(RGBColor{0x8888, 0x8888, 0x8888});
    port.RGBForeColor(grey);
    port.PaintRect(rect);
}
