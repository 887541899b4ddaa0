#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 13: the next click places the element the canvas holds (CBackgroundView::
// SetHeldElement), centred at the click, once.
class CPlaceHeldElementTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
};
