// The joint and grade commands of the Elements menu in the program as main starts it: the
// command chosen in the menu bar, the joints and tracks clicked on the canvas through the
// window's own mouse events, the dialog answered through its widgets; the layout must then
// hold the new or changed tracks.
#include "app/ProgramMenusFixture.h"

#include "support/DialogScripting.h"
#include "support/TestHome.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksController.h"
#include "app/Palette/CRSPalette.h"
#include "app/Palette/CRSPaletteControl.h"
#include "app/QuorvelCommands.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/IContextMenu.h"
#include "platform/framework/LView.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/canvas/TrackDialogs/CConnectWithTracksDialog.h"
#include "ui/canvas/TrackDialogs/CCreateHelixDialog.h"
#include "ui/canvas/TrackDialogs/CFlexTrackChooserDialog.h"
#include "ui/canvas/TrackDialogs/CGradeHeightDialog.h"
#include "ui/canvas/TrackDialogs/CGradeSectionDialog.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace fs = std::filesystem;

namespace
{
constexpr double kTolerance = 1e-6;
// How far inside its track a joint is clicked, in millimetres: within the pick radius.
constexpr double kInside = 6.0;
// Farther in, yet within the pick radius of H0 track (16 mm).
constexpr double kFarInside = 12.0;

class JointCommandsProgramTest : public TDialogScripting<CProgramMenusFixture>
{
protected:
    void SetUp() override
    {
        TDialogScripting<CProgramMenusFixture>::SetUp();
        CCreateHelixDialog::Instance().ResetForTesting();
        CGradeHeightDialog::Instance().ResetForTesting();
        // Two straights S230 of the sample H0 library in one line, their facing ends 300 mm
        // apart, as the program saved them.
        fs::copy_file(TestDataPath("layouts/two_straights_apart_v5.wkst"), mLayout);
        ASSERT_NO_FATAL_FAILURE(StartProgramWith(mLayout));
        ASSERT_EQ(Elements().size(), 2u);
        mLeft = Elements()[0];
        mRight = Elements()[1];
        StartScript();
    }

    void TearDown() override
    {
        EndScript();
        TDialogScripting<CProgramMenusFixture>::TearDown();
    }

    static const std::vector<CDDItem*>& Elements() { return OpenWorksheet().GetElements(); }

    static double Z(const CDDItem* pane) { return pane->GetElement()->GetPosition().z; }

    // A click at the worksheet's point (mm), through the worksheet window. A contextual click
    // (Control, as the secondary button gives it) is its press alone: the menu the press
    // opens takes the release.
    static void ClickAt(const CPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
        ASSERT_NE(window, nullptr);
        const SPoint32 point = SheetPoint(at);
        CQtEventScript click;
        if ((modifiers & Qt::MetaModifier) != 0) {
            click.QtMousePress(*window, point, modifiers);
        } else {
            click.QtClick(*window, point, modifiers);
        }
        while (click.PlayNext()) {
        }
    }

    // A click on the end of the track, a little inside it.
    static void ClickJoint(CDDItem* pane, std::size_t index, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                           double inside = kInside)
    {
        ClickAt(InsideJoint(pane, index, inside), modifiers);
    }

    static void ClickTrack(CDDItem* pane) { ClickAt(Centre(pane)); }

    // The value in the field as the user types it: in the length unit the program shows.
    static double Millimetres(double shown) { return UUnits::Unit2MM(UUnits::GetPreferredUnit(), shown); }

