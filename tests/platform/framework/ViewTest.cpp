/*
 * Builds small trees of views and panes and checks how geometry, clicks, drawing, refreshes,
 * states and ownership pass through them, without a real window or drawing surface. Probe classes
 * log the hooks the library calls, a fake port holds only the focus, and a host view at the root
 * collects the port rectangles that refreshes ask for. The fixture tests share one tree with a
 * scrolled view, whose offset explains many of the expected numbers. Drawn probes log to a global
 * list, which a test must empty before it checks a second drawing pass.
 */
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Only the focus state; drawing operations are not needed here.
class CFakePort : public IDrawPort
{
public:
    void SetOrigin(std::int32_t h, std::int32_t v) override { mOrigin = {h, v}; }
    SPoint32 GetOrigin() const override { return mOrigin; }
    void SetClipRect(const SRect32& clip) override { mClip = clip; }
    SRect32 GetClipRect() const override { return mClip; }
    // The order is top, left, bottom, right, so this is 300 high and 400 wide, the size of the
    // fixture's root view.
    SRect32 GetPortBounds() const override { return SRect32{0, 0, 300, 400}; }

private:
    SPoint32 mOrigin;
    SRect32 mClip;
};

// One DrawSelf call: who drew, and the origin and clip focused at that moment. The defaulted
// comparison lets a test match a whole drawing pass, order included, against one vector.
struct SDrawn
{
    std::string name;
    SPoint32 origin;
    SRect32 clip;
    friend bool operator==(const SDrawn&, const SDrawn&) = default;
};

// Global because probes append from inside DrawSelf, where they have no link to the test. The
// fixture constructor clears it so that entries do not leak from one test into the next.
std::vector<SDrawn> gDrawn;

// A pane or view that logs what the class library does to it.
template <class Base> class TProbe : public Base
{
public:
    // The name comes first and the remaining arguments go to the base class, so one template
    // serves both panes and views. With a name alone the base is default constructed, as for the
    // "borrowed" pane.
    template <class... Args>
    explicit TProbe(std::string name, Args&&... args) : Base(std::forward<Args>(args)...), mName(std::move(name))
    {
    }
    ~TProbe() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    // Points at a flag outside the probe, because the test reads it after the probe is gone. It
    // stays null when a test does not ask.
    bool* destroyed = nullptr;
    std::vector<SMouseDownEvent> clicks;
    std::vector<std::int16_t> clickCounts;
    std::vector<SPoint32> superScrolls;
    int shown = 0;
    int hidden = 0;
    int disabled = 0;

protected:
    void DrawSelf() override
    {
        // The port is used without a null check, so this hook relies on being called only while a
        // port is current and already focused.
        IDrawPort* port = UDrawPort::Current();
        gDrawn.push_back({mName, port->GetOrigin(), port->GetClipRect()});
    }
    void ClickSelf(const SMouseDownEvent& mouseDown) override
    {
        clicks.push_back(mouseDown);
        // The count is kept by the class and not carried by the event, so it has to be copied
        // during the click; the next click may change it.
        clickCounts.push_back(LPane::GetClickCount());
    }
    void ShowSelf() override { ++shown; }
    void HideSelf() override { ++hidden; }
    void DisableSelf() override { ++disabled; }
    void AdaptToSuperScroll(std::int32_t dh, std::int32_t dv) override
    {
        superScrolls.push_back({dh, dv});
        // The base still has to run, or logging would change the scrolling behaviour under test.
        Base::AdaptToSuperScroll(dh, dv);
    }

private:
    std::string mName;
};
using CProbePane = TProbe<LPane>;
using CProbeView = TProbe<LView>;

// The window stand-in: the top of the view tree, which turns refreshes into repaints.
class CHostView : public LView
{
public:
    using LView::LView;
    // Keeps the request instead of passing it on, so a refresh from a pane below ends here, in
    // port coordinates and in call order.
    void InvalPortRect(const SRect32& portRect) override { invalid.push_back(portRect); }
    std::vector<SRect32> invalid;
};

