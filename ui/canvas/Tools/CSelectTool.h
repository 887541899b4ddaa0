#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 1: a click selects the element under it (shift adds or takes away), a drag from an
// element moves the selection or a polygon point unless the preferences forbid moving with
// this tool, a drag on the empty canvas draws a marquee, a click there unselects everything.
class CSelectTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
    bool ClicksElements() const override { return true; }
    void ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown) override;

protected:
    // A click on the empty canvas that did not move.
    virtual void ClickCanvasInPlace(CBackgroundView& canvas, const SMouseDownEvent& mouseDown);
};
