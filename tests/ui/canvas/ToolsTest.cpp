/*
 * Tests how the tool mode, the joint selector and the application locker act together. A tool is
 * switched to for good, held for a while with the former one saved, or queued until the mouse
 * button is up. Entering a joint selection locks the application and the palettes, and cancelling
 * it restores the tool and unlocks them. Switching tools also finishes a shape in progress. The
 * tests drive the shared objects directly and read the outcome from the tool buttons, the status
 * line and the service recorder.
 */
#include "ui/canvas/ToolsFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "platform/framework/LListener.h"

#include <vector>

namespace
{
class ToolsTest : public CToolsFixture
{
protected:
    static CToolMode& Tools() { return CToolMode::Instance(); }
    static std::int32_t ButtonValue(int mode)
    {
        return VKUPP::GetCtrlValue(Window(CQVWindows::kToolbar), CToolMode::kFirstToolButtonID + mode);
    }
    bool CommandEnabled(CommandT command)
    {
        // The call takes all four values as arguments to fill; only this one matters here, and it
        // starts as false so that an unanswered command counts as disabled.
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        mApplication->ProcessCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }
};

class CHeardJoints : public LListener
{
public:
    std::vector<std::pair<MessageT, void*>> heard;
    void ListenToMessage(MessageT message, void* param) override { heard.emplace_back(message, param); }
};
} // namespace

TEST_F(ToolsTest, SwitchingAcceptsTheUserToolsOnly)
{
    for (int mode = 0; mode <= 11; ++mode) {
        // The second argument decides whether the tool button is set too: even modes ask for it
        // and show 1, odd ones do not and stay at 0.
        Tools().SwitchToMode(static_cast<tToolMode>(mode), mode % 2 == 0);
        EXPECT_EQ(Tools().GetMode(), mode);
        EXPECT_EQ(ButtonValue(mode), mode % 2 == 0 ? 1 : 0) << mode;
    }
    EXPECT_TRUE(Alerts().empty());
    // A known tool to start from: a refused mode must leave it in place and raise exactly one
    // alert.
    Tools().SwitchToMode(kToolRectangle, false);
    for (tToolMode refused : {kToolUnused, kToolPlaceHeldElement, kToolJointSelection, kToolNone}) {
        CServiceRecorder::Instance().Clear();
        Tools().SwitchToMode(refused, true);
        EXPECT_EQ(Tools().GetMode(), kToolRectangle) << refused;
        EXPECT_EQ(AlertTexts(),
                  std::vector<std::string>{"Unknown ToolMode -- Can't change to the requested ToolMode."});
    }
}

TEST_F(ToolsTest, CyclingWrapsAtBothEnds)
{
    struct SCase
    {
        tToolMode from;
        bool backward;
        int expected;
    };
    const SCase cases[] = {
        {kToolArrow, false, 1},
        {kToolEyedropper, false, 6},
        {kToolLine, false, 0},
        {kToolArrow, true, 11},
        {kToolCircle, true, 9},
        {kToolPlaceHeldElement, false, 0},
        {kToolPlaceHeldElement, true, 11},
    };
    for (const SCase& c : cases) {
        Tools().Reset();
        // SwitchToMode refuses this mode, so it is entered as a temporary one. Lying outside the
        // user tools, it cycles to the first tool, 0, forwards and to the last, 11, backwards.
        if (c.from == kToolPlaceHeldElement) {
            Tools().SetTemporaryMode(c.from);
        } else {
            Tools().SwitchToMode(c.from, false);
        }
        Tools().SwitchToNextMode(c.backward);
        EXPECT_EQ(Tools().GetMode(), c.expected) << c.from << (c.backward ? " backward" : " forward");
        EXPECT_EQ(ButtonValue(c.expected), 1);
    }
}

