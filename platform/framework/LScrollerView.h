#pragma once

#include "platform/framework/LListener.h"
#include "platform/framework/LView.h"

#include <cstdint>

class LScrollBar;

// Where a scroller's bars go: the indents of the horizontal bar from the scroller's left
// and right edges and of the vertical bar from its top and bottom; a negative indent means
// no bar of that direction. The scrolling view is found among the subpanes by id.
struct SScrollerViewInfo
{
    std::int32_t horizBarLeftIndent = 0;
    std::int32_t horizBarRightIndent = 15;
    std::int32_t vertBarTopIndent = 0;
    std::int32_t vertBarBottomIndent = 15;
    std::int32_t barThickness = 15;
    PaneIDT scrollingViewID = 0;
    bool liveScrolling = true;
    // Pixels one wheel step or arrow click scrolls.
    std::int32_t scrollUnit = 16;
};

// A view with scroll bars ('sclv') round one scrolling view: the bars are controls made
// and owned by the scroller, their ranges follow the scrolling view's image and frame,
// and moving them scrolls the view (live, or when released). The scroll wheel over the
// scroller scrolls too, pinned to the image's edges. The controls inside the scrolling
// view are clipped to its frame.
class LScrollerView : public LView, public LListener
{
public:
    LScrollerView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SScrollerViewInfo& info);
    ~LScrollerView() override;

    // The view to scroll (a subpane, or adopted as one); null: none yet.
    void InstallView(LView* scrollingView);
    LView* GetScrollingView() const { return mScrollingView; }
    LScrollBar* GetHorizontalBar() const { return mHorizBar; }
    LScrollBar* GetVerticalBar() const { return mVertBar; }

    // Sets the bars' ranges and values from the scrolling view (after the image or the
    // frame changed, or the view scrolled by itself).
    void AdjustScrollBars();

    bool HandleScrollWheel(const SPoint32& portPoint, std::int32_t dh, std::int32_t dv,
                           const EventRecord& event) override;
    void ListenToMessage(MessageT message, void* ioParam) override;
    void ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;
    void AddSubPane(LPane* subPane) override;

protected:
    // The scrolling view's image changed size or scrolled by itself: the bars follow.
    void SubImageChanged(LView* subView) override;

private:
    void ScrollToBars();

    SScrollerViewInfo mInfo;
    LView* mScrollingView = nullptr;
    LScrollBar* mHorizBar = nullptr;
    LScrollBar* mVertBar = nullptr;
    bool mAdjusting = false;
};
