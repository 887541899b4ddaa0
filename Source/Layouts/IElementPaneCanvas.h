#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/TService.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDDItem;
class CJoint;
class LDragTask;

// What an element pane's mouse handling asks of the canvas it lies in: the drag of a
// selection, the joint chosen in joint-selection mode, and the canvas's own cursor and hover
// handling for what the pane does not handle itself. The worksheet window installs
// the canvas's implementation; the default, without a canvas, makes no drag and does nothing.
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
    // The joint chosen in joint-selection mode (null cancels the selection).
    virtual void SelectJoint(CJoint* joint) = 0;
    virtual void AdjustCursor(const SPoint32& portPoint, const EventRecord& event) = 0;
    virtual void MouseWithin(const SPoint32& portPoint, const EventRecord& event) = 0;
    // A cursor of the cursor factory: a colour cursor's id, or a theme cursor.
    virtual void SetColorCursor(std::int16_t id) = 0;
    virtual void SetThemeCursor(std::int32_t id) = 0;
};

class CHeadlessElementPaneCanvas : public IElementPaneCanvas
{
public:
    std::unique_ptr<LDragTask> MakeDragTask(const EventRecord&, const std::vector<CDDItem*>&) override
    {
        return nullptr;
    }
    std::unique_ptr<LDragTask> MakeCopyDragTask(const EventRecord&, CDDItem*) override { return nullptr; }
    void SelectJoint(CJoint*) override {}
    void AdjustCursor(const SPoint32&, const EventRecord&) override {}
    void MouseWithin(const SPoint32&, const EventRecord&) override {}
    void SetColorCursor(std::int16_t) override {}
    void SetThemeCursor(std::int32_t) override {}
};

using ElementPaneCanvas = TService<IElementPaneCanvas, CHeadlessElementPaneCanvas>;