TEST_F(ToolsTest, TheTapeMeasureAsksForHelpTagsOnlyWhenTheyAreOff)
{
    Tools().SwitchToMode(kToolTapeMeasure, true);
    EXPECT_TRUE(Alerts().empty());
    CToolMode::SetHelpTagsQuery([] { return false; });
    Tools().SwitchToMode(kToolTapeMeasure, true);
    // The query would outlast this test, so it is taken out before the ASSERT, which leaves the
    // test at once on failure.
    CToolMode::SetHelpTagsQuery({});
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, Text300(7));
}

TEST_F(ToolsTest, ATemporaryToolLastsUntilTheRestore)
{
    // A command-click in the rectangle tool scrolls with the hand until mouse-up.
    Tools().SwitchToMode(kToolRectangle, false);
    Tools().SetTemporaryMode(kToolHand);
    EXPECT_EQ(Tools().GetMode(), kToolHand);
    EXPECT_EQ(Tools().GetSavedMode(), kToolRectangle);
    Tools().RestoreMode();
    EXPECT_EQ(Tools().GetMode(), kToolRectangle);
    EXPECT_FALSE(Tools().HasSavedMode());
    // Nothing saved: a restore changes nothing.
    Tools().RestoreMode();
    EXPECT_EQ(Tools().GetMode(), kToolRectangle);
}

TEST_F(ToolsTest, AJointSelectionStartedInAClickSurvivesItsMouseUp)
{
    Tools().SwitchToMode(kToolArrow, false);
    // The contextual click: a command-click holds the hand, the canvas marks the saved tool
    // for return, and the chosen command queues the joint selection.
    Tools().SetTemporaryMode(kToolHand);
    Tools().ResetPendingMode();
    // While a temporary tool is held the selection is only queued; if it were entered at once, the
    // mouse-up would put the arrow back over it.
    Tools().EnterJointSelectionMode(-1);
    EXPECT_EQ(Tools().GetMode(), kToolHand);
    EXPECT_EQ(Tools().GetPendingMode(), kToolJointSelection);
    Tools().RestoreMode(); // mouse-up
    EXPECT_EQ(Tools().GetMode(), kToolJointSelection);
    // The restore took the queued mode instead of the saved one, and the arrow stays saved for the
    // end of the selection.
    EXPECT_EQ(Tools().GetSavedMode(), kToolArrow);
    // The next click marks the return; the finished selection restores the arrow.
    Tools().ResetPendingMode();
    Tools().RestoreMode();
    EXPECT_EQ(Tools().GetMode(), kToolArrow);
    EXPECT_FALSE(Tools().HasSavedMode());
    EXPECT_EQ(Tools().GetPendingMode(), kToolNone);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ToolsTest, AJointSelectionLocksTheProgramAndACancelUnlocksIt)
{
    Tools().SwitchToMode(kToolSelect, false);
    mApplication->SwitchTarget(mApplication.get());
    // Noted before the lock, so that the unlock is checked for giving back the earlier state,
    // whatever it was.
    const bool quitEnabled = CommandEnabled(cmd_Quit);
    CJointSelector::Instance().StartSelection(CJointSelector::kJoinWithFlexTrack, nullptr);
    Tools().EnterJointSelectionMode(225);
    EXPECT_EQ(Tools().GetMode(), kToolJointSelection);
    EXPECT_TRUE(CQVAppLocker::Instance().IsLocked());
    EXPECT_EQ(PalettesEnabled(), 0);
    EXPECT_FALSE(CommandEnabled(cmd_Quit));
    EXPECT_EQ(StatusText(), Text300(225));
    // Rules out that the check above held merely because both texts were empty.
    EXPECT_FALSE(Text300(225).empty());

    // A null joint cancels: the selection ends, the saved tool returns, the program is unlocked
    // and one beep sounds.
    CJointSelector::Instance().SelectJoint(nullptr);
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
    EXPECT_EQ(Tools().GetMode(), kToolSelect);
    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
    EXPECT_EQ(PalettesEnabled(), 1);
    EXPECT_EQ(CommandEnabled(cmd_Quit), quitEnabled);
    EXPECT_EQ(StatusText(), Text300(226));
    EXPECT_EQ(Beeps(), 1);
    // The remembered prompt is forgotten: an emptied line stays empty.
    CStatusBar::Instance().ShowText("");
    EXPECT_EQ(StatusText(), "");
}

