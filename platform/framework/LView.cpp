#include "platform/framework/LView.h"

#include "platform/framework/URect32.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace
{
// Below this many subpanes a view looks at each of them when it draws.
constexpr std::size_t kIndexedSubPanes = 64;
} // namespace

// The frames of a view's subpanes in its image, by their top edge, so that a paint of a small
// part finds the few subpanes there without looking at every one. Panes much taller than most
// are kept apart and looked at always, so that one tall pane does not make every search long.
struct LView::SSubPaneIndex
{
    struct SEntry
    {
        SRect32 frame; // image coordinates
        std::uint32_t index = 0;
    };
    std::vector<SEntry> byTop;
    std::vector<SEntry> tall;
    std::int32_t reach = 0; // the greatest height in byTop
    bool valid = false;
    std::uint64_t changes = 0; // counts SubPanesChanged, to notice one while drawing
    std::vector<std::uint32_t> found;
    // Subpanes whose frame changed since the index was made: their entries are passed over
    // and their frames looked at as they are now, so that panes being dragged keep the rest
    // of the index in use.
    std::vector<std::uint32_t> moved;
    std::vector<char> isMoved;
    std::unordered_map<const LPane*, std::uint32_t> position; // made when first needed

    void Build(const std::vector<LPane*>& subPanes)
    {
        byTop.clear();
        tall.clear();
        reach = 0;
        moved.clear();
        isMoved.assign(subPanes.size(), 0);
        position.clear();
        std::vector<std::int32_t> heights;
        heights.reserve(subPanes.size());
        for (const LPane* pane : subPanes) {
            heights.push_back(pane->GetFrameSize().height);
        }
        const auto nineTenths = heights.begin() + std::ptrdiff_t(heights.size() * 9 / 10);
        std::nth_element(heights.begin(), nineTenths, heights.end());
        const std::int32_t tallFrom = std::max<std::int32_t>(2 * *nineTenths, 16);
        for (std::size_t i = 0; i < subPanes.size(); ++i) {
            const SRect32 frame =
                URect32::FromLocationAndSize(subPanes[i]->GetLocationInSuperImage(), subPanes[i]->GetFrameSize());
            if (frame.IsEmpty()) {
                continue; // meets nothing
            }
            const SEntry entry{frame, std::uint32_t(i)};
            if (frame.Height() > tallFrom) {
                tall.push_back(entry);
            } else {
                byTop.push_back(entry);
                reach = std::max(reach, frame.Height());
            }
        }
        std::sort(byTop.begin(), byTop.end(),
                  [](const SEntry& a, const SEntry& b) { return a.frame.top < b.frame.top; });
        valid = true;
    }

    // Notes that a subpane's frame changed; false when the index is better made again (the
    // pane is unknown to it, or many panes changed).
    bool NoteMoved(const LPane* pane, const std::vector<LPane*>& subPanes)
    {
        if (isMoved.size() != subPanes.size()) {
            return false;
        }
        if (position.empty()) {
            position.reserve(subPanes.size());
            for (std::size_t i = 0; i < subPanes.size(); ++i) {
                position.emplace(subPanes[i], std::uint32_t(i));
            }
        }
        const auto at = position.find(pane);
        if (at == position.end()) {
            return false;
        }
        if (!isMoved[at->second]) {
            isMoved[at->second] = 1;
            moved.push_back(at->second);
        }
        return moved.size() <= std::max<std::size_t>(64, subPanes.size() / 8);
    }

    // The indexes, in order, of the subpanes whose frame meets the area (image
    // coordinates); false when that would take looking at more than `most` of them.
    bool Find(const SRect32& area, std::size_t most, const std::vector<LPane*>& subPanes)
    {
        found.clear();
        // A frame meets the area only if its top lies below area.top - reach.
        const std::int64_t after = std::int64_t(area.top) - reach;
        auto entry = std::upper_bound(byTop.begin(), byTop.end(), after,
                                      [](std::int64_t top, const SEntry& e) { return top < e.frame.top; });
        std::size_t looked = tall.size() + moved.size();
        for (; entry != byTop.end() && entry->frame.top < area.bottom; ++entry) {
            if (++looked > most) {
                return false;
            }
            if (!isMoved[entry->index] && URect32::Intersects(entry->frame, area)) {
                found.push_back(entry->index);
            }
        }
        for (const SEntry& e : tall) {
            if (!isMoved[e.index] && URect32::Intersects(e.frame, area)) {
                found.push_back(e.index);
            }
        }
        for (const std::uint32_t i : moved) {
            const LPane* pane = subPanes[i];
            const SRect32 frame = URect32::FromLocationAndSize(pane->GetLocationInSuperImage(), pane->GetFrameSize());
            if (URect32::Intersects(frame, area)) {
                found.push_back(i);
            }
        }
        std::sort(found.begin(), found.end());
        return true;
    }
};

