/*
 * Flows the toolbar's segments into rows and sizes the window around them. A layout shrinks the
 * window to the empty height, hides the segments, then takes the requested ids in order and places
 * each at the insertion point, which PlaceSegment moves on. Placing reads the frame size, so a
 * segment gets its icon size and relayout first.
 */
#include "app/Toolbar/CToolbarLayouter.h"

#include "app/Toolbar/CToolbarSegment.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/LWindow.h"

void CToolbarMultiRowLayouter::SetToolbarHeight(std::int32_t height)
{
    SRect32 bounds = mToolbar->GetGlobalBounds();
    bounds.bottom = bounds.top + height;
    mToolbar->DoSetBounds(bounds);
}

void CToolbarMultiRowLayouter::ResetToolbarHeight()
{
    SetToolbarHeight(kEmptyHeight);
    ResetPosition();
}

void CToolbarMultiRowLayouter::GrowToolbar(const SPoint32&, const SDimension32& size)
{
    SetToolbarHeight(mToolbar->GetFrameSize().height + size.height);
}

void CToolbarMultiRowLayouter::PlaceSegment(CToolbarSegment* segment)
{
    const SDimension32 size = segment->GetFrameSize();
    // In a window 300 wide with h at 250, a segment 80 wide would reach 330 and wraps; reaching
    // exactly 300 still fits.
    if (mToolbar->GetFrameSize().width < mInsertion.h + size.width) {
        mInsertion.v += size.height;
        mInsertion.h = 0;
    }
    segment->PlaceInSuperImageAt(mInsertion.h, mInsertion.v, false);
    // From the empty height 20, a first segment 34 high grows the window to 54; a second such row
    // reaches 68 and grows it to 88.
    if (mInsertion.v + size.height > mToolbar->GetFrameSize().height) {
        GrowToolbar(mInsertion, size);
    }
    mInsertion.h += size.width;
}

void CToolbarMultiRowLayouter::LayoutToolbar(const std::vector<std::int32_t>& segmentIDs, const TSegmentMap& segments,
                                             bool large)
{
    ResetToolbarHeight();
    for (CToolbarSegment* segment : segments) {
        if (segment != nullptr) {
            segment->Hide();
        }
    }
    for (std::int32_t id : segmentIDs) {
        CToolbarSegment* segment = id >= 0 && id < std::int32_t(segments.size()) ? segments[std::size_t(id)] : nullptr;
        if (segment == nullptr) {
            VKUAlerts::ShowInternalError(
                UDisplayFormat::Format("Toolbar segment ID %d not found in segment map", static_cast<int>(id)));
            continue;
        }
        segment->SetIconSize(large ? CToolbarSegment::kLargeIconCode : CToolbarSegment::kSmallIconCode);
        segment->RelayoutControls();
        PlaceSegment(segment);
        segment->Show();
    }
    mToolbar->Refresh();
}
