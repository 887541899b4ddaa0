#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 4: a click on an element asks for its information window; hovering shows its name.
class CInformationTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView&, const SMouseDownEvent&) override { return false; }
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;
    bool ClicksElements() const override { return true; }
    void ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown) override;
    void ElementMouseWithin(CDDItem& pane) override;
};