// Takes left, top, width, height, while Rect below takes top, left, bottom, right: Info(50, 40,
// 200, 100) describes the frame Rect(40, 50, 140, 250).
SPaneInfo Info(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, SBooleanRect bindings = {})
{
    SPaneInfo info;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.bindings = bindings;
    return info;
}

SRect32 Rect(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right)
{
    return SRect32{top, left, bottom, right};
}

// A window (400 x 300) holding a scrolled view: frame 200 x 100 at (50, 40), image
// 1000 x 800 scrolled to (300, 200), so image point (h, v) lies at port (h - 250, v - 160).
class ViewTest : public testing::Test
{
protected:
    // Later panes lie on top, so b covers a where they overlap, port (80, 72) to (90, 80). Frames
    // are given in the scroller's image: a's left edge 320 becomes 320 - 250 = 70 in the port. The
    // edge pane starts at port (230, 130) and the scroller ends at (250, 140), so only the top
    // left quarter of its 40 x 20 shows.
    ViewTest()
    {
        gDrawn.clear();
        auto scroller =
            std::make_unique<CProbeView>("scroller", Info(50, 40, 200, 100), SViewInfo{{1000, 800}, {300, 200}});
        mScroller = scroller.get();
        mRoot.AdoptSubPane(std::move(scroller));
        mA = Add("a", Info(320, 230, 20, 10));       // port (70, 70) - (90, 80)
        mB = Add("b", Info(330, 232, 20, 10));       // over a: port (80, 72) - (100, 82)
        mEdge = Add("edge", Info(480, 290, 40, 20)); // half outside the scroller's frame
        mFar = Add("far", Info(0, 0, 10, 10));       // scrolled out of sight
    }

    CProbePane* Add(const char* name, const SPaneInfo& info)
    {
        auto pane = std::make_unique<CProbePane>(name, info);
        // The pointer has to be taken before the move; afterwards the scroller owns the pane and
        // the local unique_ptr is empty.
        CProbePane* raw = pane.get();
        mScroller->AdoptSubPane(std::move(pane));
        return raw;
    }

    // Only the port point is filled in; the local point is left for the click handling to work
    // out. The time is a parameter because click counting depends on it.
    static SMouseDownEvent MouseAt(std::int32_t h, std::int32_t v, std::uint32_t when)
    {
        SMouseDownEvent event;
        event.wherePort = {h, v};
        event.macEvent.what = mouseDown;
        event.macEvent.when = when;
        return event;
    }

    // The root owns the scroller and the scroller its panes; the pointers below only observe them.
    // A test that takes a pane out of the tree must take over its ownership too.
    CHostView mRoot{Info(0, 0, 400, 300), SViewInfo{{400, 300}, {0, 0}}};
    CProbeView* mScroller = nullptr;
    CProbePane* mA = nullptr;
    CProbePane* mB = nullptr;
    CProbePane* mEdge = nullptr;
    CProbePane* mFar = nullptr;
};
} // namespace

