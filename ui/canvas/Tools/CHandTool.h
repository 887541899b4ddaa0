#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 3, and the tool of a command-click: the worksheet follows the dragging hand (ten
// times faster with shift).
class CHandTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
    void DragOnCanvas(CBackgroundView& canvas, const SPoint32& portPoint, const EventRecord& event) override;
    // Open, or closed while the canvas's button is down.
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;

private:
    // Where the image was last pinned to the mouse.
    SPoint32 mAnchor{};
};