    CTempFolder mFolder;
    const fs::path mLayout = mFolder / "two straights.wkst";
    CDDItem* mLeft = nullptr;
    CDDItem* mRight = nullptr;
};

TEST_F(JointCommandsProgramTest, JoinWithFlexTrackAddsThePieceChosenBetweenTheTwoEnds)
{
    ASSERT_TRUE(Choose(AppQuorvel::cmd_JoinWithFlexTrack));
    ClickJoint(mLeft, 1);
    Script([] { return CFlexTrackChooserDialog::Instance().GetDialog(); });
    ClickOn(900);
    ClickJoint(mRight, 0);
    ASSERT_EQ(Elements().size(), 3u);
    CDDItem* flex = Elements()[2];
    EXPECT_TRUE(UElementInspector::HasFlexComponent(flex->GetElement()));
    EXPECT_EQ(JointOf(mLeft, 1)->GetConnection(), JointOf(flex, 0));
    EXPECT_EQ(JointOf(mRight, 0)->GetConnection(), JointOf(flex, 1));
    EXPECT_TRUE(Choose(cmd_Undo));
    EXPECT_EQ(Elements().size(), 2u);
}

// Escape in the chooser joins nothing, and the status says what happened, not that there was
// nothing to join.
TEST_F(JointCommandsProgramTest, EscapeInTheFlexTrackChooserJoinsNothingAndSaysSo)
{
    ASSERT_TRUE(Choose(AppQuorvel::cmd_JoinWithFlexTrack));
    ClickJoint(mLeft, 1);
    Script([] { return CFlexTrackChooserDialog::Instance().GetDialog(); });
    Do([this](LWindow& dialog) { mScript.QtKey(dialog, Qt::Key_Escape); });
    ClickJoint(mRight, 0);
    EXPECT_EQ(CFlexTrackChooserDialog::Instance().GetDialog(), nullptr);
    EXPECT_EQ(Elements().size(), 2u);
    EXPECT_EQ(JointOf(mLeft, 1)->GetConnection(), nullptr);
    EXPECT_EQ(CStatusBar::Instance().GetText(), "Nothing was connected");
}

// A Control-click (as the secondary button gives it) on the end of a track, within the reach
// of a click that picks the end, opens the worksheet's contextual menu with the joint entries;
// the flex-track entry starts the join from that end.
TEST_F(JointCommandsProgramTest, TheContextMenuOfAFreeEndStartsAJoinFromIt)
{
    IContextMenu* qtMenu = &ContextMenu::Get();
    CHeadlessContextMenu& menu = ContextMenu::DefaultInstance();
    menu.Reset();
    ContextMenu::Install(&menu);
    // The worksheet window in front, as the program starts: its click is no activating click.
    CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow)->Select();
    mScript.Then([&menu] { EXPECT_TRUE(menu.ChooseCommand(cmd_CMJoinWithFlexTrack)); });
    ClickJoint(mLeft, 1, Qt::MetaModifier, kFarInside);
    EXPECT_EQ(menu.GetPopUpCount(), 1);
    EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kJoinWithFlexTrack);
    EXPECT_EQ(CJointSelector::Instance().GetJoint(0), JointOf(mLeft, 1));
    Script([] { return CFlexTrackChooserDialog::Instance().GetDialog(); });
    ClickOn(900);
    ClickJoint(mRight, 0);
    ContextMenu::Install(qtMenu);
    ASSERT_EQ(Elements().size(), 3u);
    EXPECT_EQ(JointOf(mLeft, 1)->GetConnection(), JointOf(Elements()[2], 0));
}

TEST_F(JointCommandsProgramTest, JoinWithTracksAddsTheChainAccepted)
{
    // 303 mm: one S188 and one S115 of the library fill the gap.
    CPoint at;
    mRight->GetPosition(at);
    mRight->MoveTo(at.x + 3.0, at.y, true, 1);
    Script([] { return CConnectWithTracksDialog::Instance().GetDialog(); });
    // The search runs on: the first solution is accepted once it shows.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::function<void(LWindow&)> acceptFirst = [&](LWindow& dialog) {
        const CConnectWithTracksController* search = CConnectWithTracksDialog::Instance().GetController();
        if (search != nullptr && search->GetShownNumber() >= 1) {
            mScript.QtClickPane(dialog, CConnectWithTracksDialog::kAccept);
        } else if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "no solution came";
            mScript.QtClickPane(dialog, 901);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Do(acceptFirst);
        }
    };
    ASSERT_TRUE(Choose(AppQuorvel::cmd_JoinWithTracks));
    ClickJoint(mLeft, 1);
    Do(acceptFirst);
    ClickJoint(mRight, 0);
    ASSERT_EQ(Elements().size(), 4u);
    std::vector<std::string> names;
    for (std::size_t i = 2; i < Elements().size(); ++i) {
        names.push_back(Elements()[i]->GetElement()->GetName());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"S115", "S188"}));
    EXPECT_NE(JointOf(mLeft, 1)->GetConnection(), nullptr);
    EXPECT_NE(JointOf(mRight, 0)->GetConnection(), nullptr);
}

