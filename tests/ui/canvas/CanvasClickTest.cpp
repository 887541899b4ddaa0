// Clicks on the worksheet window's empty canvas: placing the palette element, the marquee,
// the hand, the cursor per tool, and undo restoring the layout byte for byte.
#include "support/WorksheetWindowFixture.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/LayoutIds.h"
#include "platform/framework/LListener.h"
#include "platform/framework/URect32.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"

#include <algorithm>

namespace
{
// Plays scripted mouse events into the worksheet window and checks the layout, selection, messages
// and scroll position they leave. PortOf turns worksheet millimetres into the port points the
// events need; the fixture starts with three elements, so a count of four means one was placed.
class CanvasClickTest : public WorksheetWindowFixture
{
protected:
    void Click(const SPoint32& at, std::uint16_t modifiers = 0)
    {
        // The release is scripted together with the press: a press may run a modal loop that ends
        // only when a later event arrives, so it could not be sent after Play returns.
        CEventScript script;
        script.MouseDown(*mWindow, at, modifiers).MouseUp(*mWindow, at, modifiers);
        Play(script);
    }

    // A drag on the canvas from one port point to another, with a stop on the way.
    void Drag(const SPoint32& from, const SPoint32& to, std::uint16_t modifiers = 0)
    {
        // Halved in whole pixels; an odd sum drops the half.
        const SPoint32 middle{(from.h + to.h) / 2, (from.v + to.v) / 2};
        CEventScript script;
        script.MouseDown(*mWindow, from, modifiers)
            .MouseMove(*mWindow, middle, modifiers)
            .MouseMove(*mWindow, to, modifiers)
            .MouseUp(*mWindow, to, modifiers);
        Play(script);
    }

    CLayer* ActiveLayer() const { return Worksheet().GetLayerList()->GetActiveLayer(); }

