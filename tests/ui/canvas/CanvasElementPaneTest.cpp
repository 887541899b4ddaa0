// Clicks, drags and cursors over the element panes of the worksheet window: the canvas hands
// them to the panes, and the panes reach the canvas's drag, cursor and joint selection.
#include "ToolsFixture.h"
#include "support/WorksheetWindowFixture.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/CBundle/CQVBundle.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/toolkit/CQVMouseCursor.h"
#include "ui/toolkit/CQVWindows.h"

#include <QImage>
#include <QPixmap>

#include <string>

namespace
{
class CanvasElementPaneTest : public WorksheetWindowFixture
{
protected:
    void SetUp() override
    {
        WorksheetWindowFixture::SetUp();
        // The locker of a joint selection disables the palettes.
        mPalettes.Make(mApp.get(), true);
        CJointSelector::Instance().Clear();
        CQVAppLocker::Instance().Reset();
        CQVAppLocker::Instance().SetApplication(mApp.get());
    }

    void TearDown() override
    {
        CJointSelector::Instance().Clear();
        CQVAppLocker::Instance().Reset();
        mPalettes.Clear();
        WorksheetWindowFixture::TearDown();
    }

    void Clicks(const SPoint32& at, int count, std::uint16_t modifiers = 0)
    {
        CEventScript script;
        for (int i = 0; i < count; ++i) {
            script.MouseDown(*mWindow, at, modifiers).MouseUp(*mWindow, at, modifiers);
        }
        Play(script);
    }

    SPoint32 CentreOf(const CDDItem* pane) const
    {
        CPoint centre;
        pane->GetCenter(centre, false);
        return PortOf(centre.x, centre.y);
    }

    // A point on the straight 3 mm inside its joint: its start (index 0) or its end (1).
    SPoint32 JointPoint(CDDItem* pane, std::size_t index) const
    {
        const CPoint at = JointsOf(pane)[index]->GetAbsolutePos();
        return PortOf(at.x + (index == 0 ? 3.0 : -3.0), at.y);
    }

    // Whether the cursor shown is the program's colour cursor of the number.
    static bool ShowsColorCursor(int id)
    {
        const std::filesystem::path path =
            CQVBundle::Instance()->GetURLForResource(std::to_string(id) + ".png", "Cursors");
        const QImage expected = QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_ARGB32);
        const QImage shown =
            CQVMouseCursor::Instance().GetCurrent().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        return !expected.isNull() && shown == expected;
    }

    CDDItem* Straight() const { return mElements[0]; }

    CPaletteStandIns mPalettes;
};

TEST_F(CanvasElementPaneTest, AShiftClickAddsAnElementToTheSelectionAndASecondOneTakesItOut)
{
    Clicks(CentreOf(mElements[2]), 1);
    LPane::SetLastPaneClicked(nullptr);
    Clicks(CentreOf(mElements[1]), 1, shiftKey);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, true, true}));
    LPane::SetLastPaneClicked(nullptr);
    Clicks(CentreOf(mElements[2]), 1, shiftKey);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, true, false}));
    LPane::SetLastPaneClicked(nullptr);
    Clicks(CentreOf(mElements[2]), 1);
    EXPECT_EQ(SelectionOf(mElements), (std::vector<bool>{false, false, true}));
}

TEST_F(CanvasElementPaneTest, ATripleClickSelectsTheConnectedRunAndCountsItInTheStatusBar)
{
    CDDItem* next = CDDItem::AddToWorksheet(
        std::make_unique<CDDItem>(nullptr, 200.0, 100.0, ElementBuilders::StraightElement(100.0).get()),
        CDDItem::kKeepOnTop, true, 1);
    next->Deselect(1);
    ASSERT_EQ(JointsOf(next)[0]->GetConnection(), JointsOf(Straight())[1]);
    CServiceRecorder::Instance().Clear();

    Clicks(CentreOf(Straight()), 3);

    EXPECT_EQ(SelectionOf({Straight(), mElements[1], mElements[2], next}),
              (std::vector<bool>{true, false, false, true}));
    std::string expected = CEnglishTexts::Text(300, 28);
    ASSERT_NE(expected.find("%d"), std::string::npos);
    expected.replace(expected.find("%d"), 2, "2");
    ASSERT_FALSE(Statuses().empty());
    EXPECT_EQ(Statuses().back().text, expected);
}

TEST_F(CanvasElementPaneTest, OverAFreeJointTheCanvasShowsTheAppendDirection)
{
    const EventRecord plain{};
    EventRecord shifted{};
    shifted.modifiers = shiftKey;
    // The start joint points at 0 degrees (sector 4), the end at 180 (sector 0); shift shows
    // the other way.
    mCanvas->AdjustMouse(JointPoint(Straight(), 0), plain);

    EXPECT_TRUE(ShowsColorCursor(207));
    mCanvas->AdjustMouse(JointPoint(Straight(), 1), plain);
    EXPECT_TRUE(ShowsColorCursor(205));
    mCanvas->AdjustMouse(JointPoint(Straight(), 1), shifted);
    EXPECT_TRUE(ShowsColorCursor(209));
    mCanvas->AdjustMouse(CentreOf(Straight()), plain);
    EXPECT_EQ(CQVMouseCursor::Instance().GetCurrent().shape(), Qt::ArrowCursor);
    CToolMode::Instance().SetMode(kToolJointSelection);
    mCanvas->AdjustMouse(JointPoint(Straight(), 1), plain);
    EXPECT_TRUE(ShowsColorCursor(213));
}

TEST_F(CanvasElementPaneTest, AJointClickedInJointSelectionGoesToTheSelectorAClickBesideCancels)
{
    CJointSelector::Instance().StartSelection(CJointSelector::kConnectByMoving, nullptr);
    CToolMode::Instance().EnterJointSelectionMode(225);
    ASSERT_TRUE(CQVAppLocker::Instance().IsLocked());

    Clicks(JointPoint(Straight(), 1), 1);
    ASSERT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 1u);
    EXPECT_EQ(CJointSelector::Instance().GetJoint(0), JointsOf(Straight())[1]);

    CToolMode::Instance().EnterJointSelectionMode(-1);
    CServiceRecorder::Instance().Clear();
    Clicks(PortOf(600.0, 450.0), 1);
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
    EXPECT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 0u);
    EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolArrow);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("sound").size(), 1u) << "the cancel's beep";
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
}

TEST_F(CanvasElementPaneTest, AnElementDraggedInTheWindowMovesAsOneUndoableAction)
{
    const auto before = LayoutBytes();
    const SPoint32 grip = CentreOf(mElements[2]);
    CEventScript script;
    script.MouseDown(*mWindow, grip)
        .MouseMove(*mWindow, SPoint32{grip.h + 5, grip.v})
        .MouseMove(*mWindow, SPoint32{grip.h + 60, grip.v + 30})
        .MouseUp(*mWindow, SPoint32{grip.h + 60, grip.v + 30});
    Play(script);

    CPoint moved;
    mElements[2]->GetPosition(moved);
    EXPECT_NEAR(moved.x, 160.0, 1.0);
    EXPECT_NEAR(moved.y, 330.0, 1.0);
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
    EXPECT_EQ(EData.edDragTask, nullptr);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
}
} // namespace
