#pragma once

#include "Source/Layouts/IElementPaneCanvas.h"

class CBackgroundView;

// The canvas's side of the element panes' mouse handling: their drags are CQVDragTasks over
// this canvas; clicks, cursor and hover go to the current tool (CToolMode), the hover then to
// the canvas. The canvas installs one for itself while it exists.
class CElementPaneCanvas : public IElementPaneCanvas
{
public:
    explicit CElementPaneCanvas(CBackgroundView* canvas);
    // Uninstalls itself when installed.
    ~CElementPaneCanvas() override;
    CElementPaneCanvas(const CElementPaneCanvas&) = delete;
    CElementPaneCanvas& operator=(const CElementPaneCanvas&) = delete;

    void Install();

    std::unique_ptr<LDragTask> MakeDragTask(const EventRecord& mouseDown, const std::vector<CDDItem*>& panes) override;
    std::unique_ptr<LDragTask> MakeCopyDragTask(const EventRecord& mouseDown, CDDItem* pane) override;
    bool ToolClicksElements() const override;
    bool ToolSeesThroughElements() const override;
    void ClickElement(CDDItem& pane, const SMouseDownEvent& mouseDown) override;
    void AdjustElementCursor(CDDItem& pane, const SPoint32& portPoint, const EventRecord& event) override;
    void ElementMouseWithin(CDDItem& pane, const SPoint32& portPoint, const EventRecord& event) override;

private:
    CBackgroundView* mCanvas;
};
