#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 14, the temporary tool of a joint operation: a click at a free joint hands it to the
// joint selector (CJointSelector); a click beside every joint cancels the selection.
class CJointSelectionTool : public CCanvasTool
{
public:
    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
    bool ClicksElements() const override { return true; }
    void ClickElement(CBackgroundView& canvas, CDDItem& pane, const SMouseDownEvent& mouseDown) override;
    // The joint cursor over a free joint.
    void AdjustElementCursor(CBackgroundView& canvas, CDDItem& pane, const SPoint32& portPoint,
                             const EventRecord& event) const override;
};
