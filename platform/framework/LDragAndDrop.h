#pragma once

#include "platform/framework/LDragTask.h"

#include <cstdint>
#include <vector>

class LPane;
class LWindow;

// A drop target: a pane of one of our windows that drags (LDragTask) may be dropped on.
// Mixed into the pane's class, or made beside it; it serves its pane for as long as both
// live. While a drag that the target accepts is over the pane, the target is entered, told
// at each step that the drag is inside, and left; a release over it receives the items.
//
// The target under the mouse is the innermost pane with a target whose area holds the point
// and which accepts the drag (every item acceptable, asked once while the drag stays over
// it or elsewhere, and again after the drag entered or left a target). A pane without a
// target that lies over one (a note shown on an empty list) does not hide it.
class LDragAndDrop
{
public:
    explicit LDragAndDrop(LPane* pane);
    virtual ~LDragAndDrop();
    LDragAndDrop(const LDragAndDrop&) = delete;
    LDragAndDrop& operator=(const LDragAndDrop&) = delete;

    LPane* GetDropPane() const { return mPane; }
    bool IsHilited() const { return mIsHilited; }

    // Every item of the drag acceptable.
    virtual bool DragIsAcceptable(LDragTask& drag);
    // Default: no item.
    virtual bool ItemIsAcceptable(LDragTask& drag, ItemReference item);
    // Default: the pane is visible and enabled, and its revealed frame holds the point.
    virtual bool PointInDropArea(const SPoint32& globalPoint);

    // Default: hilite once the drag has left its sender window (a pane is no place to drop
    // what was just picked up in it).
    virtual void EnterDropArea(LDragTask& drag, bool dragHasLeftSender);
    // Default: unhilite.
    virtual void LeaveDropArea(LDragTask& drag);
    virtual void InsideDropArea(LDragTask& drag) {}
    // Default: mark and redraw the pane (a pane shows IsHilited as it likes).
    virtual void HiliteDropArea(LDragTask& drag);
    virtual void UnhiliteDropArea(LDragTask& drag);

    // The drop: unhilites, then each item goes to ReceiveDragItem with its bounds in the
    // pane's local coordinates. True when every item was taken.
    virtual bool DoDragReceive(LDragTask& drag);
    // Default: refused.
    virtual bool ReceiveDragItem(LDragTask& drag, DragAttributes attributes, ItemReference item,
                                 const SRect32& localItemBounds);

    // The drag's hook (installed with LDragTask::SetDragInputHandler): may move the mouse
    // (global) and change the modifiers before the drag uses them.
    virtual void AdjustDragInput(SPoint32& ioGlobalMouse, std::uint16_t& ioModifiers, LDragTask& drag) {}

    // Whether the option key was held at the drag's last step; whether the drag is inside
    // the window it began in.
    static bool CheckForOptionKey(const LDragTask& drag);
    static bool CheckIfViewIsAlsoSender(const LDragTask& drag);

    // The target that serves the pane, or null.
    static LDragAndDrop* FindDropArea(const LPane* pane);
    // Every drop target whose pane lies in the window, in the order they were made.
    static std::vector<LDragAndDrop*> DropAreasIn(const LWindow* window);

private:
    LPane* mPane;
    bool mIsHilited = false;
};
