#include "ui/canvas/Canvas/CBackgroundView.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"

CBackgroundView::CBackgroundView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LView(paneInfo, viewInfo), CAutoScrollingDragAndDrop(nullptr, this)
{
}

CBackgroundView::~CBackgroundView() = default;

void CBackgroundView::Click(SMouseDownEvent& mouseDown)
{
    LView::Click(mouseDown);
}

void CBackgroundView::EventMouseUp(const EventRecord&) {}

void CBackgroundView::MouseWithin(const SPoint32&, const EventRecord&) {}

void CBackgroundView::Draw(const SRect32* updatePortRect)
{
    LView::Draw(updatePortRect);
}

void CBackgroundView::AddSubPane(LPane* subPane)
{
    LView::AddSubPane(subPane);
}

void CBackgroundView::DrawSelf() {}

void CBackgroundView::AdjustMouseSelf(const SPoint32& portPoint, const EventRecord& event)
{
    LView::AdjustMouseSelf(portPoint, event);
}

void CBackgroundView::ActivateSelf()
{
    Refresh();
}

void CBackgroundView::DeactivateSelf()
{
    Refresh();
}

LView* CBackgroundView::GetTargetView() const
{
    return GetSuperView();
}

bool CBackgroundView::CheckSelectionChanged(const LMarqueeTask&, const SRect32&, const SRect32&)
{
    return false;
}

void CBackgroundView::UpdateSelection(const LMarqueeTask&, const SRect32&, const SRect32&) {}