TEST_F(ToolsTest, EachPickedJointIsBroadcastInClickOrder)
{
    auto track = ElementBuilders::StraightElement(100.0);
    CDDItem* pane = Add(*track, 100, 100);
    const auto joints = JointsOf(pane);
    ASSERT_EQ(joints.size(), 2u);
    CHeardJoints listener;
    CJointSelector& selector = CJointSelector::Instance();
    selector.AddListener(&listener);
    // The joint passed at the start counts as number 0 without a message, so one pick gives one
    // message and two joints. They are taken in reverse of the element's order, so that click
    // order cannot be mistaken for it.
    selector.StartSelection(CJointSelector::kConnectByMoving, joints[1]);
    selector.SelectJoint(joints[0]);
    selector.RemoveListener(&listener);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].first, CJointSelector::msg_JointSelected);
    EXPECT_EQ(listener.heard[0].second, joints[0]);
    EXPECT_EQ(selector.GetNumberOfJoints(), 2u);
    EXPECT_EQ(selector.GetJoint(0), joints[1]);
    EXPECT_EQ(selector.GetJoint(1), joints[0]);
    EXPECT_EQ(selector.GetJoint(2), nullptr);
    EXPECT_EQ(selector.GetMode(), CJointSelector::kConnectByMoving);
}

TEST_F(ToolsTest, TheLockerWithoutApplicationAlertsAndLocksNothing)
{
    CQVAppLocker& locker = CQVAppLocker::Instance();
    locker.SetApplication(nullptr);
    locker.Lock();
    EXPECT_FALSE(locker.IsLocked());
    EXPECT_EQ(PalettesEnabled(), 1);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{"Application instance not assigned!"});
    // Locked twice, unlocked once: unlocked.
    locker.SetApplication(mApplication.get());
    locker.Lock();
    locker.Lock();
    EXPECT_EQ(mApplication->GetAttachments().size(), 2u);
    // Locks are not counted: one Unlock takes off both attachments present after two Locks.
    locker.Unlock();
    EXPECT_TRUE(mApplication->GetAttachments().empty());
    EXPECT_EQ(PalettesEnabled(), 1);
}

TEST_F(ToolsTest, SwitchingToolsFinishesAShapeAndDropsAPolygonOfTooFewPoints)
{
    struct SCase
    {
        std::vector<CPoint> points;
        bool kept;
    };
    const SCase cases[] = {
        {{{0, 0, 0}, {50, 0, 0}}, false},
        {{{0, 0, 0}, {50, 0, 0}, {50, 50, 0}}, true},
    };
    for (const SCase& c : cases) {
        CServiceRecorder::Instance().Clear();
        auto polygon = ElementBuilders::Polygon(c.points);
        CDDItem* pane = Add(*polygon, 200, 200);
        // Counted with the polygon already added, so a dropped one leaves one element fewer: two
        // points are dropped, three are kept.
        const std::size_t before = Worksheet().GetElements().size();
        CDDItem::sActiveItem = pane;
        CStatusBar::Instance().ShowText("Drawing");
        // Showing the prompt is not enough: it must also be remembered for the test to prove that
        // the switch forgets it.
        CStatusBar::Instance().RememberCurrentText();
        Tools().SwitchToMode(kToolSelect, true);
        EXPECT_EQ(CDDItem::sActiveItem, nullptr);
        EXPECT_EQ(Worksheet().GetElements().size(), c.kept ? before : before - 1);
        // The drawing prompt is forgotten; a dropped polygon says so on the status line.
        EXPECT_EQ(StatusText(), "");
        const auto statuses = CServiceRecorder::Instance().EntriesOf("status");
        const bool dropped = !statuses.empty() && statuses.back().text == Text300(71);
        EXPECT_EQ(dropped, !c.kept);
    }
}