TEST_F(ViewTest, PortLocalAndImageCoordinatesFollowTheScrollPosition)
{
    // The scroller's local coordinates are its own image: 60 + 250 = 310 and 50 + 160 = 210. A
    // plain pane has no origin of its own and uses its superview's image, so its local point is 75
    // + 250 = 325, not an offset from its frame.
    struct SCase
    {
        const char* what;
        const LPane* pane;
        SPoint32 port;
        SPoint32 local;
    } cases[] = {
        {"window", &mRoot, {10, 20}, {10, 20}},
        {"view: its own image", mScroller, {60, 50}, {310, 210}},
        {"pane: its view's image", mA, {75, 72}, {325, 232}},
    };
    for (const SCase& c : cases) {
        SPoint32 point = c.port;
        c.pane->PortToLocalPoint(point);
        EXPECT_EQ(point, c.local) << c.what;
        c.pane->LocalToPortPoint(point);
        EXPECT_EQ(point, c.port) << c.what;
    }
    SPoint32 image;
    mScroller->LocalToImagePoint({310, 210}, image);
    EXPECT_EQ(image, (SPoint32{310, 210}));

    SRect32 local;
    EXPECT_TRUE(mA->CalcLocalFrameRect(local));
    EXPECT_EQ(local, Rect(230, 320, 240, 340));
    EXPECT_TRUE(mScroller->CalcLocalFrameRect(local));
    EXPECT_EQ(local, Rect(200, 300, 300, 500)); // the visible part of the image
    // The frame is scrolled out of sight, which the call reports by returning false, so the
    // rectangle is not checked here.
    EXPECT_FALSE(mFar->CalcLocalFrameRect(local));
    EXPECT_EQ(mEdge->GetRevealedRect(), Rect(130, 230, 140, 250));

    // At scroll position (0, 0) image points lie at their value plus (50, 40), so a goes to 320 +
    // 50 = 370 and 230 + 40 = 270. Its place in the image stays the same. The hook receives the
    // old position minus the new one, which is the distance the pane travelled in the port.
    mScroller->ScrollImageTo(0, 0, false);
    EXPECT_EQ(mA->GetFrameLocation(), (SPoint32{370, 270}));
    EXPECT_EQ(mA->GetLocationInSuperImage(), (SPoint32{320, 230}));
    EXPECT_EQ(mA->superScrolls, std::vector<SPoint32>{(SPoint32{300, 200})});
    mRoot.MoveBy(5, 0, false); // a window move moves every port frame
    EXPECT_EQ(mA->GetFrameLocation(), (SPoint32{375, 270}));
}

// Views remember their image location and revealed rectangle between changes: each change
// of geometry above a pane, made after the pane was last asked, must show at the next asking.
TEST_F(ViewTest, FramesAndRevealedRectsFollowEveryChangeAboveAPane)
{
    // The steps build on each other and must run in this order. Scrolling by (10, 5) takes a from
    // (70, 70) to (60, 65), and moving the view by 100 puts it at 160. The view's width drops to
    // 20, so its right edge at 170 cuts the pane; then the window's drops to 165 and cuts it
    // further. Moved to the window, the pane keeps its image location (320, 230), which lies
    // beyond that edge, so nothing is revealed.
    struct SStep
    {
        const char* what;
        std::function<void()> change;
        SPoint32 frameLocation;
        SRect32 revealed;
    } steps[] = {
        {"as built", [] {}, {70, 70}, Rect(70, 70, 80, 90)},
        {"the view scrolls", [&] { mScroller->ScrollImageBy(10, 5, false); }, {60, 65}, Rect(65, 60, 75, 80)},
        {"the view moves", [&] { mScroller->MoveBy(100, 0, false); }, {160, 65}, Rect(65, 160, 75, 180)},
        {"the view narrows", [&] { mScroller->ResizeFrameBy(-180, 0, false); }, {160, 65}, Rect(65, 160, 75, 170)},
        {"the window narrows", [&] { mRoot.ResizeFrameBy(-235, 0, false); }, {160, 65}, Rect(65, 160, 75, 165)},
        {"the pane moves to the window", [&] { mRoot.AddSubPane(mA); }, {320, 230}, SRect32{}},
        {"the pane moves in the window",
         [&] { mA->PlaceInSuperImageAt(10, 20, false); },
         {10, 20},
         Rect(20, 10, 30, 30)},
        {"the pane leaves the window",
         [&] { (void)mRoot.RemoveSubPane(mA).release(); },
         {10, 20},
         Rect(20, 10, 30, 30)},
    };
    for (const SStep& step : steps) {
        // Both values are asked for after each change, so a remembered result already exists when
        // the next change has to make it stale.
        step.change();
        EXPECT_EQ(mA->GetFrameLocation(), step.frameLocation) << step.what;
        EXPECT_EQ(mA->GetRevealedRect(), step.revealed) << step.what;
    }
    // The last step released the pane from its view, so from here on nothing else would delete it.
    std::unique_ptr<LPane> owned(mA);

    // Two views above: a scroll of the outer one moves the inner one's panes, and cuts them.
    CHostView window{Info(0, 0, 400, 300), SViewInfo{{400, 300}, {0, 0}}};
    auto outer = std::make_unique<LView>(Info(10, 10, 200, 200), SViewInfo{{400, 400}, {0, 0}});
    auto inner = std::make_unique<LView>(Info(20, 20, 100, 100), SViewInfo{{100, 100}, {0, 0}});
    auto pane = std::make_unique<LPane>(Info(5, 5, 10, 10));
    LView* outerView = outer.get();
    LPane* innerPane = pane.get();
    inner->AdoptSubPane(std::move(pane));
    outer->AdoptSubPane(std::move(inner));
    window.AdoptSubPane(std::move(outer));
    EXPECT_EQ(innerPane->GetRevealedRect(), Rect(35, 35, 45, 45));
    // The pane starts at 10 + 20 + 5 = 35. Scrolling the outer view by 30 puts its top at 5 and
    // its bottom at 15, and the outer frame, starting at 10, leaves rows 10 to 15. A second scroll
    // takes it to -25, out of sight.
    outerView->ScrollImageBy(0, 30, false);
    EXPECT_EQ(innerPane->GetRevealedRect(), Rect(10, 35, 15, 45));
    outerView->ScrollImageBy(0, 30, false);
    EXPECT_EQ(innerPane->GetFrameLocation(), (SPoint32{35, -25}));
    EXPECT_EQ(innerPane->GetRevealedRect(), SRect32{});
}