    // Notes each message a broadcaster sends, in order, and ignores the data passed with it.
    // Comparing the whole vector thus also catches a message too many.
    class CHeard : public LListener
    {
    public:
        std::vector<MessageT> messages;
        void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
    };
};

TEST_F(CanvasClickTest, AnArrowClickPlacesThePaletteElementCentredAndUndoTakesItAway)
{
    CDDItem palette(nullptr, 0.0, 0.0, ElementBuilders::StraightElement(100.0).get());
    // The global holds a plain pointer to this local item, so the clicks must be played while it
    // is in scope.
    EData.edPaletteItem = &palette;
    CHeard heard;
    mCanvas->AddListener(&heard);
    const auto before = LayoutBytes();

    Click(PortOf(600.0, 500.0));

    ASSERT_EQ(Worksheet().GetElements().size(), 4u);
    // A new element is appended, so the placed one is the last in the list.
    CDDItem* placed = Worksheet().GetElements().back();
    CPoint centre;
    placed->GetCenter(centre, false);
    // The click lands on a whole pixel, so the centre may be off by up to about a millimetre.
    EXPECT_NEAR(centre.x, 600.0, 1.0);
    EXPECT_NEAR(centre.y, 500.0, 1.0);
    // The new pane is also the canvas's last sub-pane.
    EXPECT_EQ(mCanvas->GetSubPaneIndex(placed), mCanvas->CountSubPanes() - 1);
    EXPECT_EQ(heard.messages, std::vector<MessageT>{msg_UpdateInfoWindow});

    Undo();
    // Comparing the bytes of the whole layout also finds leftovers that a count of elements would
    // miss.
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(CanvasClickTest, NothingIsPlacedOnAHiddenOrLockedLayer)
{
    CDDItem palette(nullptr, 0.0, 0.0, ElementBuilders::StraightElement(100.0).get());
    EData.edPaletteItem = &palette;
    // Round 0 has the layer visible and locked, round 1 hidden and unlocked, so each obstacle is
    // tested without the other.
    for (int hidden = 0; hidden < 2; ++hidden) {
        ActiveLayer()->SetVisible(hidden != 0 ? false : true);
        ActiveLayer()->SetLocked(hidden == 0);
        Click(PortOf(600.0, 500.0));
        EXPECT_EQ(Worksheet().GetElements().size(), 3u) << (hidden ? "hidden" : "locked");
    }
}

TEST_F(CanvasClickTest, AnElementThatWouldLeaveTheWorksheetIsRefusedWithStatus25)
{
    CDDItem palette(nullptr, 0.0, 0.0, ElementBuilders::StraightElement(100.0).get());
    EData.edPaletteItem = &palette;
    // Brings the right part of the worksheet into the window, so that x 990 can be clicked.
    mCanvas->ScrollImageTo(300, 0, false);
    // A 100 mm straight centred at 990 would reach from 940 to 1040, past the right edge.
    Click(PortOf(990.0, 500.0));
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
    ASSERT_FALSE(Statuses().empty());
    EXPECT_EQ(Statuses().back().text, CEnglishTexts::Text(300, 25));
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("sound").size(), 1u) << "the beep";
}

TEST_F(CanvasClickTest, ClicksOnAnElementGoToItsPaneAndCountUp)
{
    CDDItem palette(nullptr, 0.0, 0.0, ElementBuilders::StraightElement(100.0).get());
    // The palette element is set although nothing should be placed: if a click fell through to the
    // canvas, a fourth element would show it.
    EData.edPaletteItem = &palette;
    CPoint centre;
    mElements[2]->GetCenter(centre, false);
    const SPoint32 on = PortOf(centre.x, centre.y);
    std::vector<std::int16_t> counts;
    CEventScript script;
    for (int i = 0; i < 3; ++i) {
        // The counter is read between the clicks; after Play just the last value would be left.
        script.Click(*mWindow, on).Then([&] { counts.push_back(LPane::GetClickCount()); });
    }
    Play(script);
    EXPECT_EQ(LPane::GetLastPaneClicked(), mElements[2]);
    EXPECT_EQ(counts, (std::vector<std::int16_t>{1, 2, 3})) << "a triple click reaches the pane";
    EXPECT_EQ(Worksheet().GetElements().size(), 3u) << "nothing placed over an element";
}

// The element panes learn from the canvas whether the current tool clicks them: the
// selecting tools and those that act on an element do, the tape looks through them.
TEST_F(CanvasClickTest, OnlyTheToolsThatActOnElementsHitThem)
{
    CPoint centre;
    mElements[2]->GetCenter(centre, false);
    const SPoint32 on = PortOf(centre.x, centre.y);
    // These tools must find the pane under the point; for the others the canvas gets nullptr and
    // handles the mouse itself. A new tool that acts on elements belongs in this list.
    const std::vector<tToolMode> hitting = {kToolArrow,       kToolSelect, kToolInformation,   kToolEyedropper,
                                            kToolPaintBucket, kToolText,   kToolJointSelection};
    // Walks the enumerators by number, so a tool added between these two is tested too and must
    // fit the expectations below.
    for (int mode = kToolArrow; mode <= kToolJointSelection; ++mode) {
        CToolMode::Instance().SetMode(static_cast<tToolMode>(mode));
        const bool hits = std::find(hitting.begin(), hitting.end(), mode) != hitting.end();
        EXPECT_EQ(mCanvas->FindSubPaneHitBy(on.h, on.v), hits ? mElements[2] : nullptr) << "tool " << mode;
        // Contains is wider than hitting: with the hand, for example, the pane still contains the
        // point although FindSubPaneHitBy passes it over. The tape measure is the one tool in the
        // range for which both fail.
        EXPECT_EQ(mElements[2]->Contains(on.h, on.v), mode != kToolTapeMeasure) << "tool " << mode;
    }
    CToolMode::Instance().SetMode(kToolNone);
    EXPECT_EQ(mCanvas->FindSubPaneHitBy(on.h, on.v), nullptr);
    // The tool mode is a shared instance; put it back for whatever runs next.
    CToolMode::Instance().SetMode(kToolArrow);
}

TEST_F(CanvasClickTest, ASelectClickOnTheEmptyCanvasUnselectsAll)
{
    CToolMode::Instance().SetMode(kToolSelect);
    mElements[0]->Select(1);
    mElements[2]->Select(1);
    Click(PortOf(600.0, 450.0));
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, false, false}));
}

