#include "app/AppFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIA_ItemOrder.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

#include <algorithm>
#include <utility>

namespace
{
class AppQuorvelJointsTest : public CAppFixture
{
protected:
    // Two straights of 100 mm, apart: their joints in element order.
    std::vector<CJoint*> TwoStraights()
    {
        auto track = ElementBuilders::StraightElement(100.0);
        mFirst = Add(*track, 100, 100);
        mSecond = Add(*track, 400, 300);
        mFirst->Deselect(1);
        mSecond->Deselect(1);
        std::vector<CJoint*> joints = JointsOf(mFirst);
        const std::vector<CJoint*> second = JointsOf(mSecond);
        joints.insert(joints.end(), second.begin(), second.end());
        return joints;
    }

    // A click on the joint in the joint-selection tool, as the element pane gives it: the
    // saved tool is marked for return at the click and restored at mouse-up.
    static void ClickJoint(CJoint* joint)
    {
        CToolMode& tools = CToolMode::Instance();
        if (tools.HasSavedMode()) {
            tools.ResetPendingMode();
        }
        CJointSelector::Instance().SelectJoint(joint);
        if (tools.HasSavedMode()) {
            tools.RestoreMode();
        }
    }

    static EventRecord Key(char character, std::uint16_t modifiers = 0)
    {
        return MakeKeyEvent(0, static_cast<std::uint8_t>(character), modifiers, 0);
    }

    CDDItem* mFirst = nullptr;
    CDDItem* mSecond = nullptr;
};
} // namespace

TEST_F(AppQuorvelJointsTest, TheMenuCommandsStartASelectionAskingForTheFirstJoint)
{
    struct SCase
    {
        CommandT command;
        std::int32_t mode;
    };
    const SCase cases[] = {{AppQuorvel::cmd_JoinWithTracks, 2},
                           {AppQuorvel::cmd_JoinWithFlexTrack, 1},
                           {AppQuorvel::cmd_ConnectByMoving, 3},
                           {AppQuorvel::cmd_BuildHelix, 5}};
    for (const SCase& c : cases) {
        CToolMode::Instance().SwitchToMode(kToolSelect, false);
        EXPECT_TRUE(Enabled(c.command));
        EXPECT_TRUE(App().ProcessCommand(c.command));
        EXPECT_EQ(CJointSelector::Instance().GetMode(), c.mode);
        EXPECT_EQ(CToolMode::Instance().GetMode(), kToolJointSelection);
        EXPECT_TRUE(CQVAppLocker::Instance().IsLocked());
        EXPECT_EQ(StatusText(), Text300(225));
        // Locked: no command is offered.
        bool enabled = true;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        App().ProcessCommandStatus(c.command, enabled, usesMark, mark, name);
        EXPECT_FALSE(enabled);
        CJointSelector::Instance().SelectJoint(nullptr);
        EXPECT_EQ(CToolMode::Instance().GetMode(), kToolSelect);
    }
    // A locked active layer offers no joint operation and starts none.
    Worksheet().GetLayerList()->GetActiveLayer()->SetLocked(true);
    EXPECT_FALSE(Enabled(AppQuorvel::cmd_JoinWithFlexTrack));
    App().ProcessCommand(AppQuorvel::cmd_JoinWithFlexTrack);
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
}

TEST_F(AppQuorvelJointsTest, TheFirstJointPickedAsksForTheSecondWithTheModesText)
{
    const auto joints = TwoStraights();
    struct SCase
    {
        std::int32_t mode;
        int status;
    };
    for (const SCase c : {SCase{1, 39}, SCase{2, 40}, SCase{3, 41}}) {
        App().ProcessCommand(c.mode == 1   ? AppQuorvel::cmd_JoinWithFlexTrack
                             : c.mode == 2 ? AppQuorvel::cmd_JoinWithTracks
                                           : AppQuorvel::cmd_ConnectByMoving);
        ClickJoint(joints[1]);
        EXPECT_EQ(CJointSelector::Instance().GetMode(), c.mode);
        EXPECT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 1u);
        EXPECT_EQ(StatusText(), Text300(c.status));
        EXPECT_EQ(CToolMode::Instance().GetMode(), kToolJointSelection);
        if (c.mode == 1) {
            // The picked joint is marked, and the joints a flex track reaches.
            EXPECT_EQ(joints[1]->GetFlag(), 1);
        }
        CJointSelector::Instance().SelectJoint(nullptr);
        EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
        for (CJoint* joint : joints) {
            joint->ClearFlag();
        }
    }
    CServiceRecorder::Instance().Clear();
    App().BeginJointSelection(4, joints[0]);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{"Invalid joint selection mode 4."});
}

TEST_F(AppQuorvelJointsTest, ConnectingByMovingMovesTheFirstElementOntoTheSecondJointAsOneAction)
{
    const auto joints = TwoStraights();
    CPoint before;
    mFirst->GetPosition(before);
    App().ProcessCommand(AppQuorvel::cmd_ConnectByMoving);
    ClickJoint(joints[1]);
    ClickJoint(joints[2]);
    // The action puts copies of the elements in place.
    ASSERT_EQ(Worksheet().GetElements().size(), 2u);
    EXPECT_EQ(JointsOf(Worksheet().GetElements()[0])[1]->GetConnection(), JointsOf(Worksheet().GetElements()[1])[0]);
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolArrow);
    EXPECT_NE(mUndoer.GetAction(), nullptr);
    for (CJoint* joint : JointsOf(Worksheet().GetElements()[0])) {
        EXPECT_EQ(joint->GetFlag(), 0);
    }
    // Undo puts the moved track back, unconnected.
    App().ProcessCommand(cmd_Undo);
    CPoint after;
    Worksheet().GetElements()[0]->GetPosition(after);
    EXPECT_NEAR(after.x, before.x, 1e-6);
    EXPECT_NEAR(after.y, before.y, 1e-6);
}