TEST_F(ViewTest, TheTopmostVisibleSubpaneIsHitAndTakesTheClickInLocalCoordinates)
{
    struct SCase
    {
        SPoint32 port;
        LPane* hit;
    } cases[] = {{{85, 75}, mB}, {{72, 71}, mA}, {{99, 81}, mB}, {{60, 50}, nullptr}, {{300, 200}, nullptr}};
    // (85, 75) lies in both panes and goes to b, which was added later. (60, 50) is inside the
    // scroller but on no pane, and (300, 200) is outside the scroller; both give null.
    for (const SCase& c : cases) {
        EXPECT_EQ(mScroller->FindSubPaneHitBy(c.port.h, c.port.v), c.hit) << c.port.h << "," << c.port.v;
    }
    EXPECT_EQ(mRoot.FindDeepSubPaneContaining(85, 75), mB);
    EXPECT_EQ(mRoot.FindDeepSubPaneContaining(60, 50), mScroller);
    EXPECT_EQ(mRoot.FindPaneByID(0), &mRoot);

    // One pixel and 10 ticks apart, the first two clicks count 1 and 2. The third comes sooner but
    // 9 pixels away, so it counts 1 again. The fourth repeats the third's place within 5 ticks and
    // would pair with it, had the last clicked pane not been reset.
    SMouseDownEvent first = MouseAt(85, 75, 100);
    mRoot.Click(first);
    SMouseDownEvent second = MouseAt(86, 75, 110);
    mRoot.Click(second);
    SMouseDownEvent elsewhere = MouseAt(95, 80, 115);
    mRoot.Click(elsewhere);
    LPane::SetLastPaneClicked(nullptr);
    SMouseDownEvent fresh = MouseAt(95, 80, 120);
    mRoot.Click(fresh);
    ASSERT_EQ(mB->clicks.size(), 4u);
    EXPECT_EQ(mB->clicks[0].whereLocal, (SPoint32{335, 235}));
    EXPECT_EQ(mB->clickCounts, (std::vector<std::int16_t>{1, 2, 1, 1}));

    mB->Hide();
    EXPECT_EQ(mScroller->FindSubPaneHitBy(85, 75), mA);
}

