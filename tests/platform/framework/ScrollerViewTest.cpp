/*
 * Exercises LScrollerView with a real window around it: scroll bars, scrolling view and a button
 * inside the scrolled image. SetUp nests the panes as window, scroller, view, button, and the
 * tests then move the image through a bar, the view or the wheel and check that the other parts
 * agree. Window positions follow from adding the scroller's corner (20, 30) to an image point less
 * the scroll position. Scripted events take effect only as PlayNext is called, so the tests drain
 * the script before they check anything.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LScrollerView.h"

#include <memory>

namespace
{
class CScrollerViewTest : public CWindowFixture
{
protected:
    // A scroller of 215 x 215 whose scrolling view shows 200 x 200 of an image of 1000 x 800,
    // with a button at (300, 250) of the image.
    void SetUp() override
    {
        CWindowFixture::SetUp();
        mWindow = std::make_unique<LWindow>(Window(EWindowKind::Document), nullptr);
        SScrollerViewInfo scrollerInfo;
        // Must equal the ID of the view adopted below, since this is how the scroller is told
        // which pane it scrolls.
        scrollerInfo.scrollingViewID = 2;
        auto scroller = std::make_unique<LScrollerView>(Pane(1, 20, 30, 215, 215), SViewInfo{{215, 215}}, scrollerInfo);
        // The plain pointer is taken before the move, which leaves the unique_ptr empty; the same
        // goes for the view and the button.
        mScroller = scroller.get();
        mWindow->AdoptSubPane(std::move(scroller));
        auto view = std::make_unique<LView>(Pane(2, 0, 0, 200, 200), SViewInfo{{1000, 800}});
        mView = view.get();
        mScroller->AdoptSubPane(std::move(view));
        auto button = std::make_unique<LPushButton>(Pane(3, 300, 250, 80, 20), SPushButtonInfo{55, "In"});
        mButton = button.get();
        mView->AdoptSubPane(std::move(button));
        mWindow->Show();
    }
    void TearDown() override
    {
        // The window goes while the fixture's surroundings still stand; the plain pointers into
        // its panes must not be used after this.
        mWindow.reset();
        CWindowFixture::TearDown();
    }

    std::unique_ptr<LWindow> mWindow;
    LScrollerView* mScroller = nullptr;
    LView* mView = nullptr;
    LPushButton* mButton = nullptr;
};

TEST_F(CScrollerViewTest, TheBarsFollowTheImageAndScrollIt)
{
    ASSERT_EQ(mScroller->GetScrollingView(), mView);
    // A bar's maximum is the image size less the visible size: 1000 - 200 = 800 across and 800 -
    // 200 = 600 down.
    EXPECT_EQ(mScroller->GetHorizontalBar()->GetMaxValue(), 800);
    EXPECT_EQ(mScroller->GetVerticalBar()->GetMaxValue(), 600);
    mScroller->GetVerticalBar()->SetValue(240);
    EXPECT_EQ(mView->GetScrollPosition(), (SPoint32{0, 240}));
}

TEST_F(CScrollerViewTest, TheBarsFollowAViewThatResizesOrScrollsItsImageItself)
{
    mView->ResizeImageTo(2000, 300, false);
    EXPECT_EQ(mScroller->GetHorizontalBar()->GetMaxValue(), 1800);
    EXPECT_EQ(mScroller->GetVerticalBar()->GetMaxValue(), 100);
    mView->ScrollImageTo(1500, 60, false);
    EXPECT_EQ(mScroller->GetHorizontalBar()->GetValue(), 1500);
    EXPECT_EQ(mScroller->GetVerticalBar()->GetValue(), 60);
    mView->ResizeImageTo(150, 150, false);
    mView->ScrollImageTo(0, 0, false);
    // An image smaller than the 200 x 200 frame gives a maximum of 0, not 150 - 200 = -50.
    EXPECT_EQ(mScroller->GetHorizontalBar()->GetMaxValue(), 0);
    EXPECT_EQ(mScroller->GetVerticalBar()->GetMaxValue(), 0);
}

TEST_F(CScrollerViewTest, TheWheelScrollsPinnedToTheImageAndTheBarsFollow)
{
    CEventScript script;
    // Both turns overshoot: 700 down is held at the maximum of 600, and 50 to the left is held at
    // 0.
    script.Wheel(*mWindow, {100, 100}, 0, 700).Wheel(*mWindow, {100, 100}, -50, 0);
    while (script.PlayNext()) {
    }
    EXPECT_EQ(mView->GetScrollPosition(), (SPoint32{0, 600}));
    EXPECT_EQ(mScroller->GetVerticalBar()->GetValue(), 600);
    // Over a bar the wheel scrolls too; outside the scroller nothing does.
    EXPECT_TRUE(mWindow->HandleWheel(EventRecord{}, {225, 100}, 0, -100));
    // The scroller ends at x 235 and y 245, so (225, 100) lies in the strip beside the view and
    // (300, 280) lies outside. Had both turns scrolled, the position would be 400 instead of 500.
    EXPECT_FALSE(mWindow->HandleWheel(EventRecord{}, {300, 280}, 0, -100));
    EXPECT_EQ(mView->GetScrollPosition(), (SPoint32{0, 500}));
}

TEST_F(CScrollerViewTest, ClicksHitPanesWhereTheScrolledImageShowsThem)
{
    struct CHeard : LListener
    {
        int clicks = 0;
        // Counts just the button's own message, 55, so other messages cannot pass for a click.
        void ListenToMessage(MessageT message, void*) override { clicks += message == 55 ? 1 : 0; }
    } heard;
    mButton->AddListener(&heard);
    // Out of sight: not revealed, and nothing is hit where it would be unscrolled.
    EXPECT_TRUE(mButton->GetRevealedRect().IsEmpty());
    EXPECT_THROW(CEventScript::PanePoint(*mWindow, 3), LException);

    mView->ScrollImageTo(250, 200, false);
    // The button's image point (300, 250) is now at the view's frame point (50, 50).
    EXPECT_EQ(mButton->CalcPortFrameRect(), (SRect32{80, 70, 100, 150}));
    CEventScript script;
    script.Click(*mWindow, {75, 85});
    while (script.PlayNext()) {
    }
    EXPECT_EQ(heard.clicks, 1);

    // Half hidden under the scroller's edge: revealed only inside the scrolling view.
    mView->ScrollImageTo(250, 60, false);
    // The button's top is at 30 + 250 - 60 = 220 and its bottom would be 240, but the view ends at
    // 30 + 200 = 230, so ten rows remain.
    EXPECT_EQ(mButton->GetRevealedRect(), (SRect32{220, 70, 230, 150}));
}
} // namespace
