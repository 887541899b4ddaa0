#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 7: a click on a text element edits it in place; anywhere else (on a usable layer) it
// asks for a new text element there.
class CTextTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;
    bool ClicksElements() const override { return true; }
    void ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown) override;
};