TEST_F(ViewTest, DrawingFocusesEachPaneOnItsRevealedFrameInLocalCoordinates)
{
    CFakePort port;
    {
        StDrawPortSetter focus(&port);
        mRoot.Draw(nullptr);
    }
    // 300 - 50 and 200 - 40. The panes share the scroller's origin because they draw in its image
    // coordinates; only the clip differs. The far pane is missing from the log since nothing of it
    // is revealed.
    SPoint32 origin{250, 160}; // the port's top-left in the scroller's image
    EXPECT_EQ(gDrawn, (std::vector<SDrawn>{{"scroller", origin, Rect(200, 300, 300, 500)},
                                           {"a", origin, Rect(230, 320, 240, 340)},
                                           {"b", origin, Rect(232, 330, 242, 350)},
                                           {"edge", origin, Rect(290, 480, 300, 500)}}));

    gDrawn.clear();
    LAttachment skipDrawing(msg_DrawOrPrint, false);
    mB->AddAttachment(&skipDrawing);
    // The update reaches to (85, 78) and b starts at (80, 72), so b would be drawn; the attachment
    // is what keeps it out of the log.
    SRect32 update = Rect(60, 60, 78, 85); // touches the scroller, a and b only
    {
        StDrawPortSetter focus(&port);
        mRoot.Draw(&update);
    }
    ASSERT_EQ(gDrawn.size(), 2u);
    EXPECT_EQ(gDrawn[0].name, "scroller");
    EXPECT_EQ(gDrawn[1].name, "a");

    gDrawn.clear();
    // The setters' scopes have ended, so no port is current any more, and the draw has to return
    // without calling the hooks.
    mRoot.Draw(nullptr); // no current port: nothing to draw into
    EXPECT_TRUE(gDrawn.empty());
    EXPECT_FALSE(mA->FocusDraw());
}

TEST_F(ViewTest, RefreshAsksTheWindowForTheRevealedPartAndIsANoOpWithoutOne)
{
    mA->Refresh();
    mEdge->Refresh();
    mFar->Refresh();
    mA->RefreshRect(Rect(231, 321, 233, 323));
    EXPECT_EQ(mRoot.invalid,
              (std::vector<SRect32>{Rect(70, 70, 80, 90), Rect(130, 230, 140, 250), Rect(71, 71, 73, 73)}));

    mRoot.invalid.clear();
    mB->Hide(); // the area it leaves is drawn again
    // Adds no second rectangle, because the pane is already hidden; the one expected below comes
    // from Hide itself.
    mB->Refresh();
    EXPECT_EQ(mRoot.invalid, std::vector<SRect32>{Rect(72, 80, 82, 100)});

    // Neither case has an expectation: one pane has no superview, and the other's root is a plain
    // LView that does not record requests. The calls only have to return.
    CProbePane alone("alone", Info(0, 0, 10, 10));
    alone.Refresh();
    LView bareRoot(Info(0, 0, 50, 50), SViewInfo{{50, 50}, {0, 0}});
    CProbePane inBare("inBare", Info(0, 0, 10, 10));
    bareRoot.AddSubPane(&inBare);
    inBare.Refresh(); // nobody above to ask: nothing happens
}

TEST_F(ViewTest, StatesHoldOnlyWhileTheSuperviewHoldsThem)
{
    mA->Hide();
    mScroller->Hide();
    EXPECT_FALSE(mB->IsVisible());
    EXPECT_EQ(mB->hidden, 1);
    // Its own Hide already turned it off, so the superview's Hide is no change for it and the hook
    // is not called again.
    EXPECT_EQ(mA->hidden, 1); // hidden once, by itself

    mScroller->Show();
    EXPECT_TRUE(mB->IsVisible());
    EXPECT_EQ(mB->shown, 1);
    EXPECT_FALSE(mA->IsVisible());

    mRoot.Disable();
    EXPECT_FALSE(mB->IsEnabled());
    EXPECT_EQ(mB->disabled, 1);
    mRoot.Enable();
    mRoot.Deactivate();
    EXPECT_TRUE(mB->IsEnabled());
    EXPECT_FALSE(mB->IsActive());
}

