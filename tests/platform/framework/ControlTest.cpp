/*
 * Puts stock controls into a shown window, plays scripted mouse events at them and checks the
 * values they end with and the messages they send. Add gives a control to the window and makes
 * mHeard its listener; a test then queues events in a CEventScript, Play runs them down, and the
 * expectations read mHeard.heard and the control. The heard list is not cleared within a test, so
 * a later count includes the earlier clicks. The held-arrows test runs turns of the event loop
 * instead of Play.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/CHeadlessControlImp.h"
#include "platform/framework/LBevelButton.h"
#include "platform/framework/LCheckBox.h"
#include "platform/framework/LCheckBoxGroupBox.h"
#include "platform/framework/LDisclosureTriangle.h"
#include "platform/framework/LImageWell.h"
#include "platform/framework/LLittleArrows.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LRadioButton.h"
#include "platform/framework/LRadioGroup.h"
#include "platform/framework/LTabsControl.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Hears every message with its value (for value messages) or its parameter.
class CHeard : public LListener
{
public:
    struct SMessage
    {
        MessageT message;
        std::int32_t value;
        friend bool operator==(const SMessage&, const SMessage&) = default;
    };
    std::vector<SMessage> heard;

    void ListenToMessage(MessageT message, void* ioParam) override
    {
        // The parameter is read as a number only when there is one and the message is not
        // msg_ControlClicked; otherwise -1 is stored. An expected {msg_OK, 0} thus also shows that
        // a real pointer to 0 was sent.
        std::int32_t value =
            message != msg_ControlClicked && ioParam != nullptr ? *static_cast<std::int32_t*>(ioParam) : -1;
        heard.push_back({message, value});
    }
};

class CControlTest : public CShownWindowFixture
{
public:
    // The raw pointer is taken before the move and returned with its concrete type. The window
    // owns the control from then on, so a test that wants it gone has to take it out with
    // RemoveSubPane first.
    template <class Control> Control* Add(std::unique_ptr<Control> control)
    {
        Control* raw = control.get();
        raw->AddListener(&mHeard);
        mWindow->AdoptSubPane(std::move(control));
        return raw;
    }

protected:
    void Play(CEventScript& script)
    {
        // PlayNext returns false once the queue is used up, so the same script can be filled and
        // played again later in a test.
        while (script.PlayNext()) {
        }
    }

    CHeard mHeard;
};

TEST_F(CControlTest, AButtonBroadcastsOncePerClickAndNothingWhenReleasedOutside)
{
    Add(std::make_unique<LPushButton>(Pane(5, 10, 10, 80, 20), SPushButtonInfo{msg_OK, "OK"}));
    CEventScript script;
    // The 5 is the pane's ID, not a position; it has to match the first argument of Pane above.
    script.ClickPane(*mWindow, 5);
    Play(script);
    EXPECT_EQ(mHeard.heard, (std::vector<CHeard::SMessage>{{msg_OK, 0}}));

    // Pressed inside, dragged out, released outside: no click.
    script.MouseDown(*mWindow, {20, 20}).MouseMove(*mWindow, {200, 200}).MouseUp(*mWindow, {200, 200});
    Play(script);
    // Still the one message from the first click, since the list carries over.
    EXPECT_EQ(mHeard.heard.size(), 1U);

    // Out and back in counts again.
    script.MouseDown(*mWindow, {20, 20}).MouseMove(*mWindow, {200, 200}).MouseMove(*mWindow, {21, 21});
    script.MouseUp(*mWindow, {21, 21});
    Play(script);
    EXPECT_EQ(mHeard.heard.size(), 2U);
}

TEST_F(CControlTest, ADisabledControlTakesNoClick)
{
    LPushButton* button = Add(std::make_unique<LPushButton>(Pane(5, 10, 10, 80, 20), SPushButtonInfo{msg_OK, "OK"}));
    button->Disable();
    CEventScript script;
    script.ClickPane(*mWindow, 5);
    Play(script);
    // A click made by the program has to be refused just like one from the mouse.
    button->SimulateHotSpotClick(1);
    EXPECT_TRUE(mHeard.heard.empty());
}

TEST_F(CControlTest, QuietSettersTellNobodyAndLeaveBroadcastingAsTheyFoundIt)
{
    LCheckBox* box = Add(std::make_unique<LCheckBox>(Pane(5, 10, 10, 80, 20), SCheckBoxInfo{300}));
    for (bool broadcasting : {true, false}) {
        broadcasting ? box->StartBroadcasting() : box->StopBroadcasting();
        // Flipping the value makes each quiet call a real change: 0 to 1 in the first pass, 1 to 0
        // in the second. The box is therefore back at 0 when SetValue(1) below needs something to
        // change.
        box->SetValueQuietly(box->GetValue() == 0 ? 1 : 0);
        EXPECT_EQ(box->IsBroadcasting(), broadcasting);
    }
    EXPECT_TRUE(mHeard.heard.empty());

    // The last pass left broadcasting off, so it has to be turned on before the loud setter is
    // tried.
    box->StartBroadcasting();
    box->SetValue(1);
    // Setting the value it already has is no change and sends nothing, which is why two messages
    // answer three calls.
    box->SetValue(1);
    box->SetValue(7); // pulled into the range: mixed
    EXPECT_EQ(mHeard.heard, (std::vector<CHeard::SMessage>{{300, 1}, {300, Button_Mixed}}));
}

TEST_F(CControlTest, EachStandardControlAnswersAClickAsItsKindDoes)
{
    // One control kind with its value before and after a single click. The maker is handed the
    // fixture because Add is a member of it, and the name tells a failing row apart in the trace.
    struct SCase
    {
        const char* name;
        std::function<LControl*(CControlTest&)> make;
        std::int32_t before;
        std::int32_t after;
    };
    const std::vector<SCase> cases = {
        {"check box on",
         [](CControlTest& t) { return t.Add(std::make_unique<LCheckBox>(Pane(5, 0, 0, 50, 20), SCheckBoxInfo{1})); }, 0,
         1},
        {"check box off",
         [](CControlTest& t) {
             return t.Add(std::make_unique<LCheckBox>(Pane(5, 0, 0, 50, 20), SCheckBoxInfo{1, "", 1}));
         },
         1, 0},
        {"check box mixed",
         [](CControlTest& t) {
             // A click on a mixed box turns it on, from 2 to 1, and not off.
             return t.Add(std::make_unique<LCheckBox>(Pane(5, 0, 0, 50, 20), SCheckBoxInfo{1, "", 2}));
         },
         2, 1},
        {"radio stays on",
         [](CControlTest& t) {
             return t.Add(std::make_unique<LRadioButton>(Pane(5, 0, 0, 50, 20), SRadioButtonInfo{1, "", 1}));
         },
         1, 1},
        {"triangle",
         [](CControlTest& t) {
             return t.Add(std::make_unique<LDisclosureTriangle>(Pane(5, 0, 0, 20, 20), SDisclosureTriangleInfo{1}));
         },
         0, 1},
        {"toggle bevel",
         [](CControlTest& t) {
             // Toggle and Sticky start alike at 1, and the click tells them apart: the first goes
             // to 0, the second stays at 1.
             return t.Add(std::make_unique<LBevelButton>(Pane(5, 0, 0, 50, 20),
                                                         SBevelButtonInfo{1, "", EBevelBehaviour::Toggle, 1}));
         },
         1, 0},
        {"sticky bevel",
         [](CControlTest& t) {
             return t.Add(std::make_unique<LBevelButton>(Pane(5, 0, 0, 50, 20),
                                                         SBevelButtonInfo{1, "", EBevelBehaviour::Sticky, 1}));
         },
         1, 1},
        {"third tab",
         [](CControlTest& t) {
             // The value of a tabs control is the number of its tab counted from 1, so it starts
             // at 1 and a click on "c" gives 3.
             return t.Add(std::make_unique<LTabsControl>(Pane(5, 0, 0, 90, 100), STabsControlInfo{1, {"a", "b", "c"}}));
         },
         1, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        LControl* control = c.make(*this);
        ASSERT_EQ(control->GetValue(), c.before);
        // The right end of the top strip: the last tab of a tabs control.
        SPoint32 point{control->CalcPortFrameRect().right - 5, control->CalcPortFrameRect().top + 5};
        CEventScript script;
        script.Click(*mWindow, point);
        Play(script);
        EXPECT_EQ(control->GetValue(), c.after);
        // Each row places its control at 0,0 with ID 5, so the old one must go before the next is
        // made or both would lie under the click.
        delete mWindow->RemoveSubPane(control).release();
    }
}

TEST_F(CControlTest, AnImageWellBroadcastsItsClicksAndShowsWhatItIsGiven)
{
    LImageWell* well =
        Add(std::make_unique<LImageWell>(Pane(5, 10, 10, 32, 32), SImageWellInfo{77, EImageWellContent::Icon, 500}));
    // Its default info carries no message, so its click, played between the two on the other well,
    // must leave no entry.
    LImageWell* silent = Add(std::make_unique<LImageWell>(Pane(6, 50, 10, 32, 32), SImageWellInfo{}));
    CEventScript script;
    script.ClickPane(*mWindow, 5).ClickPane(*mWindow, 6).ClickPane(*mWindow, 5);
    Play(script);
    EXPECT_EQ(mHeard.heard, (std::vector<CHeard::SMessage>{{77, 0}, {77, 0}})) << "a well without a message is quiet";
    EXPECT_EQ(well->GetValue(), 0);
    EXPECT_EQ(silent->GetContent(), EImageWellContent::None);

    // The last row asks for no content but passes ID 502: without content no ID is kept, so 0
    // comes back.
    struct Case
    {
        EImageWellContent content;
        std::int32_t id;
        std::int32_t kept;
    };
    for (const Case& c : {Case{EImageWellContent::Picture, 209, 209}, Case{EImageWellContent::Icon, 501, 501},
                          Case{EImageWellContent::None, 502, 0}}) {
        well->SetContentInfo(c.content, c.id);
        EXPECT_EQ(well->GetContent(), c.content);
        EXPECT_EQ(well->GetContentID(), c.kept);
    }
    EXPECT_EQ(mHeard.heard.size(), 2U) << "changing the content broadcasts nothing";
}

TEST_F(CControlTest, ARadioGroupKeepsOneButtonOn)
{
    // The group only refers to the buttons, which the window owns, and it is destroyed at the end
    // of the test while they still exist.
    LRadioGroup group;
    std::vector<LRadioButton*> radios;
    for (PaneIDT id : {11, 12, 13}) {
        radios.push_back(Add(std::make_unique<LRadioButton>(Pane(id, 0, 30 * (id - 11), 80, 20),
                                                            SRadioButtonInfo{id, "", id == 11 ? 1 : 0})));
        group.AddRadio(radios.back());
    }
    // Nobody told the group which button is current; it follows from button 11 having been on when
    // it was added.
    EXPECT_EQ(group.GetCurrentRadioID(), 11);

    CEventScript script;
    script.ClickPane(*mWindow, 13);
    Play(script);
    EXPECT_EQ(group.GetCurrentRadioID(), 13);
    EXPECT_EQ(radios[0]->GetValue(), 0);
    EXPECT_EQ(radios[2]->GetValue(), 1);

    group.SetCurrentRadioID(12);
    EXPECT_EQ(radios[1]->GetValue(), 1);
    EXPECT_EQ(radios[2]->GetValue(), 0);

    // A button that goes away leaves the group.
    delete mWindow->RemoveSubPane(radios[1]).release();
    EXPECT_EQ(group.GetCurrentRadio(), nullptr);
}

TEST_F(CControlTest, LittleArrowsStepWhileHeld)
{
    LLittleArrows* arrows =
        Add(std::make_unique<LLittleArrows>(Pane(5, 10, 10, 16, 24), SLittleArrowsInfo{9, 0, 0, 100}));
    CEventScript script;
    script.MouseDown(*mWindow, {18, 12});     // the upper arrow steps at the press...
    script.AdvanceTicks(10).AdvanceTicks(10); // ...and at every turn while it is held
    script.MouseUp(*mWindow, {18, 12});
    EventLoop::Get().PlayScript(&script);
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    // Four steps: one at the press and three from the turns during which the button was held.
    EXPECT_EQ(arrows->GetValue(), 4);
    EXPECT_FALSE(arrows->IsTrackingHotSpot());

    // One step short of the maximum, so the press alone reaches 100 and any further step has to
    // stop there.
    arrows->SetValueQuietly(99);
    script.Click(*mWindow, {18, 12});
    EventLoop::Get().PlayScript(&script);
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    EXPECT_EQ(arrows->GetValue(), 100); // never past the maximum
}

TEST_F(CControlTest, APopupsValueIsItsItemAndFollowsTheItems)
{
    LPopupButton* popup =
        Add(std::make_unique<LPopupButton>(Pane(5, 0, 0, 120, 20), SPopupButtonInfo{40, "", {"a", "b", "c"}, 3}));
    EXPECT_EQ(popup->GetCurrentMenuItemText(), "c");
    EXPECT_EQ(popup->GetMaxValue(), 3);
    // Item 3 was the current one, so the value falls back to 2, the new last item, and that change
    // is broadcast.
    popup->DeleteMenuItem(3);
    EXPECT_EQ(popup->GetCurrentMenuItem(), 2);
    // The position is the item to insert after, so 0 puts "x" in front and makes it item 1. No
    // item 0 exists, and asking for its text gives an empty string.
    popup->InsertMenuItem("x", 0);
    EXPECT_EQ(popup->GetMenuItemText(1), "x");
    EXPECT_EQ(popup->GetMenuItemText(0), "");
    popup->DeleteAllMenuItems();
    EXPECT_EQ(popup->GetValue(), 0);
    // The insertion sent nothing; the two messages come from the two deletions.
    EXPECT_EQ(mHeard.heard, (std::vector<CHeard::SMessage>{{40, 2}, {40, 0}}));
}

TEST_F(CControlTest, AGroupBoxSpeaksForItsCheckBoxWhoseTitleAloneTakesClicks)
{
    auto box = std::make_unique<LCheckBoxGroupBox>(Pane(5, 0, 0, 200, 100), SViewInfo{{200, 100}},
                                                   SCheckBoxGroupBoxInfo{66, "Options"});
    LCheckBoxGroupBox* raw = box.get();
    mWindow->AdoptSubPane(std::move(box));
    // Hooks mHeard up through the window instead of through Add, so a check box inside the group
    // box could be reached as well. One message below shows that its click is not reported twice.
    LControl::LinkListenerToControls(&mHeard, mWindow.get());

    CEventScript script;
    script.Click(*mWindow, {50, 60}).Click(*mWindow, {50, 5});
    Play(script);
    // The click at {50, 60} falls in the body and the one at {50, 5} on the title. Had both
    // counted, the box would be back at 0.
    EXPECT_EQ(raw->GetValue(), 1);
    EXPECT_EQ(mHeard.heard, (std::vector<CHeard::SMessage>{{66, 1}})); // once, through the box
}

TEST_F(CControlTest, TheFactoryMakesWhatWasRegisteredForAnId)
{
    constexpr FourCharCode kOwnID = MakeFourCharCode("iOwn");
    // Adds nothing to its base; it exists so that dynamic_cast can tell which creator made the
    // implementation.
    struct COwnImp : CHeadlessControlImp
    {
        using CHeadlessControlImp::CHeadlessControlImp;
    };
    ControlImpFactory::DefaultInstance().RegisterCreator(
        kOwnID, [](LControlPane& pane) { return std::make_unique<COwnImp>(pane); });
    LPushButton own(Pane(5, 0, 0, 10, 10), SPushButtonInfo{0, "", 0, false, kOwnID});
    LPushButton standard(Pane(6, 0, 0, 10, 10), SPushButtonInfo{});
    EXPECT_NE(dynamic_cast<COwnImp*>(&own.GetControlImp()), nullptr);
    EXPECT_EQ(dynamic_cast<COwnImp*>(&standard.GetControlImp()), nullptr);
    // An empty creator withdraws the entry, so other tests don't find a creator for a type local
    // to this one. The checks above are EXPECTs, so this line is reached even when one of them
    // fails.
    ControlImpFactory::DefaultInstance().RegisterCreator(kOwnID, {});
}
} // namespace
