#include "platform/framework/LView.h"

#include <algorithm>
#include <unordered_set>

LView::LView() = default;

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LPane(paneInfo), mImageSize(viewInfo.imageSize), mScrollPosition(viewInfo.scrollPosition)
{
}

LView::~LView()
{
    std::vector<LPane*> subPanes = std::move(mSubPanes);
    mSubPanes.clear();
    for (LPane* subPane : subPanes) {
        subPane->mSuperView = nullptr;
        if (!OwnsSubPane(subPane)) {
            // A borrowed pane lives on as a root.
            subPane->UpdateStates();
            subPane->SuperViewChanged();
        }
    }
    mOwnedSubPanes.Clear();
}

bool LView::IsSelfOrSuperView(const LPane* pane) const
{
    for (const LPane* view = this; view != nullptr; view = view->GetSuperView()) {
        if (view == pane) {
            return true;
        }
    }
    return false;
}

void LView::AddSubPane(LPane* subPane)
{
    // A view can never hold itself or one of its superviews.
    if (subPane == nullptr || subPane->mSuperView == this || IsSelfOrSuperView(subPane)) {
        return;
    }
    std::unique_ptr<LPane> owned;
    if (subPane->mSuperView != nullptr) {
        owned = subPane->mSuperView->RemoveSubPane(subPane);
    }
    mSubPanes.push_back(subPane);
    subPane->mSuperView = this;
    if (owned) {
        mOwnedSubPanes.Hold(std::move(owned));
    }
    subPane->UpdateStates();
    subPane->SuperViewChanged();
}

void LView::AdoptSubPane(std::unique_ptr<LPane> subPane)
{
    if (!subPane) {
        return;
    }
    if (IsSelfOrSuperView(subPane.get())) {
        // Refused; this view or one above it lives on with its real owner.
        (void)subPane.release();
        return;
    }
    LPane* raw = subPane.get();
    if (raw->mSuperView != nullptr) {
        // Only a borrowed pane can be in a view while someone else holds it.
        (void)raw->mSuperView->RemoveSubPane(raw).release();
    }
    mOwnedSubPanes.Hold(std::move(subPane));
    AddSubPane(raw);
}

std::unique_ptr<LPane> LView::RemoveSubPane(LPane* subPane)
{
    auto found = std::find(mSubPanes.begin(), mSubPanes.end(), subPane);
    if (subPane == nullptr || found == mSubPanes.end()) {
        return nullptr;
    }
    mSubPanes.erase(found);
    subPane->mSuperView = nullptr;
    subPane->UpdateStates();
    subPane->SuperViewChanged();
    return mOwnedSubPanes.Take(subPane);
}

std::vector<std::unique_ptr<LPane>> LView::RemoveSubPanes(const std::vector<LPane*>& subPanes)
{
    const std::unordered_set<const LPane*> leaving(subPanes.begin(), subPanes.end());
    std::vector<LPane*> removed;
    std::erase_if(mSubPanes, [&](LPane* pane) {
        if (!leaving.contains(pane)) {
            return false;
        }
        removed.push_back(pane);
        return true;
    });
    std::vector<std::unique_ptr<LPane>> owned;
    for (LPane* pane : removed) {
        pane->mSuperView = nullptr;
        pane->UpdateStates();
        pane->SuperViewChanged();
        if (std::unique_ptr<LPane> held = mOwnedSubPanes.Take(pane)) {
            owned.push_back(std::move(held));
        }
    }
    return owned;
}

void LView::ForgetSubPane(LPane* subPane)
{
    std::erase(mSubPanes, subPane);
    subPane->mSuperView = nullptr;
    mOwnedSubPanes.LetGo(subPane);
}

bool LView::OwnsSubPane(const LPane* subPane) const
{
    return mOwnedSubPanes.Owns(subPane);
}

std::int32_t LView::GetSubPaneIndex(const LPane* subPane) const
{
    auto found = std::find(mSubPanes.begin(), mSubPanes.end(), subPane);
    return found == mSubPanes.end() ? 0 : std::int32_t(found - mSubPanes.begin()) + 1;
}

LPane* LView::GetSubPaneAt(std::int32_t index) const
{
    return index >= 1 && index <= CountSubPanes() ? mSubPanes[std::size_t(index - 1)] : nullptr;
}

bool LView::MoveSubPane(std::int32_t fromIndex, std::int32_t toIndex)
{
    std::int32_t count = CountSubPanes();
    if (fromIndex < 1 || fromIndex > count || toIndex < 1 || toIndex > count) {
        return false;
    }
    auto from = mSubPanes.begin() + (fromIndex - 1);
    auto to = mSubPanes.begin() + (toIndex - 1);
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    return true;
}

LPane* LView::FindSubPaneHitBy(std::int32_t h, std::int32_t v) const
{
    for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it) {
        if ((*it)->IsVisible() && (*it)->IsHitBy(h, v)) {
            return *it;
        }
    }
    return nullptr;
}

LPane* LView::FindShallowSubPaneContaining(std::int32_t h, std::int32_t v) const
{
    for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it) {
        if ((*it)->IsVisible() && (*it)->Contains(h, v)) {
            return *it;
        }
    }
    return nullptr;
}

LPane* LView::FindDeepSubPaneContaining(std::int32_t h, std::int32_t v) const
{
    LPane* subPane = FindShallowSubPaneContaining(h, v);
    if (subPane == nullptr) {
        return nullptr;
    }
    LPane* deeper = subPane->FindDeepSubPaneContaining(h, v);
    return deeper != nullptr ? deeper : subPane;
}

