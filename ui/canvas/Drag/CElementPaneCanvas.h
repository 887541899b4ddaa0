#pragma once

#include "Source/Layouts/IElementPaneCanvas.h"

class CBackgroundView;

// The canvas's side of the element panes' mouse handling: their drags are CQVDragTasks over
// this canvas; a joint picked in joint-selection mode goes to the joint selector; the cursor
// and hover handling go to the canvas. The worksheet window installs one for its canvas
// while it exists.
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
    void SelectJoint(CJoint* joint) override;
    void AdjustCursor(const SPoint32& portPoint, const EventRecord& event) override;
    void MouseWithin(const SPoint32& portPoint, const EventRecord& event) override;
    void SetColorCursor(std::int16_t id) override;
    void SetThemeCursor(std::int32_t id) override;

private:
    CBackgroundView* mCanvas;
};