TEST_F(JointCommandsProgramTest, BuildHelixAddsTheHelixAtTheEndClicked)
{
    ASSERT_TRUE(Choose(AppQuorvel::cmd_BuildHelix));
    Script([] { return CCreateHelixDialog::Instance().GetDialog(); });
    ClickOn(900);
    ClickJoint(mRight, 1);
    ASSERT_GT(Elements().size(), 2u);
    EXPECT_NE(JointOf(mRight, 1)->GetConnection(), nullptr);
    // The helix climbs from the end to the height of the dialog.
    double top = 0.0;
    for (CDDItem* pane : Elements()) {
        top = std::max(top, Z(pane));
    }
    EXPECT_GT(top, 0.0);
}

TEST_F(JointCommandsProgramTest, TheHeightCommandsSetTheHeightOfTheTrackSelected)
{
    for (const CommandT command : {AppQuorvel::cmd_GradeHeight1, AppQuorvel::cmd_GradeHeight2}) {
        // A click on the track selects it; the dialog's script starts after it, as a click
        // waits for a drag meanwhile.
        ClickTrack(mLeft);
        Script([] { return CGradeHeightDialog::Instance().GetDialog(); });
        TypeInto(CGradeHeightDialog::kGHFinalHeight, command == AppQuorvel::cmd_GradeHeight1 ? "3" : "5");
        ClickOn(900);
        ASSERT_TRUE(Choose(command)) << command;
        EXPECT_NEAR(Z(Elements()[0]), Millimetres(command == AppQuorvel::cmd_GradeHeight1 ? 3.0 : 5.0), kTolerance)
            << command;
        EXPECT_TRUE(mDialogScript.Done()) << command;
        mLeft = Elements()[0];
    }
    EXPECT_NEAR(Z(mRight), 0.0, kTolerance);
}

TEST_F(JointCommandsProgramTest, GradedSectionRaisesTheFarEndOfTwoConnectedTracks)
{
    ASSERT_TRUE(Choose(AppQuorvel::cmd_ConnectByMoving));
    ClickJoint(mRight, 0);
    ClickJoint(mLeft, 1);
    ASSERT_NE(JointOf(Elements()[0], 1)->GetConnection(), nullptr);
    Script([] { return CGradeSectionDialog::Instance().GetDialog(); });
    TypeInto(CGradeSectionDialog::kGSTrackBHeight, "2");
    ClickOn(900);
    ASSERT_TRUE(Choose(cmd_SelectAll));
    ASSERT_TRUE(Choose(AppQuorvel::cmd_GradedSection));
    std::vector<double> ends;
    for (CDDItem* pane : Elements()) {
        for (std::size_t i = 0; i < 2; ++i) {
            const CJoint* joint = JointOf(pane, i);
            if (joint->GetConnection() == nullptr) {
                ends.push_back(joint->GetAbsolutePos().z);
            }
        }
    }
    std::sort(ends.begin(), ends.end());
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], 0.0, kTolerance);
    EXPECT_NEAR(ends[1], Millimetres(2.0), kTolerance);
}

