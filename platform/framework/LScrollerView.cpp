/*
 * Couples up to two scroll bars with one scrolling view in both directions. A bar's value message
 * leads to ScrollToBars, which scrolls the view; a change of image, frame or position leads to
 * AdjustScrollBars, which sets the bars. That second path is kept quiet and guarded by mAdjusting,
 * so that setting a bar doesn't scroll the view again. The scrolling view is either installed by a
 * call or recognised by its ID when it is added.
 */
#include "platform/framework/LScrollerView.h"

#include "platform/framework/LScrollBar.h"

#include <algorithm>

namespace
{
// The bars' value messages, seen only by their scroller.
constexpr MessageT msg_HorizontalBar = MakeFourCharCode("sbrH");
constexpr MessageT msg_VerticalBar = MakeFourCharCode("sbrV");

// The bar starts with an empty range; its limits and page step come from AdjustScrollBars once a
// view is installed.
std::unique_ptr<LScrollBar> MakeBar(const SRect32& frame, const SBooleanRect& bindings, MessageT message,
                                    std::int32_t unit)
{
    SPaneInfo pane;
    pane.left = frame.left;
    pane.top = frame.top;
    pane.width = frame.Width();
    pane.height = frame.Height();
    pane.bindings = bindings;
    SScrollBarInfo bar;
    bar.valueMessage = message;
    bar.lineStep = unit;
    return std::make_unique<LScrollBar>(pane, bar);
}
} // namespace

LScrollerView::LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SScrollerViewInfo& info)
    : LView(paneInfo, viewInfo), mInfo(info)
{
    const std::int32_t width = paneInfo.width;
    const std::int32_t height = paneInfo.height;
    const std::int32_t thickness = info.barThickness;
    if (info.horizBarLeftIndent >= 0 && info.horizBarRightIndent >= 0) {
        // The sides are given as top, left, bottom, right. In a 200 by 100 scroller with the
        // default indents and thickness this bar spans 0 to 185 across and 85 to 100 down, and the
        // vertical one 185 to 200 across and 0 to 85 down, leaving the corner free.
        SRect32 frame{height - thickness, info.horizBarLeftIndent, height, width - info.horizBarRightIndent};
        auto bar = MakeBar(frame, SBooleanRect{true, false, true, true}, msg_HorizontalBar, info.scrollUnit);
        // The plain pointer is taken before the move below, which hands ownership to the subpanes
        // and empties the unique_ptr.
        mHorizBar = bar.get();
        mHorizBar->AddListener(this);
        AdoptSubPane(std::move(bar));
    }
    if (info.vertBarTopIndent >= 0 && info.vertBarBottomIndent >= 0) {
        SRect32 frame{info.vertBarTopIndent, width - thickness, height - info.vertBarBottomIndent, width};
        auto bar = MakeBar(frame, SBooleanRect{false, true, true, true}, msg_VerticalBar, info.scrollUnit);
        mVertBar = bar.get();
        mVertBar->AddListener(this);
        AdoptSubPane(std::move(bar));
    }
}

LScrollerView::~LScrollerView() = default;

void LScrollerView::AddSubPane(LPane* subPane)
{
    LView::AddSubPane(subPane);
    // An ID of 0 means that no view is looked for, and the first match stays: later subpanes with
    // the same ID don't replace it.
    if (mScrollingView == nullptr && subPane != nullptr && mInfo.scrollingViewID != 0 &&
        subPane->GetPaneID() == mInfo.scrollingViewID) {
        if (auto* view = dynamic_cast<LView*>(subPane)) {
            InstallView(view);
        }
    }
}

void LScrollerView::InstallView(LView* scrollingView)
{
    // Set before AddSubPane is called, because the override there installs a matching view only
    // while this is null; otherwise the two methods would call each other.
    mScrollingView = scrollingView;
    if (scrollingView != nullptr && scrollingView->GetSuperView() != this) {
        AddSubPane(scrollingView);
    }
    AdjustScrollBars();
}

void LScrollerView::AdjustScrollBars()
{
    if (mScrollingView == nullptr || mAdjusting) {
        return;
    }
    mAdjusting = true;
    SDimension32 image = mScrollingView->GetImageSize();
    SDimension32 frame = mScrollingView->GetFrameSize();
    SPoint32 position = mScrollingView->GetScrollPosition();
    auto adjust = [&](LScrollBar* bar, std::int32_t imageSize, std::int32_t frameSize, std::int32_t value) {
        if (bar == nullptr) {
            return;
        }
        // Keeps the bar from broadcasting while its limits and value are set one by one; the view
        // would otherwise be scrolled to a half-adjusted state.
        StQuietBroadcaster quiet(*bar);
        bar->SetMinValue(0);
        // An image 500 high in a frame of 200 gives a maximum of 300; an image smaller than its
        // frame gives 0, so there is nothing to scroll. The limits are set before the value, so
        // the value meets the new range.
        bar->SetMaxValue(std::max(0, imageSize - frameSize));
        bar->SetValue(value);
        // A page is the frame less one unit, so some of the old content stays in sight: 200 with a
        // unit of 16 gives 184. In a very small frame the page is still at least one unit.
        bar->SetSteps(mInfo.scrollUnit, std::max(mInfo.scrollUnit, frameSize - mInfo.scrollUnit));
    };
    adjust(mHorizBar, image.width, frame.width, position.h);
    adjust(mVertBar, image.height, frame.height, position.v);
    mAdjusting = false;
}

void LScrollerView::ScrollToBars()
{
    if (mScrollingView == nullptr) {
        return;
    }
    SPoint32 position = mScrollingView->GetScrollPosition();
    // A direction without a bar keeps the view's present position.
    std::int32_t h = mHorizBar != nullptr ? mHorizBar->GetValue() : position.h;
    std::int32_t v = mVertBar != nullptr ? mVertBar->GetValue() : position.v;
    mScrollingView->ScrollImageTo(h, v, true);
}

void LScrollerView::ListenToMessage(MessageT message, void* ioParam)
{
    if (!mAdjusting && (message == msg_HorizontalBar || message == msg_VerticalBar)) {
        ScrollToBars();
    }
}

bool LScrollerView::HandleScrollWheel(const SPoint32& portPoint, std::int32_t dh, std::int32_t dv,
                                      const EventRecord& event)
{
    // With no view, or when the view reports that it didn't scroll, the answer is false and the
    // bars are left alone.
    if (mScrollingView == nullptr || !mScrollingView->ScrollPinnedImageBy(dh, dv, true)) {
        return false;
    }
    AdjustScrollBars();
    return true;
}

void LScrollerView::ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    // The base class resizes first, so that the bars are adjusted to the sizes after the change.
    LView::ResizeFrameBy(dWidth, dHeight, refresh);
    AdjustScrollBars();
}

void LScrollerView::SubImageChanged(LView* subView)
{
    // Other subviews may report changes too; the bars follow just the one.
    if (subView == mScrollingView) {
        AdjustScrollBars();
    }
}
