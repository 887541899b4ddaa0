#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/TService.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDDItem;

// What an element pane's mouse handling asks of the canvas it lies in: the drag of a
// selection, and everything the current tool does with the pane (its click, its cursor, its
// hover, whether it hits panes at all). The model knows no tools: the worksheet's canvas
// installs its implementation, which hands each of these to the current tool. The default,
// without a canvas, makes no drag, lets clicks hit the panes and does nothing with them.
class IElementPaneCanvas
{
public:
    virtual ~IElementPaneCanvas() = default;
    // A drag of the panes from the mouse-down (the panes are not owned); null when none can
    // be made.
    virtual std::unique_ptr<LDragTask> MakeDragTask(const EventRecord& mouseDown,
                                                    const std::vector<CDDItem*>& panes) = 0;
    // A drag that offers a copy of the pane to another window and leaves the worksheet as it
    // is (the pane is not owned); null when none can be made.
    virtual std::unique_ptr<LDragTask> MakeCopyDragTask(const EventRecord& mouseDown, CDDItem* pane) = 0;
    // Whether a click of the current tool goes to the element pane under the mouse (false:
    // to the canvas behind it).
    virtual bool ToolClicksElements() const = 0;
    // Whether the current tool looks through the elements at the canvas: no pane contains
    // the mouse then.
    virtual bool ToolSeesThroughElements() const = 0;
    // The current tool's click on the pane (port coordinates).
    virtual void ClickElement(CDDItem& pane, const SMouseDownEvent& mouseDown) = 0;
    virtual void AdjustElementCursor(CDDItem& pane, const SPoint32& portPoint, const EventRecord& event) = 0;
    // The mouse moved over the pane; the canvas goes on to its own hover handling.
    virtual void ElementMouseWithin(CDDItem& pane, const SPoint32& portPoint, const EventRecord& event) = 0;
};

class CHeadlessElementPaneCanvas : public IElementPaneCanvas
{
public:
    std::unique_ptr<LDragTask> MakeDragTask(const EventRecord&, const std::vector<CDDItem*>&) override
    {
        return nullptr;
    }
    std::unique_ptr<LDragTask> MakeCopyDragTask(const EventRecord&, CDDItem*) override { return nullptr; }
    bool ToolClicksElements() const override { return true; }
    bool ToolSeesThroughElements() const override { return false; }
    void ClickElement(CDDItem&, const SMouseDownEvent&) override {}
    void AdjustElementCursor(CDDItem&, const SPoint32&, const EventRecord&) override {}
    void ElementMouseWithin(CDDItem&, const SPoint32&, const EventRecord&) override {}
};

using ElementPaneCanvas = TService<IElementPaneCanvas, CHeadlessElementPaneCanvas>;