TEST_F(CanvasClickTest, AMarqueeSelectsWhatItHoldsAndShiftAddsToTheSelection)
{
    // Selected beforehand to show that a marquee without shift replaces the selection.
    mElements[2]->Select(1);
    Drag(PortOf(50.0, 50.0), PortOf(350.0, 150.0));
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Worksheet().GetElements().size(), 3u) << "a marquee places nothing";

    mElements[0]->Deselect(1);
    mElements[1]->Deselect(1);
    // Starts the second half with just the third element selected, so the first can only come from
    // the marquee and the third only from shift.
    mElements[2]->Select(1);
    // Ends at x 250 instead of 350, which leaves the second element out.
    Drag(PortOf(50.0, 50.0), PortOf(250.0, 150.0), shiftKey);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{true, false, true}));
    // The rectangle can still be read after the marquee has ended: 250 - 50 is 200 wide, 150 - 50
    // is 100 high.
    const SRect32* last = CMarqueeSelection::Instance()->GetMarqueeRect();
    EXPECT_EQ(last->Width(), 200);
    EXPECT_EQ(last->Height(), 100);
}

TEST_F(CanvasClickTest, AMarqueeNeverSelectsOnHiddenOrLockedLayers)
{
    CLayerList* layers = Worksheet().GetLayerList();
    CLayer* hidden = layers->AddLayer("Hidden");
    CLayer* locked = layers->AddLayer("Locked");
    hidden->SetVisible(false);
    locked->SetLocked(true);
    mElements[1]->GetElement()->SetLayer(hidden);
    mElements[2]->GetElement()->SetLayer(locked);
    // Large enough to hold all three elements, so the layers alone decide which are selected.
    Drag(PortOf(20.0, 20.0), PortOf(700.0, 500.0));
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{true, false, false}));
}

TEST_F(CanvasClickTest, AMarqueeSelectsWholeGroupsWhileTheCanvasIsScrolled)
{
    auto group = std::make_unique<CGroup>();
    group->AddMember(mElements[0]);
    group->AddMember(mElements[2]);
    // The worksheet owns the group from here; the local pointer is empty afterwards. The group
    // refers to its members by plain pointer.
    Worksheet().AddGroup(std::move(group));
    // With this scroll, worksheet points left of 60 or above 40 are out of view, so the drags
    // start at 80.
    mCanvas->ScrollImageTo(60, 40, false);

    // Holds the first and second element but not the third, which lies near y 300. The first is in
    // the group with the third, so only the second is taken.
    Drag(PortOf(80.0, 80.0), PortOf(350.0, 150.0));
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, true, false})) << "half a group is not taken";

    Drag(PortOf(80.0, 80.0), PortOf(350.0, 350.0));
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{true, true, true}));
}

// A second press while a marquee runs (the first one's modal loop still on the stack) breaks
// the first one off and runs a marquee of its own inside it; both end cleanly.
TEST_F(CanvasClickTest, APressDuringAMarqueeStartsAnotherInsideIt)
{
    bool runningInside = false;
    CEventScript script;
    // Two presses but a single release, which belongs to the inner marquee. The last move comes
    // after it and would take in more elements if either marquee were still tracking.
    script.MouseDown(*mWindow, PortOf(20.0, 20.0))
        .MouseMove(*mWindow, PortOf(200.0, 200.0))
        .MouseDown(*mWindow, PortOf(250.0, 50.0))
        .MouseMove(*mWindow, PortOf(350.0, 150.0))
        .Then([&] { runningInside = CMarqueeSelection::Instance()->IsRunning(); })
        .MouseUp(*mWindow, PortOf(350.0, 150.0))
        .MouseMove(*mWindow, PortOf(400.0, 400.0));
    Play(script);

    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(CMarqueeSelection::Instance()->IsRunning());
    // A tracker left in the window would go on receiving the mouse after both loops are gone.
    EXPECT_EQ(mWindow->GetTracker(), nullptr);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, true, false})) << "as the second marquee left it";
}

// A pane over the whole window that notes what the window paints.
class CPaintSpy : public LPane
{
public:
    // At 4000 x 4000 it covers the window, so whatever area is repainted also reaches this pane's
    // Draw.
    explicit CPaintSpy(LWindow& window) : LPane(SPaneInfo{0, 4000, 4000, true, true, {}, 0, 0, 0}), mWindow(window)
    {
        mWindow.AddSubPane(this);
    }
    // Leaves the window before it is destroyed, or the window would paint through a dangling
    // pointer. The window must therefore outlive the spy.
    ~CPaintSpy() override { mWindow.RemoveSubPane(this); }

