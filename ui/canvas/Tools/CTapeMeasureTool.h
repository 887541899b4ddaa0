#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 2: measures from the click to the mouse (CTapeMeasure) and looks through the elements.
class CTapeMeasureTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
    void DragOnCanvas(CBackgroundView& canvas, const SPoint32& portPoint, const EventRecord& event) override;
    // A modifier pressed or let go changes the reading where the mouse stands.
    bool DragsInPlace() const override { return true; }
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;
    bool SeesThroughElements() const override { return true; }
};
