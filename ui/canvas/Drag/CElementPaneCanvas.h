#pragma once

#include "Source/Layouts/IElementPaneCanvas.h"

#include <functional>

class CBackgroundView;

// The canvas's side of the element panes' mouse handling: their drags are CQVDragTasks over
// this canvas; the cursor and hover handling go to the canvas. The worksheet
// window installs one for its canvas while it exists.
class CElementPaneCanvas : public IElementPaneCanvas
{
public:
    explicit CElementPaneCanvas(CBackgroundView* canvas);
    // Uninstalls itself when installed.
    ~CElementPaneCanvas() override;
    CElementPaneCanvas(const CElementPaneCanvas&) = delete;
    CElementPaneCanvas& operator=(const CElementPaneCanvas&) = delete;

    void Install();

    // Where a joint chosen in joint-selection mode goes (the joint selector).
    void SetJointSelectionHandler(std::function<void(CJoint*)> handler) { mSelectJoint = std::move(handler); }

    std::unique_ptr<LDragTask> MakeDragTask(const EventRecord& mouseDown, const std::vector<CDDItem*>& panes) override;
    void SelectJoint(CJoint* joint) override;
    void AdjustCursor(const SPoint32& portPoint, const EventRecord& event) override;
    void MouseWithin(const SPoint32& portPoint, const EventRecord& event) override;
    void SetColorCursor(std::int16_t id) override;
    void SetThemeCursor(std::int32_t id) override;

private:
    CBackgroundView* mCanvas;
    std::function<void(CJoint*)> mSelectJoint;
};