TEST_F(AppQuorvelJointsTest, AFailedConnectionRestoresTheLayoutAndTellsWhy)
{
    const auto joints = TwoStraights();
    CPoint before;
    mFirst->GetPosition(before);
    // An earlier change of the first element is held for undo.
    App().PostAction(std::make_unique<CIA_ItemOrder>(mFirst, -2));
    ASSERT_NE(mUndoer.GetAction(), nullptr);
    App().BeginJointSelection(CJointSelector::kConnectByMoving, joints[0]);
    // Both joints of one element: refused.
    ClickJoint(joints[1]);
    ASSERT_EQ(Worksheet().GetElements().size(), 2u);
    // Both elements where they were (the first one is now the last in stacking order).
    std::vector<std::pair<double, double>> positions;
    for (CDDItem* pane : Worksheet().GetElements()) {
        CPoint at;
        pane->GetPosition(at);
        positions.emplace_back(at.x, at.y);
    }
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<std::pair<double, double>>{{before.x, before.y}, {400.0, 300.0}}));
    EXPECT_NE(StatusText(), "");
    EXPECT_NE(StatusText(), Text300(41));
    EXPECT_EQ(Beeps(), 1);
    // The held action was on panes the restore replaced: it is dropped, and Undo does nothing.
    EXPECT_EQ(mUndoer.GetAction(), nullptr);
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
}

// The search dialog of Join with Tracks cancelled (or closed without a solution, which it
// says itself) joins nothing, and the status line does not say the joints were joined.
TEST_F(AppQuorvelJointsTest, ACancelledSearchForTracksSaysNothingWasJoined)
{
    const auto joints = TwoStraights();
    AppQuorvel::STrackDialogs dialogs = AppQuorvel::TrackDialogs();
    dialogs.connectWithTracks = [](LCommander*, CWorksheet*, CRailSet*, CJoint*, CJoint*,
                                   std::vector<std::unique_ptr<CDDItem>>&) { return 0; };
    App().SetTrackDialogs(dialogs);
    App().BeginJointSelection(CJointSelector::kJoinWithTracks, joints[1]);
    ClickJoint(joints[2]);
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
    EXPECT_NE(StatusText(), UConnectRails::GetResultText(kConnectRailsOK));
    EXPECT_EQ(Beeps(), 0);
    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
}

TEST_F(AppQuorvelJointsTest, TheSelectionCommandsCheckTheSelection)
{
    const auto joints = TwoStraights();
    int opened = 0;
    AppQuorvel::STrackDialogs dialogs;
    dialogs.gradeHeight = [&opened](LCommander*, CDDItem*, int) { ++opened; };
    dialogs.gradedSection = [&opened](LCommander*, const std::vector<CDDItem*>&) { ++opened; };
    App().SetTrackDialogs(dialogs);

    mFirst->Select(1);
    mSecond->Select(1);
    App().Command_GradeHeightDialog1();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, Text300(27));
    EXPECT_EQ(Alerts()[0].text, Text300(354));
    // Two unconnected tracks are no section.
    App().Command_GradedSectionDialog();
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[1].title, Text300(360));
    EXPECT_EQ(opened, 0);

    mSecond->Deselect(1);
    App().Command_GradeHeightDialog2();
    App().Command_GradedSectionDialog();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Alerts().size(), 2u);

    // Levelling with nothing selected does nothing.
    mFirst->Deselect(1);
    App().Command_LevelSelection();
    EXPECT_EQ(mUndoer.GetAction(), nullptr);
    EXPECT_EQ(Alerts().size(), 2u);
}

TEST_F(AppQuorvelJointsTest, ASectionIsOneChainOfConnectedTracks)
{
    const auto joints = TwoStraights();
    EXPECT_TRUE(UElementSelection::IsContinuousSection({mFirst}));
    EXPECT_FALSE(UElementSelection::IsContinuousSection({mFirst, mSecond}));
    ASSERT_EQ(UConnectRails::ConnectJoints(joints[2], joints[1]), kConnectRailsOK);
    EXPECT_TRUE(UElementSelection::IsContinuousSection({mFirst, mSecond}));
    auto third = Add(*ElementBuilders::StraightElement(100.0), 1000, 1000);
    EXPECT_FALSE(UElementSelection::IsContinuousSection({mFirst, mSecond, third}));
}

TEST_F(AppQuorvelJointsTest, ToolKeysAndButtonsSwitchTheTool)
{
    CToolMode& tools = CToolMode::Instance();
    tools.SwitchToMode(kToolEyedropper, false);
    EXPECT_TRUE(App().ProcessKeyPress(Key('h')));
    EXPECT_EQ(tools.GetMode(), kToolHand);
    EXPECT_EQ(VKUPP::GetCtrlValue(Window(CQVWindows::kToolbar), 3020), 1);
    EXPECT_TRUE(App().ProcessKeyPress(Key('L')));
    EXPECT_EQ(tools.GetMode(), kToolLine);
    EXPECT_TRUE(App().ProcessKeyPress(Key('\t', optionKey)));
    EXPECT_EQ(tools.GetMode(), kToolArrow);
    EXPECT_TRUE(App().ProcessKeyPress(Key('\t', optionKey | shiftKey)));
    EXPECT_EQ(tools.GetMode(), kToolLine);
    // With the command key a letter is no tool key.
    App().ProcessKeyPress(Key('v', cmdKey));
    EXPECT_EQ(tools.GetMode(), kToolLine);
    // A pressed toolbar button switches without pressing it again.
    App().ListenToMessage(3025, nullptr);
    EXPECT_EQ(tools.GetMode(), kToolRectangle);
}