LView::LView() = default;

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LPane(paneInfo), mImageSize(viewInfo.imageSize), mScrollPosition(viewInfo.scrollPosition)
{
}

LView::~LView()
{
    std::vector<LPane*> subPanes = std::move(mSubPanes);
    mSubPanes.clear();
    GeometryChanged();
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
    GeometryChanged();
    if (owned) {
        mOwnedSubPanes.Hold(std::move(owned));
    }
    SubPanesChanged();
    PaneIDsChanged();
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
    GeometryChanged();
    SubPanesChanged();
    PaneIDsChanged();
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
    if (!removed.empty()) {
        SubPanesChanged();
        PaneIDsChanged();
    }
    std::vector<std::unique_ptr<LPane>> owned;
    GeometryChanged();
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
    if (std::erase(mSubPanes, subPane) != 0) {
        SubPanesChanged();
        PaneIDsChanged();
    }
    subPane->mSuperView = nullptr;
    GeometryChanged();
    mOwnedSubPanes.LetGo(subPane);
}

void LView::SubPaneFrameChanged(const LPane* subPane)
{
    if (mSubPaneIndex && mSubPaneIndex->valid && mSubPaneIndex->NoteMoved(subPane, mSubPanes)) {
        return;
    }
    SubPanesChanged();
}

void LView::SubPanesChanged()
{
    mSubPanesChangedSinceDraw = true;
    if (mSubPaneIndex) {
        mSubPaneIndex->valid = false;
        ++mSubPaneIndex->changes;
    }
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
    if (from != to) {
        SubPanesChanged();
        PaneIDsChanged();
    }
    return true;
}

LView::SSubPaneIndex* LView::UsableSubPaneIndex() const
{
    const bool changed = std::exchange(mSubPanesChangedSinceDraw, false);
    if (mSubPanes.size() < kIndexedSubPanes) {
        return nullptr;
    }
    if (!mSubPaneIndex) {
        mSubPaneIndex = std::make_unique<SSubPaneIndex>();
    }
    if (!mSubPaneIndex->valid && !changed) {
        mSubPaneIndex->Build(mSubPanes);
    }
    return mSubPaneIndex->valid ? mSubPaneIndex.get() : nullptr;
}

template <class Test> LPane* LView::FindTopmostSubPane(std::int32_t h, std::int32_t v, Test isIn) const
{
    if (SSubPaneIndex* index = UsableSubPaneIndex()) {
        const SPoint32 image = GetImageLocation();
        const std::int64_t ih = std::int64_t(h) - image.h;
        const std::int64_t iv = std::int64_t(v) - image.v;
        if (ih > INT32_MIN && ih < INT32_MAX && iv > INT32_MIN && iv < INT32_MAX &&
            index->Find(SRect32{std::int32_t(iv), std::int32_t(ih), std::int32_t(iv + 1), std::int32_t(ih + 1)},
                        mSubPanes.size() / 4, mSubPanes)) {
            // A copy: the panes asked may change the subpanes, and then all are asked again.
            const std::vector<std::uint32_t> found = index->found;
            const std::uint64_t changes = index->changes;
            auto it = found.rbegin();
            for (; it != found.rend() && index->changes == changes; ++it) {
                LPane* subPane = mSubPanes[*it];
                if (subPane->IsVisible() && isIn(*subPane)) {
                    return subPane;
                }
            }
            if (index->changes == changes) {
                return nullptr;
            }
        }
    }
    for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it) {
        if ((*it)->IsVisible() && isIn(**it)) {
            return *it;
        }
    }
    return nullptr;
}