    // Paints what is pending and forgets it.
    void Start()
    {
        // The flush comes first: areas invalidated earlier are painted now and then forgotten, so
        // they are not counted for the next step.
        mWindow.GetHost().UpdatePort();
        mPainted.clear();
    }
    // Paints what is pending; the rectangles painted since Start.
    std::vector<SRect32> Painted()
    {
        mWindow.GetHost().UpdatePort();
        return mPainted;
    }
    void Draw(const SRect32* updatePortRect) override
    {
        // A call without a rectangle names no area and is not recorded.
        if (updatePortRect != nullptr) {
            mPainted.push_back(*updatePortRect);
        }
    }
    // Never hit, so the mouse goes to the panes it covers; otherwise the spy would take the
    // scripted events itself.
    bool IsHitBy(std::int32_t, std::int32_t) override { return false; }

private:
    LWindow& mWindow;
    std::vector<SRect32> mPainted;
};

// One rectangle has to cover the inner one alone; several that cover it only together do not
// count.
bool AnyEncloses(const std::vector<SRect32>& areas, const SRect32& inner)
{
    return std::any_of(areas.begin(), areas.end(),
                       [&](const SRect32& area) { return URect32::Intersection(area, inner) == inner; });
}

bool AnyMeets(const std::vector<SRect32>& areas, const SRect32& other)
{
    return std::any_of(areas.begin(), areas.end(),
                       [&](const SRect32& area) { return URect32::Intersects(area, other); });
}

TEST_F(CanvasClickTest, AMarqueeStepRepaintsThePanesWhoseSelectionChangedNotTheWholeCanvas)
{
    CPaintSpy spy(*mWindow);
    LPane* profile = mWindow->FindPaneByID(kHeightProfilePane);
    ASSERT_NE(profile, nullptr);
    // What each step repaints; the straight (mElements[0]) comes into the marquee on the
    // second step of each pair.
    std::vector<std::vector<SRect32>> painted;
    // Runs inside the script, between the events, as the marquee is still going. Each step adds
    // one entry to painted, in order.
    auto step = [&](CEventScript& script, const SPoint32& to) {
        script.Then([&] { spy.Start(); }).MouseMove(*mWindow, to).Then([&] { painted.push_back(spy.Painted()); });
    };
    CEventScript script;
    script.MouseDown(*mWindow, PortOf(50.0, 50.0));
    // The straight runs from x 100 to 200, so a marquee up to 150 holds half of it and selects
    // nothing; at 250 it holds it all.
    step(script, PortOf(150.0, 150.0));
    step(script, PortOf(250.0, 150.0));
    // The same with the height profile shown: it shows the selection too.
    script.Then([&] { profile->Show(); });
    // Drawing back to 150 lets the straight go, so the next step changes the selection once more.
    step(script, PortOf(150.0, 150.0));
    step(script, PortOf(250.0, 150.0));
    script.MouseUp(*mWindow, PortOf(250.0, 150.0));
    Play(script);

    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{true, false, false}));
    ASSERT_EQ(painted.size(), 4u);
    // Entry 1 is the step that selected the straight with the profile hidden, entry 3 the same
    // step with it shown.
    EXPECT_TRUE(AnyEncloses(painted[1], mElements[0]->CalcPortFrameRect()));
    EXPECT_FALSE(AnyMeets(painted[1], mElements[2]->CalcPortFrameRect())) << "an unchanged pane away from the marquee";
    EXPECT_FALSE(AnyMeets(painted[1], profile->CalcPortFrameRect())) << "a hidden profile";
    EXPECT_TRUE(AnyEncloses(painted[3], profile->CalcPortFrameRect()));
}

