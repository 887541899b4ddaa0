#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 6: a click on an element paints it in the current colour.
class CPaintBucketTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView&, const SMouseDownEvent&) override { return false; }
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;
    bool ClicksElements() const override { return true; }
    void ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown) override;
};