std::vector<LPane*> LView::FindSubPanesMeeting(const SRect32& imageArea) const
{
    std::vector<LPane*> panes;
    if (SSubPaneIndex* index = UsableSubPaneIndex()) {
        if (index->Find(imageArea, mSubPanes.size() / 4, mSubPanes)) {
            for (const std::uint32_t i : index->found) {
                panes.push_back(mSubPanes[i]);
            }
            return panes;
        }
    }
    for (LPane* pane : mSubPanes) {
        if (URect32::Intersects(URect32::FromLocationAndSize(pane->GetLocationInSuperImage(), pane->GetFrameSize()),
                                imageArea)) {
            panes.push_back(pane);
        }
    }
    return panes;
}

LPane* LView::FindSubPaneHitBy(std::int32_t h, std::int32_t v) const
{
    return FindTopmostSubPane(h, v, [&](LPane& pane) { return pane.IsHitBy(h, v); });
}

LPane* LView::FindShallowSubPaneContaining(std::int32_t h, std::int32_t v) const
{
    return FindTopmostSubPane(h, v, [&](const LPane& pane) { return pane.Contains(h, v); });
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

void LView::RecalcGeometry() const
{
    const std::uint64_t changes = GeometryChanges();
    const SPoint32 frame = GetFrameLocation();
    mImageLocation = SPoint32{frame.h - mScrollPosition.h, frame.v - mScrollPosition.v};
    mRevealed = GetRevealedRect();
    mGeometrySeen = changes;
}

void LView::ResizeImageTo(std::int32_t width, std::int32_t height, bool refresh)
{
    ResizeImageBy(width - mImageSize.width, height - mImageSize.height, refresh);
}

void LView::ResizeImageBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    mImageSize.width += dWidth;
    mImageSize.height += dHeight;
    if ((dWidth != 0 || dHeight != 0) && mSuperView != nullptr) {
        mSuperView->SubImageChanged(this);
    }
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
    GeometryChanged();
    for (LPane* subPane : mSubPanes) {
        subPane->AdaptToSuperScroll(-dh, -dv);
    }
    if (mSuperView != nullptr) {
        mSuperView->SubImageChanged(this);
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
    // Subpanes draw only inside this view's revealed rectangle: one whose frame misses that
    // (cut to the update rectangle) would draw nothing.
    SRect32 area = GetRevealedRect();
    if (updatePortRect != nullptr) {
        area = URect32::Intersection(area, *updatePortRect);
    }
    if (area.IsEmpty() || mSubPanes.empty()) {
        return;
    }
    if (SSubPaneIndex* index = UsableSubPaneIndex()) {
        const SPoint32 image = GetImageLocation();
        // Looking at a quarter of the subpanes through the index costs what looking at all
        // of them in order does.
        if (index->Find(URect32::Offset(area, -image.h, -image.v), mSubPanes.size() / 4, mSubPanes)) {
            // A copy: the index may change while the subpanes draw.
            const std::vector<std::uint32_t> found = index->found;
            const std::uint64_t changes = index->changes;
            for (std::size_t i = 0; i < found.size(); ++i) {
                if (i > 0 && mSubPaneIndex->changes != changes) {
                    // A subpane's drawing changed the subpanes: go on by index, as below.
                    DrawSubPanesInOrder(found[i - 1] + 1, area, updatePortRect);
                    return;
                }
                mSubPanes[found[i]]->Draw(updatePortRect);
            }
            return;
        }
    }
    DrawSubPanesInOrder(0, area, updatePortRect);
}

void LView::DrawSubPanesInOrder(std::size_t from, const SRect32& area, const SRect32* updatePortRect)
{
    const SPoint32 image = GetImageLocation();
    // By index: a subpane's drawing must not leave us walking a changed vector.
    for (std::size_t i = from; i < mSubPanes.size(); ++i) {
        LPane* subPane = mSubPanes[i];
        const SRect32 frame = URect32::FromLocationAndSize(
            SPoint32{image.h + subPane->mLocation.h, image.v + subPane->mLocation.v}, subPane->mFrameSize);
        if (URect32::Intersects(frame, area)) {
            subPane->Draw(updatePortRect);
        }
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

bool LView::ClickToDragOnly(const SMouseDownEvent& mouseDown)
{
    LPane* subPane = FindSubPaneHitBy(mouseDown.wherePort.h, mouseDown.wherePort.v);
    if (subPane == nullptr) {
        return false;
    }
    SMouseDownEvent local = mouseDown;
    local.whereLocal = mouseDown.wherePort;
    subPane->PortToLocalPoint(local.whereLocal);
    return subPane->ClickToDragOnly(local);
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
