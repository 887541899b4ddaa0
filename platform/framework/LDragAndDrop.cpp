/*
 * Keeps a registry of the live drop targets and supplies their default behaviour during a drag. A
 * target enters the registry when constructed and leaves it when destroyed, and LDragTask searches
 * the registry to find who is under the mouse. The drag then asks whether its items are
 * acceptable, enters the target, and finally either leaves it or hands it the items. Points and
 * rectangles arrive in global coordinates and are converted through the window's bounds.
 */
#include "platform/framework/LDragAndDrop.h"

#include "platform/framework/LPane.h"
#include "platform/framework/LWindow.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<LDragAndDrop*>& DropAreas()
{
    // A static inside the function exists from its first use, so a target may register at whatever
    // time it is constructed.
    static std::vector<LDragAndDrop*> areas;
    return areas;
}

// Goes from global to port coordinates by subtracting the window's top left, then lets the pane
// convert to local ones. With a window at left 100, top 50, a global corner at h 130, v 70 becomes
// port h 30, v 20. Without a window the global values are taken as port values.
SRect32 LocalRectOf(const LPane& pane, const SRect32& globalRect)
{
    LWindow* window = pane.GetWindow();
    SRect32 bounds = window != nullptr ? window->GetGlobalBounds() : SRect32{};
    SPoint32 topLeft{globalRect.left - bounds.left, globalRect.top - bounds.top};
    SPoint32 bottomRight{globalRect.right - bounds.left, globalRect.bottom - bounds.top};
    pane.PortToLocalPoint(topLeft);
    pane.PortToLocalPoint(bottomRight);
    return SRect32{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}
} // namespace

LDragAndDrop::LDragAndDrop(LPane* pane) : mPane(pane)
{
    DropAreas().push_back(this);
}

LDragAndDrop::~LDragAndDrop()
{
    auto& areas = DropAreas();
    areas.erase(std::remove(areas.begin(), areas.end(), this), areas.end());
    // Drags may still hold this target as current, as input hook or in their remembered answers,
    // so they must drop it before its memory goes.
    LDragTask::ForgetTarget(this);
}

LDragAndDrop* LDragAndDrop::FindDropArea(const LPane* pane)
{
    if (pane == nullptr) {
        return nullptr;
    }
    // If several targets serve one pane, the one made first is found.
    for (LDragAndDrop* area : DropAreas()) {
        if (area->mPane == pane) {
            return area;
        }
    }
    return nullptr;
}

std::vector<LDragAndDrop*> LDragAndDrop::DropAreasIn(const LWindow* window)
{
    std::vector<LDragAndDrop*> areas;
    for (LDragAndDrop* area : DropAreas()) {
        if (area->mPane != nullptr && window != nullptr && area->mPane->GetWindow() == window) {
            areas.push_back(area);
        }
    }
    return areas;
}

// One unacceptable item refuses the whole drag, and so does a drag without items.
bool LDragAndDrop::DragIsAcceptable(LDragTask& drag)
{
    std::uint16_t count = drag.CountItems();
    if (count == 0) {
        return false;
    }
    for (std::uint16_t index = 1; index <= count; ++index) {
        if (!ItemIsAcceptable(drag, drag.GetItemReference(index))) {
            return false;
        }
    }
    return true;
}

bool LDragAndDrop::ItemIsAcceptable(LDragTask& drag, ItemReference item)
{
    return false;
}

bool LDragAndDrop::PointInDropArea(const SPoint32& globalPoint)
{
    if (mPane == nullptr || !mPane->IsVisible() || !mPane->IsEnabled()) {
        return false;
    }
    LWindow* window = mPane->GetWindow();
    if (window == nullptr) {
        return false;
    }
    SRect32 bounds = window->GetGlobalBounds();
    SRect32 revealed = mPane->GetRevealedRect();
    std::int32_t h = globalPoint.h - bounds.left;
    std::int32_t v = globalPoint.v - bounds.top;
    // Left and top belong to the area, right and bottom do not, so adjoining areas never both
    // claim a point on their shared edge.
    return h >= revealed.left && h < revealed.right && v >= revealed.top && v < revealed.bottom;
}

void LDragAndDrop::EnterDropArea(LDragTask& drag, bool dragHasLeftSender)
{
    if (dragHasLeftSender) {
        HiliteDropArea(drag);
    }
}

void LDragAndDrop::LeaveDropArea(LDragTask& drag)
{
    UnhiliteDropArea(drag);
}

void LDragAndDrop::HiliteDropArea(LDragTask& drag)
{
    // Repaints only when the state changes, so repeated calls cause no extra redraws.
    if (!mIsHilited) {
        mIsHilited = true;
        if (mPane != nullptr) {
            mPane->Refresh();
        }
    }
}

void LDragAndDrop::UnhiliteDropArea(LDragTask& drag)
{
    if (mIsHilited) {
        mIsHilited = false;
        if (mPane != nullptr) {
            mPane->Refresh();
        }
    }
}

bool LDragAndDrop::DoDragReceive(LDragTask& drag)
{
    // Clearing the mark first means that the default LeaveDropArea, called after the drop, finds
    // nothing left to redraw.
    UnhiliteDropArea(drag);
    if (mPane == nullptr) {
        return false;
    }
    bool all = true;
    std::uint16_t count = drag.CountItems();
    for (std::uint16_t index = 1; index <= count; ++index) {
        ItemReference item = drag.GetItemReference(index);
        // ReceiveDragItem stands before "&& all" so that each item is still offered after an
        // earlier one was refused; the other way round, the first refusal would skip the rest.
        all = ReceiveDragItem(drag, drag.GetAttributes(), item, LocalRectOf(*mPane, drag.GetItemBounds(item))) && all;
    }
    return all && count > 0;
}

bool LDragAndDrop::ReceiveDragItem(LDragTask& drag, DragAttributes attributes, ItemReference item,
                                   const SRect32& localItemBounds)
{
    return false;
}

bool LDragAndDrop::CheckForOptionKey(const LDragTask& drag)
{
    return (drag.GetModifiers() & optionKey) != 0;
}

// The test is by window, not by pane: a target gets true even when the drag began in another pane
// of the same window.
bool LDragAndDrop::CheckIfViewIsAlsoSender(const LDragTask& drag)
{
    return (drag.GetAttributes() & kDragInsideSenderWindow) != 0;
}
