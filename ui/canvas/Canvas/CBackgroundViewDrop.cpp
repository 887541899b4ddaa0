// The canvas as drop target: element drags with joint snapping, file drops, auto-scroll.
// Placeholder definitions until the drop behaviour lands; they accept nothing.

#include "ui/canvas/Canvas/CAutoScrollingDragAndDrop.h"
#include "ui/canvas/Canvas/CBackgroundView.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Groups/CGroup.h"

CAutoScrollingDragAndDrop::CAutoScrollingDragAndDrop(LWindow*, LPane* pane)
    : LDragAndDrop(pane), LTimerTask(kScrollIntervalTicks, true)
{
}

CAutoScrollingDragAndDrop::~CAutoScrollingDragAndDrop()
{
    Stop();
}

void CAutoScrollingDragAndDrop::HiliteDropArea(LDragTask& drag)
{
    LDragAndDrop::HiliteDropArea(drag);
}

void CAutoScrollingDragAndDrop::UnhiliteDropArea(LDragTask& drag)
{
    LDragAndDrop::UnhiliteDropArea(drag);
}

void CAutoScrollingDragAndDrop::EnterDropArea(LDragTask& drag, bool dragHasLeftSender)
{
    LDragAndDrop::EnterDropArea(drag, dragHasLeftSender);
}

void CAutoScrollingDragAndDrop::LeaveDropArea(LDragTask& drag)
{
    LDragAndDrop::LeaveDropArea(drag);
    Stop();
}

void CAutoScrollingDragAndDrop::InsideDropArea(LDragTask&) {}

bool CAutoScrollingDragAndDrop::CheckAutoScroll(LDragTask&, std::int16_t& outDH, std::int16_t& outDV)
{
    outDH = 0;
    outDV = 0;
    return false;
}

void CAutoScrollingDragAndDrop::PinScrollDeltas(std::int16_t&, std::int16_t&) {}

void CAutoScrollingDragAndDrop::AutoScroll() {}

void CAutoScrollingDragAndDrop::ExecuteTask()
{
    AutoScroll();
}

bool CBackgroundView::ItemIsAcceptable(LDragTask&, ItemReference)
{
    return false;
}

void CBackgroundView::HiliteDropArea(LDragTask& drag)
{
    CAutoScrollingDragAndDrop::HiliteDropArea(drag);
}

void CBackgroundView::EnterDropArea(LDragTask& drag, bool dragHasLeftSender)
{
    CAutoScrollingDragAndDrop::EnterDropArea(drag, dragHasLeftSender);
    mInsideDropArea = true;
}

void CBackgroundView::LeaveDropArea(LDragTask& drag)
{
    CAutoScrollingDragAndDrop::LeaveDropArea(drag);
    mInsideDropArea = false;
}

bool CBackgroundView::ReceiveDragItem(LDragTask&, DragAttributes, ItemReference, const SRect32&)
{
    return false;
}

void CBackgroundView::AdjustDragInput(SPoint32&, std::uint16_t&, LDragTask&) {}

void CBackgroundView::InstallDragInputHandler(LDragTask& drag)
{
    drag.SetDragInputHandler(this);
}

void CBackgroundView::FetchDraggedItemInfo(LDragTask&) {}

bool CBackgroundView::GetItemVecFromDrag(LDragTask&, ItemReference, std::size_t,
                                         std::vector<std::unique_ptr<CDDItem>>&)
{
    return false;
}

bool CBackgroundView::GetGroupVecFromDrag(LDragTask&, ItemReference, const std::vector<CDDItem*>&,
                                          std::vector<std::unique_ptr<CGroup>>&)
{
    return false;
}

void CBackgroundView::ReinstallItemVecFromDrag(std::vector<CDDItem*>, bool) {}

void CBackgroundView::ReceiveElementDrag(LDragTask&, ItemReference, const SRect32&) {}

void CBackgroundView::ReceiveUnsnappedItems(std::vector<std::unique_ptr<CDDItem>>&,
                                            std::vector<std::unique_ptr<CGroup>>&, const SRect32&, bool)
{
}

void CBackgroundView::ReceiveDragForSnappedItem(std::vector<std::unique_ptr<CDDItem>>&, const SRect32&, bool) {}

void CBackgroundView::ReceiveDragWithHFSType(LDragTask&, ItemReference) {}
