#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 5: a click on an element picks up its fill colour (none from an unfilled one).
class CEyedropperTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView&, const SMouseDownEvent&) override { return false; }
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;
    bool ClicksElements() const override { return true; }
    void ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown) override;
};
