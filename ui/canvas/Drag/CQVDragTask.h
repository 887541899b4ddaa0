#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/framework/LDragTask.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBackgroundView;
class CDDItem;
class CGroup;
class CWorksheet;

// Carries a selection of element panes through a drag: offers their records ('RElm') and
// their groups ('RGrp'), both only to this program, and a translucent picture of the
// elements that follows the mouse (a one-pixel outline when the selection is large). While
// the drag runs the dragged groups are out of the worksheet and belong to the task.
class CQVDragTask : public LDragTask
{
public:
    static constexpr FlavorType kItemFlavour = MakeFourCharCode("RElm");
    static constexpr FlavorType kGroupFlavour = MakeFourCharCode("RGrp");
    // Pixels from which the picture is only an outline, and from which none is made.
    static constexpr double kOutlineOnlyPixels = 1024.0;
    static constexpr double kMaxImagePixels = 3500.0;

    // The panes are copied, not owned. With a canvas its drag-input hook is installed for
    // this drag; with a worksheet the groups are taken out of it.
    CQVDragTask(const EventRecord& mouseDown, const std::vector<CDDItem*>& elements, CBackgroundView* canvas,
                CWorksheet* worksheet);
    // The groups it still holds are deleted; the panes are left alone.
    ~CQVDragTask() override;

    std::int16_t DoDrag() override;

    const std::vector<CDDItem*>& GetElements() const { return mElements; }
    CBackgroundView* GetCanvas() const { return mCanvas; }
    // The dragged groups handed back (a drop that puts the dragged panes themselves back).
    std::vector<std::unique_ptr<CGroup>> TakeGroups();
    bool IsOutlineOnly() const { return mOutlineOnly; }

    // Draws the elements into the current port with the origin (millimetres) at its top-left.
    void DrawDragElements(const CPoint& origin, bool outlineOnly) const;

protected:
    void AddFlavors() override;
    void MakeDragRegion() override;

private:
    void AddItemVecFlavor(ItemReference item);
    void AddGroupsFlavor(ItemReference item);
    std::vector<CGroup*> GroupPointers() const;

    std::vector<CDDItem*> mElements;
    std::vector<std::unique_ptr<CGroup>> mGroups;
    CBackgroundView* mCanvas;
    bool mOutlineOnly = false;
};
