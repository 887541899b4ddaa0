#include "ui/toolkit/drawing/SUThemeDrawing.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"

void SUThemeDrawing::DrawRaisedBevel(IDrawPort& port, const SRect32& frame)
{
    if (frame.IsEmpty()) {
        return;
    }
    StColorPenState saved(port);
    port.PenNormal();
    port.RGBForeColor(kBevelLight);
    port.MoveTo(frame.left, frame.bottom - 2);
    port.LineTo(frame.left, frame.top);
    port.LineTo(frame.right - 2, frame.top);
    port.RGBForeColor(kBevelShadow);
    port.MoveTo(frame.left + 1, frame.bottom - 1);
    port.LineTo(frame.right - 1, frame.bottom - 1);
    port.LineTo(frame.right - 1, frame.top + 1);
}

void SUThemeDrawing::DrawPressedBevel(IDrawPort& port, const SRect32& frame)
{
    SRect32 inner{frame.top + 2, frame.left + 2, frame.bottom - 2, frame.right - 2};
    if (inner.IsEmpty()) {
        return;
    }
    StColorPenState saved(port);
    port.PenNormal();
    port.RGBForeColor(kPressedFill);
    port.PaintRoundRect(inner, SDimension32{4, 4});
    port.RGBForeColor(kPressedFrame);
    port.FrameRoundRect(inner, SDimension32{4, 4});
}

void SUThemeDrawing::DrawBevelFrame(IDrawPort& port, const SRect32& frame, bool pressed)
{
    SRect32 inner{frame.top + 2, frame.left + 2, frame.bottom - 2, frame.right - 2};
    if (inner.IsEmpty()) {
        return;
    }
    StColorPenState saved(port);
    port.PenNormal();
    port.RGBForeColor(pressed ? kPressedFrame : kBevelShadow);
    port.FrameRoundRect(inner, SDimension32{4, 4});
}

void SUThemeDrawing::PaintRectIn(IDrawPort& port, const SRect32& rect, const RGBColor& color)
{
    StColorPenState saved(port);
    port.PenNormal();
    port.RGBForeColor(color);
    port.PaintRect(rect);
}