// The first and third flags bind the left and right sides, the second and fourth the vertical
// pair. Growing the root by (100, 50), a pane bound only on the right moves from 10 to 110, one
// bound on both sides widens from 20 to 120, and the vertical pair gives 20 + 50 = 70.
TEST_F(ViewTest, FrameBindingsFollowTheSuperviewsResize)
{
    struct SCase
    {
        SBooleanRect bindings;
        SPoint32 location;
        SDimension32 size;
    } cases[] = {
        {{}, {10, 10}, {20, 20}},
        {{false, false, true, false}, {110, 10}, {20, 20}},
        {{true, false, true, false}, {10, 10}, {120, 20}},
        {{false, true, false, true}, {10, 10}, {20, 70}},
    };
    std::vector<CProbePane*> panes;
    for (const SCase& c : cases) {
        auto pane = std::make_unique<CProbePane>("bound", Info(10, 10, 20, 20, c.bindings));
        panes.push_back(pane.get());
        mRoot.AdoptSubPane(std::move(pane));
    }
    mRoot.ResizeFrameBy(100, 50, false);
    for (std::size_t i = 0; i < panes.size(); ++i) {
        EXPECT_EQ(panes[i]->GetLocationInSuperImage(), cases[i].location) << i;
        EXPECT_EQ(panes[i]->GetFrameSize(), cases[i].size) << i;
    }
}

TEST_F(ViewTest, PinnedScrollingStaysWithinTheImage)
{
    // The furthest position is image minus frame, here 1000 - 200 = 800 across. An image smaller
    // than the frame has no room to move. A start of 900 is past the limit: a step back to 850 is
    // allowed although still past it, while a step further out is refused.
    struct SCase
    {
        SDimension32 image;
        SPoint32 start;
        SPoint32 delta;
        bool scrolled;
        SPoint32 end;
    } cases[] = {
        {{1000, 800}, {300, 200}, {1000, 0}, true, {800, 200}}, {{1000, 800}, {300, 200}, {0, -1000}, true, {300, 0}},
        {{150, 80}, {0, 0}, {50, 50}, false, {0, 0}},      // image smaller than the frame
        {{1000, 800}, {900, 0}, {-50, 0}, true, {850, 0}}, // beyond the edge: only back
        {{1000, 800}, {900, 0}, {50, 0}, false, {900, 0}},
    };
    for (const SCase& c : cases) {
        mScroller->ResizeImageTo(c.image.width, c.image.height, false);
        // This call does not pin, which is how a start beyond the edge can be set up at all.
        mScroller->ScrollImageTo(c.start.h, c.start.v, false);
        EXPECT_EQ(mScroller->ScrollPinnedImageBy(c.delta.h, c.delta.v, false), c.scrolled);
        EXPECT_EQ(mScroller->GetScrollPosition(), c.end);
    }
}