TEST_F(CanvasClickTest, ACommandClickOnAnElementScrollsAndTheToolReturnsAtMouseUp)
{
    mCanvas->ScrollImageTo(100, 100, false);
    const SPoint32 on = PortOf(150.0, 100.0);
    const SPoint32 to{on.h - 30, on.v - 20};
    CEventScript script;
    tToolMode during = kToolNone;
    // The mode is read while the button is down, as the release brings the arrow back.
    script.MouseDown(*mWindow, on, cmdKey)
        .MouseMove(*mWindow, to, cmdKey)
        .Then([&] { during = CToolMode::Instance().GetMode(); })
        .MouseUp(*mWindow, to, cmdKey);
    Play(script);
    EXPECT_EQ(during, kToolHand);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolArrow);
    // The mode saved at the press has been used up, so a later return cannot bring back an
    // outdated tool.
    EXPECT_FALSE(CToolMode::Instance().HasSavedMode());
    // Dragging 30 left and 20 up moves the view the other way: 100 + 30 and 100 + 20.
    EXPECT_EQ(mCanvas->GetScrollPosition(), (SPoint32{130, 120}));
    EXPECT_FALSE(mElements[0]->IsSelected());
}

TEST_F(CanvasClickTest, TheHandScrollsTenTimesFasterWithShift)
{
    CToolMode::Instance().SetMode(kToolHand);
    mCanvas->ScrollImageTo(100, 100, false);
    const SPoint32 from = PortOf(400.0, 400.0);
    CEventScript script;
    // Shift is held during the move alone, so it has to be read from each move and not from the
    // press. The release at the same point adds nothing.
    script.MouseDown(*mWindow, from)
        .MouseMove(*mWindow, {from.h - 3, from.v - 2}, shiftKey)
        .MouseUp(*mWindow, {from.h - 3, from.v - 2});
    Play(script);
    // 3 x 10 and 2 x 10 pixels added to 100.
    EXPECT_EQ(mCanvas->GetScrollPosition(), (SPoint32{130, 120}));
}

TEST_F(CanvasClickTest, TheCursorFollowsTheTool)
{
    struct SCase
    {
        tToolMode mode;
        Qt::CursorShape shape;
    };
    const SCase cases[] = {{kToolArrow, Qt::ArrowCursor},       {kToolSelect, Qt::ArrowCursor},
                           {kToolTapeMeasure, Qt::CrossCursor}, {kToolHand, Qt::OpenHandCursor},
                           {kToolText, Qt::IBeamCursor},        {kToolRectangle, Qt::CrossCursor},
                           {kToolPolygon, Qt::CrossCursor},     {kToolCircle, Qt::CrossCursor},
                           {kToolLine, Qt::CrossCursor},        {kToolPaintBucket, Qt::CrossCursor}};
    const SPoint32 empty = PortOf(600.0, 450.0);
    EventRecord event;
    for (const SCase& c : cases) {
        CToolMode::Instance().SetMode(c.mode);
        // Called directly, without a script; the cursor is set by the time it returns.
        mCanvas->AdjustMouse(empty, event);
        EXPECT_EQ(CQVMouseCursor::Instance().GetCurrent().shape(), c.shape) << c.mode;
    }
}

TEST_F(CanvasClickTest, TheTextToolAsksForATextOnlyOnAnUsableLayer)
{
    CToolMode::Instance().SetMode(kToolText);
    CHeard heard;
    mCanvas->AddListener(&heard);
    Click(PortOf(600.0, 450.0));
    ActiveLayer()->SetLocked(true);
    Click(PortOf(650.0, 480.0));
    // One message for two clicks: the second fell on the locked layer. The canvas only sends the
    // request.
    EXPECT_EQ(heard.messages, std::vector<MessageT>{msg_ToolNewTextElement});
}

TEST_F(CanvasClickTest, AnUnknownToolIsReportedAndChangesNothing)
{
    CToolMode::Instance().SetMode(kToolUnused);
    const auto before = LayoutBytes();
    Click(PortOf(600.0, 450.0));
    // Exactly one alert, with the tool's number in its text.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].text.find("origToolMode: 12"), std::string::npos);
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(CanvasClickTest, TheHeldElementIsPlacedOnceEvenOnALockedLayer)
{
    CToolMode::Instance().SetMode(kToolPlaceHeldElement);
    // The canvas takes over the element and gives it up when it is placed; the null check at the
    // end shows that another click has nothing left to place.
    mCanvas->SetHeldElement(ElementBuilders::Circle(10.0));
    // Unlike the palette element, the held one is placed despite the lock.
    ActiveLayer()->SetLocked(true);
    Click(PortOf(600.0, 450.0));
    EXPECT_EQ(Worksheet().GetElements().size(), 4u);
    EXPECT_EQ(mCanvas->GetHeldElement(), nullptr);
}
} // namespace
