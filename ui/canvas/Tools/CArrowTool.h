#pragma once

#include "ui/canvas/Tools/CSelectTool.h"

// Tool 0: the select tool that always moves, places the palette piece with a click on the
// empty canvas and appends it with a click at a free joint (the cursor shows the direction).
class CArrowTool : public CSelectTool
{
public:
    void ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown) override;
    void AdjustElementCursor(CBackgroundView& canvas, CDDItem& pane, const SPoint32& portPoint,
                             const EventRecord& event) const override;

protected:
    void ClickCanvasInPlace(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
};