LPane* LView::FindPaneByID(PaneIDT paneID)
{
    if (LPane* self = LPane::FindPaneByID(paneID)) {
        return self;
    }
    for (LPane* subPane : mSubPanes) {
        if (LPane* found = subPane->FindPaneByID(paneID)) {
            return found;
        }
    }
    return nullptr;
}

SPoint32 LView::GetImageLocation() const
{
    SPoint32 frame = GetFrameLocation();
    return SPoint32{frame.h - mScrollPosition.h, frame.v - mScrollPosition.v};
}

void LView::ResizeImageTo(std::int32_t width, std::int32_t height, bool refresh)
{
    ResizeImageBy(width - mImageSize.width, height - mImageSize.height, refresh);
}

void LView::ResizeImageBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    mImageSize.width += dWidth;
    mImageSize.height += dHeight;
    if (refresh) {
        Refresh();
    }
}

void LView::ScrollImageTo(std::int32_t left, std::int32_t top, bool refresh)
{
    ScrollImageBy(left - mScrollPosition.h, top - mScrollPosition.v, refresh);
}

void LView::ScrollImageBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    if (dh == 0 && dv == 0) {
        return;
    }
    mScrollPosition.h += dh;
    mScrollPosition.v += dv;
    for (LPane* subPane : mSubPanes) {
        subPane->AdaptToSuperScroll(-dh, -dv);
    }
    if (refresh) {
        Refresh();
    }
}

namespace
{
// The pinned delta along one direction: never past the image's far edge (aligned with
// the frame's), never before its start, and never against the asked direction.
std::int32_t PinnedDelta(std::int32_t position, std::int32_t delta, std::int32_t imageSize, std::int32_t frameSize)
{
    std::int32_t last = std::max(0, imageSize - frameSize);
    std::int32_t target = position + delta;
    if (delta > 0) {
        target = std::min(target, std::max(position, last));
    } else if (delta < 0) {
        target = std::max(target, std::min(position, 0));
    }
    return target - position;
}
} // namespace

bool LView::ScrollPinnedImageBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    SDimension32 frame = GetFrameSize();
    std::int32_t pinnedH = PinnedDelta(mScrollPosition.h, dh, mImageSize.width, frame.width);
    std::int32_t pinnedV = PinnedDelta(mScrollPosition.v, dv, mImageSize.height, frame.height);
    if (pinnedH == 0 && pinnedV == 0) {
        return false;
    }
    ScrollImageBy(pinnedH, pinnedV, refresh);
    return true;
}

void LView::ImageToLocalPoint(const SPoint32& imagePoint, SPoint32& outLocalPoint) const
{
    outLocalPoint = imagePoint;
}

void LView::LocalToImagePoint(const SPoint32& localPoint, SPoint32& outImagePoint) const
{
    outImagePoint = localPoint;
}

void LView::PortToLocalPoint(SPoint32& ioPoint) const
{
    SPoint32 image = GetImageLocation();
    ioPoint.h -= image.h;
    ioPoint.v -= image.v;
}

void LView::LocalToPortPoint(SPoint32& ioPoint) const
{
    SPoint32 image = GetImageLocation();
    ioPoint.h += image.h;
    ioPoint.v += image.v;
}

void LView::Draw(const SRect32* updatePortRect)
{
    if (!IsVisible()) {
        return;
    }
    LPane::Draw(updatePortRect);
    // By index: a subpane's drawing must not leave us walking a changed vector.
    for (std::size_t i = 0; i < mSubPanes.size(); ++i) {
        mSubPanes[i]->Draw(updatePortRect);
    }
}

void LView::Click(SMouseDownEvent& mouseDown)
{
    if (LPane* subPane = FindSubPaneHitBy(mouseDown.wherePort.h, mouseDown.wherePort.v)) {
        subPane->Click(mouseDown);
    } else {
        LPane::Click(mouseDown);
    }
}

void LView::AdjustMouse(const SPoint32& portPoint, const EventRecord& event)
{
    if (LPane* subPane = FindSubPaneHitBy(portPoint.h, portPoint.v)) {
        subPane->AdjustMouse(portPoint, event);
    } else {
        LPane::AdjustMouse(portPoint, event);
    }
}

void LView::MoveBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    if (dh == 0 && dv == 0) {
        return;
    }
    LPane::MoveBy(dh, dv, refresh);
    for (LPane* subPane : mSubPanes) {
        subPane->AdaptToSuperScroll(dh, dv);
    }
}

void LView::ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    if (dWidth == 0 && dHeight == 0) {
        return;
    }
    LPane::ResizeFrameBy(dWidth, dHeight, refresh);
    for (LPane* subPane : mSubPanes) {
        subPane->AdaptToSuperFrameSize(dWidth, dHeight, refresh);
    }
}

void LView::AdaptToSuperScroll(std::int32_t dh, std::int32_t dv)
{
    for (LPane* subPane : mSubPanes) {
        subPane->AdaptToSuperScroll(dh, dv);
    }
}

void LView::SuperViewChanged()
{
    for (std::size_t i = 0; i < mSubPanes.size(); ++i) {
        mSubPanes[i]->SuperViewChanged();
    }
}

void LView::StatesChanged()
{
    for (LPane* subPane : mSubPanes) {
        subPane->UpdateStates();
    }
}
