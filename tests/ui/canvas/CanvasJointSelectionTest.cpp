// A joint selection (tool 14) on the worksheet window: a click beside every joint cancels it,
// gives the tool back and unlocks the program.
#include "support/WorksheetWindowFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "ui/canvas/ToolsFixture.h"

#include <vector>

namespace
{
// Plays a mouse click into the worksheet window during a joint selection and reads the outcome
// from the program's singletons: selector, tool mode, locker, status line and recorded sounds.
// Those singletons outlive a test, so they are cleared before and after each one. The first test
// enters the selection through the tool mode, which saves the former tool. The second only locks
// the program, so there is no tool to give back.
class CanvasJointSelectionTest : public WorksheetWindowFixture
{
protected:
    void SetUp() override
    {
        WorksheetWindowFixture::SetUp();
        mPalettes.Make(mApp.get(), true);
        CJointSelector::Instance().Clear();
        CQVAppLocker::Instance().Reset();
        CQVAppLocker::Instance().SetApplication(mApp.get());
        // Cleared as the last step, so Beeps() counts only sounds made after the set-up.
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        CQVAppLocker::Instance().Reset();
        CJointSelector::Instance().Clear();
        mPalettes.Clear();
        WorksheetWindowFixture::TearDown();
    }

    void Click(const SPoint32& at)
    {
        CEventScript script;
        script.MouseDown(*mWindow, at).MouseUp(*mWindow, at);
        Play(script);
    }

    static int Beeps() { return int(CServiceRecorder::Instance().EntriesOf("sound").size()); }
    static std::string StatusLine() { return CStatusBar::Instance().GetText(); }
    static std::string Text300(int item)
    {
        const auto texts = CLanguageResources::Current();
        return texts ? texts->GetString(300, item).value_or("") : "";
    }

    CPaletteStandIns mPalettes;
};

TEST_F(CanvasJointSelectionTest, AClickBesideTheJointsCancelsTheSelection)
{
    // With a palette piece chosen, the click has something it could place, which gives the later
    // count of 3 elements its meaning.
    CDDItem palette(nullptr, 0.0, 0.0, ElementBuilders::StraightElement(100.0).get());
    EData.edPaletteItem = &palette;
    const auto joints = JointsOf(mElements[0]);
    joints[0]->SetFlag(1);
    // The select tool must be current before the selection starts, because it is the one expected
    // back after the cancel.
    CToolMode::Instance().SwitchToMode(kToolSelect, false);
    CJointSelector::Instance().StartSelection(CJointSelector::kConnectByMoving, joints[0]);
    CToolMode::Instance().EnterJointSelectionMode(225);
    // These are assertions because, without the mode and the lock, the checks after the click
    // would prove nothing.
    ASSERT_EQ(CToolMode::Instance().GetMode(), kToolJointSelection);
    ASSERT_TRUE(CQVAppLocker::Instance().IsLocked());
    mElements[2]->Select(1);

    Click(PortOf(600.0, 500.0));

    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
    EXPECT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 0u);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolSelect);
    EXPECT_FALSE(CToolMode::Instance().HasSavedMode());
    EXPECT_FALSE(CToolMode::Instance().HasPendingMode());
    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
    EXPECT_EQ(CPaletteStandIns::PalettesEnabled(), 1);
    EXPECT_EQ(StatusLine(), Text300(226));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(joints[0]->GetFlag(), CJoint::kNoFlag) << "the highlights go";
    EXPECT_EQ(Worksheet().GetElements().size(), 3u) << "the cancelling click places nothing";
    EXPECT_TRUE(mElements[2]->IsSelected()) << "nor does it unselect";
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CanvasJointSelectionTest, ALockedProgramWithoutASavedToolIsUnlockedByAnyCanvasClick)
{
    CToolMode::Instance().SwitchToMode(kToolSelect, false);
    CJointSelector::Instance().StartSelection(CJointSelector::kJoinWithFlexTrack, nullptr);
    // Locking directly, without EnterJointSelectionMode(), gives a lock with no saved tool behind
    // it.
    CQVAppLocker::Instance().Lock();
    mElements[2]->Select(1);

    Click(PortOf(600.0, 500.0));

    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(StatusLine(), Text300(226));
    EXPECT_FALSE(mElements[2]->IsSelected()) << "the click then acts with the tool";
}
} // namespace