TEST(View, SubpanesKeepTheirOrderAndAViewMayChooseWhereNewOnesGo)
{
    // Like the canvas: every new pane goes below the last one, so the first stays on top.
    class CBelowLastView : public LView
    {
    public:
        void AddSubPane(LPane* subPane) override
        {
            LView::AddSubPane(subPane);
            // Positions count from 1 and a new pane arrives last, on top. With the overlay in
            // place, the second added pane gives [first, overlay, second], and moving 3 to 2 gives
            // [first, second, overlay]. A pane that is alone has no position below it to move to.
            if (CountSubPanes() > 1) {
                MoveSubPane(CountSubPanes(), CountSubPanes() - 1);
            }
        }
    };
    CBelowLastView view;
    auto overlay = std::make_unique<LPane>();
    LPane* top = overlay.get();
    view.AdoptSubPane(std::move(overlay));
    LPane first;
    LPane second;
    LPane stranger;
    view.AddSubPane(&first);
    view.AddSubPane(&second);

    EXPECT_EQ(view.GetSubPanes(), (std::vector<LPane*>{&first, &second, top}));
    EXPECT_EQ(view.GetSubPaneIndex(&second), 2);
    // 0 means "not a subpane", which is possible because valid indexes start at 1.
    EXPECT_EQ(view.GetSubPaneIndex(&stranger), 0);
    EXPECT_EQ(view.GetSubPaneAt(3), top);
    EXPECT_EQ(view.GetSubPaneAt(4), nullptr);

    EXPECT_TRUE(view.MoveSubPane(1, 2));
    EXPECT_EQ(view.GetSubPanes(), (std::vector<LPane*>{&second, &first, top}));
    EXPECT_FALSE(view.MoveSubPane(1, 4));
    EXPECT_TRUE(view.OwnsSubPane(top));
    EXPECT_FALSE(view.OwnsSubPane(&first));

    // Many at once: the others keep their order, owned ones are handed back.
    std::vector<std::unique_ptr<LPane>> back = view.RemoveSubPanes({top, &second, &stranger});
    // The stranger is ignored, and second, only borrowed, is detached without being handed back;
    // top is the one pane in the result.
    EXPECT_EQ(view.GetSubPanes(), std::vector<LPane*>{&first});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].get(), top);
    EXPECT_EQ(second.GetSuperView(), nullptr);
}

TEST(View, AViewDeletesTheSubpanesItOwnsAndOnlyReleasesTheOthers)
{
    bool ownedGone = false;
    bool borrowedGone = false;
    // Declared outside the block so that it outlives the view, which must let go of it without
    // deleting it.
    auto borrowed = std::make_unique<CProbePane>("borrowed");
    borrowed->destroyed = &borrowedGone;
    {
        LView view;
        auto owned = std::make_unique<CProbePane>("owned");
        owned->destroyed = &ownedGone;
        view.AdoptSubPane(std::move(owned));
        view.AddSubPane(borrowed.get());
        view.Hide();
        EXPECT_FALSE(borrowed->IsVisible());
    }
    EXPECT_TRUE(ownedGone);
    EXPECT_FALSE(borrowedGone);
    EXPECT_EQ(borrowed->GetSuperView(), nullptr);
    EXPECT_TRUE(borrowed->IsVisible()); // a root again, shown by its own flag

    // A borrowed pane destroyed first leaves its view.
    LView view;
    view.AddSubPane(borrowed.get());
    borrowed.reset();
    EXPECT_EQ(view.CountSubPanes(), 0);

    // Removing hands ownership back; moving an owned pane takes its ownership along.
    LView other;
    auto pane = std::make_unique<LPane>();
    LPane* raw = pane.get();
    view.AdoptSubPane(std::move(pane));
    other.AddSubPane(raw);
    EXPECT_TRUE(other.OwnsSubPane(raw));
    EXPECT_EQ(view.CountSubPanes(), 0);
    std::unique_ptr<LPane> back = other.RemoveSubPane(raw);
    EXPECT_EQ(back.get(), raw);
    EXPECT_EQ(raw->GetSuperView(), nullptr);

    // No view can hold itself or a view above it.
    LView inner;
    other.AddSubPane(&inner);
    // Both calls would close a loop in the tree. They are refused silently, so the count is the
    // only evidence.
    inner.AddSubPane(&other);
    inner.AddSubPane(&inner);
    EXPECT_EQ(inner.CountSubPanes(), 0);
    other.RemoveSubPane(&inner);
}