// The piece first in the railset palette (S230) dragged by its button to the free end of the
// right straight: on the way in it crosses the strip along the canvas's lower edge, the
// drop puts its left end a pixel beside that end, and it lands joined to it.
TEST_F(JointCommandsProgramTest, APieceDraggedFromThePaletteOntoAFreeEndJoinsIt)
{
    LWindow* palette = CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette);
    LWindow* sheet = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(sheet, nullptr);
    const auto* button = dynamic_cast<const CRSPaletteControl*>(palette->FindPaneByID(CRSPalette::kFirstControl));
    ASSERT_NE(button, nullptr);
    CCompositeItemGeometry* piece = button->GetItem()->GetElement();
    ASSERT_EQ(piece->GetName(), "S230");
    // The button holds the piece at the middle of its box; its end joint lies at the box's
    // left edge, half its height down.
    const double zoom = OpenWorksheet().GetZoomFactor();
    DRect box;
    piece->CalcBoundingBox(box, zoom);
    const SPoint32 held{std::int32_t(box.right - box.left) / 2, std::int32_t(box.bottom - box.top) / 2};
    const CPoint& end = JointOf(mRight, 1)->GetAbsolutePos();
    const auto paletteGlobal = palette->GetGlobalBounds();
    const auto sheetGlobal = sheet->GetGlobalBounds();
    // A canvas image point as a point of the palette's port, where the drag began.
    const auto fromImage = [&](SPoint32 image) {
        EData.edCanvas->ImageToLocalPoint(image, image);
        EData.edCanvas->LocalToPortPoint(image);
        return SPoint32{image.h + sheetGlobal.left - paletteGlobal.left, image.v + sheetGlobal.top - paletteGlobal.top};
    };
    const SPoint32 drop = fromImage(
        SPoint32{std::int32_t(std::lround(end.x * zoom)) + held.h + 1, std::int32_t(std::lround(end.y * zoom))});
    const SRect32 canvasFrame = EData.edCanvas->CalcPortFrameRect();
    const SPoint32 lowerStrip{drop.h, canvasFrame.bottom - 5 + sheetGlobal.top - paletteGlobal.top};
    const SPoint32 start = CEventScript::PanePoint(*palette, CRSPalette::kFirstControl);

    CQtEventScript drag;
    drag.QtMousePress(*palette, start);
    drag.QtMouseMove(*palette, SPoint32{start.h + 5, start.v - 5});
    drag.QtMouseMove(*palette, lowerStrip);
    drag.QtMouseMove(*palette, drop);
    drag.QtMouseRelease(*palette, drop);
    EventLoop::Get().PlayScript(&drag);
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    StartScript();

    ASSERT_EQ(Elements().size(), 3u);
    CDDItem* added = Elements()[2];
    EXPECT_EQ(added->GetElement()->GetName(), "S230");
    EXPECT_EQ(JointOf(mRight, 1)->GetConnection(), JointOf(added, 0));
}

// Escape breaks off each joint operation as a click beside the joints does: before any end is
// picked, and in Join with Tracks after the first; the program is usable again.
TEST_F(JointCommandsProgramTest, EscapeBreaksOffEveryJointOperation)
{
    const struct
    {
        CommandT command;
        bool firstEndPicked;
    } operations[] = {{AppQuorvel::cmd_JoinWithTracks, false},
                      {AppQuorvel::cmd_JoinWithTracks, true},
                      {AppQuorvel::cmd_JoinWithFlexTrack, false},
                      {AppQuorvel::cmd_ConnectByMoving, false},
                      {AppQuorvel::cmd_BuildHelix, false}};
    LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    ASSERT_NE(window, nullptr);
    for (const auto& operation : operations) {
        SCOPED_TRACE(testing::Message() << operation.command << (operation.firstEndPicked ? " after an end" : ""));
        ASSERT_TRUE(Choose(operation.command));
        if (operation.firstEndPicked) {
            ClickJoint(mLeft, 1);
            ASSERT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 1u);
        }
        ASSERT_TRUE(CQVAppLocker::Instance().IsLocked());
        CQtEventScript escape;
        escape.QtKey(*window, Qt::Key_Escape);
        while (escape.PlayNext()) {
        }
        EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
        EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
        EXPECT_NE(CToolMode::Instance().GetMode(), kToolJointSelection);
        EXPECT_EQ(CJointSelector::Instance().GetNumberOfJoints(), 0u);
        EXPECT_EQ(Elements().size(), 2u);
    }
}
} // namespace
