// A layout handed over by a later start of the program (as the desktop's file manager opens one
// while the program runs) arrives between two events of a gesture that points into the open
// layout: a point or a shape dragged, a polygon drawn click by click, the tape, the hand, joints
// picked for a joint operation. The gesture must end with the old layout: the handed-over file
// opens, nothing of the gesture reaches it (the sanitizers see a use of what went), and a layout
// with changes is asked about first. The hand-over goes through the program's own listener, from
// another thread as a second program sends it.
#include "app/ProgramMenusFixture.h"

#include "support/LayoutBytes.h"
#include "support/TestHome.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "app/CQVSingleInstance.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/CHeadlessContextMenu.h"
#include "platform/framework/IContextMenu.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/services/CServiceRecorder.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/canvas/Tape/CTapeMeasure.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Millimetres inside a track at which its end is clicked: within the pick radius of H0 track.
constexpr double kInside = 6.0;
// Farther in, where a contextual click finds the end as well.
constexpr double kFarInside = 12.0;
// A point of the layout away from its elements, which the window shows as the program opens it.
const CPoint kEmpty(150.0, 225.0, 0.0);

class HandOverDuringGesturesTest : public CProgramMenusFixture
{
protected:
    void SetUp() override
    {
        CProgramMenusFixture::SetUp();
        // One element of each kind (tracks, shapes, a line at 500, 260), and two straights.
        fs::copy_file(TestDataPath("layouts/every_kind_v5.wkst"), mLayout);
        fs::copy_file(TestDataPath("layouts/two_straights_apart_v5.wkst"), mHanded);
        ASSERT_NO_FATAL_FAILURE(StartProgramWith(mLayout));
        ASSERT_TRUE(mListener.Listen([this](const std::vector<fs::path>& files) { mApp->OpenHandedOver(files); }));
        mHandedBytes = LayoutOf(mHanded);
    }

    void TearDown() override
    {
        EventLoop::Get().PlayScript(nullptr);
        CProgramMenusFixture::TearDown();
    }

    // The layout bytes of a file as the program reads it.
    static std::vector<std::uint8_t> LayoutOf(const fs::path& file)
    {
        CWorksheet worksheet;
        EXPECT_EQ(worksheet.Load(file), CWorksheet::ELoadResult::kLoaded);
        return WorksheetLayoutBytes(worksheet);
    }

    static const std::vector<CDDItem*>& Elements() { return OpenWorksheet().GetElements(); }
    static LWindow& Sheet()
    {
        LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static bool IsOpen(const fs::path& file)
    {
        return EData.edWorksheet != nullptr && EData.edWorksheet->GetFSSpec() != nullptr &&
               fs::equivalent(*EData.edWorksheet->GetFSSpec(), file);
    }
    // The first element of the open layout that is one of the kind.
    static CDDItem* FirstOf(bool (*kind)(const CCompositeItemGeometry*))
    {
        for (CDDItem* pane : Elements()) {
            if (kind(pane->GetElement())) {
                return pane;
            }
        }
        ADD_FAILURE() << "the layout holds no such element";
        return nullptr;
    }
    static bool IsStraightOrCurve(const CCompositeItemGeometry* element)
    {
        return UElementInspector::IsTrackElement(element) && !UElementInspector::IsFlexElement(element);
    }
    // The end point of a line, where its handle is.
    static SPoint32 LineEnd(CDDItem& line)
    {
        auto* poly = dynamic_cast<CPolyBIG*>(line.GetElement()->GetBIGAtIndex(0));
        EXPECT_NE(poly, nullptr);
        CPoint position;
        line.GetPosition(position);
        const CPoint& end = poly->GetPoints().back();
        return SheetPoint(position.x + poly->GetItemXOffset() + end.x, position.y + poly->GetItemYOffset() + end.y);
    }
    static SPoint32 Offset(const SPoint32& p, std::int32_t dh, std::int32_t dv) { return SPoint32{p.h + dh, p.v + dv}; }

    // Runs the script's steps on the worksheet window, the hand-over among them.
    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
        StNestedLoop::RunDeferred();
    }

    // A second start of the program hands the layout over, from another thread; this thread runs
    // the event loop until the program has opened it.
    void HandOver(const fs::path& file)
    {
        auto sent = std::async(std::launch::async, [&] { return CQVSingleInstance(mSocket).HandOver({file}); });
        QElapsedTimer timer;
        timer.start();
        while ((sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready || !IsOpen(file)) &&
               timer.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_TRUE(sent.get()) << "the running program took the hand-over";
        ASSERT_TRUE(IsOpen(file)) << "the handed-over layout opened";
        EXPECT_EQ(NewLayout(), mHandedBytes);
    }

    // The new layout as it stands, its selection aside (a click selects; that changes nothing).
    static std::vector<std::uint8_t> NewLayout()
    {
        UElementSelection::UnselectAll(OpenWorksheet().GetElements(), false);
        return WorksheetLayoutBytes(OpenWorksheet());
    }

    // The gesture's first steps, the hand-over while it runs, then its last steps, made once
    // the new layout is open (its points), which the same window now takes. The old layout has
    // changes: it is asked about, and not saved.
    void RunGesture(const std::function<void(CQtEventScript&)>& begin, const std::function<bool()>& runs,
                    const std::function<void(CQtEventScript&)>& end)
    {
        // The worksheet window in front, as the program starts: its click is no activating click.
        Sheet().Select();
        CQtEventScript script;
        CQtEventScript rest;
        begin(script);
        script.Then([&] {
            ASSERT_TRUE(runs()) << "the gesture runs when the layout is handed over";
            EData.edModified = true;
            CServiceRecorder::Instance().Clear();
            // Don't Save.
            CServiceRecorder::Instance().QueueAnswer(false);
            CServiceRecorder::Instance().QueueAnswer(true);
            HandOver(mHanded);
            EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 1u) << "the changes were asked about";
            // No piece chosen in the palette: the arrow's own clicks on the new layout add none.
            EData.edPaletteItem = nullptr;
            end(rest);
            EventLoop::Get().PlayScript(&rest);
        });
        Play(script);

        EXPECT_TRUE(IsOpen(mHanded));
        EXPECT_FALSE(EData.edModified) << "the new layout changed";
        EXPECT_EQ(NewLayout(), mHandedBytes) << "the new layout changed";
        EXPECT_EQ(LayoutOf(mLayout), LayoutOf(mOriginal)) << "the old layout was saved";
        EXPECT_EQ(CDDItem::sActiveItem, nullptr);
        EXPECT_EQ(CDDItem::GetActivePolyPoint(), -1);
        EXPECT_EQ(CJointSelector::Instance().GetMode(), CJointSelector::kNoSelection);
        EXPECT_FALSE(CQVAppLocker::Instance().IsLocked());
        EXPECT_EQ(CTapeMeasure::Instance().GetPane(), nullptr);
        EXPECT_FALSE(CToolMode::Instance().HasSavedMode());
        EXPECT_EQ(Sheet().GetTracker(), nullptr);
        EXPECT_EQ(EData.edDragTask, nullptr);
    }

    // Back to the first layout and the arrow, for the next row.
    void Reopen()
    {
        EData.edModified = false;
        mApp->OpenHandedOver({mLayout});
        ASSERT_TRUE(IsOpen(mLayout));
        dynamic_cast<CBackgroundView&>(*EData.edCanvas).ScrollToCenterOn(CPoint(0.0, 0.0, 0.0));
        CToolMode::Instance().SwitchToMode(kToolArrow, true);
    }

    CTempFolder mFolder;
    const fs::path mLayout = mFolder / "Every kind.wkst";
    const fs::path mHanded = mFolder / "Handed over.wkst";
    const fs::path mOriginal = TestDataPath("layouts/every_kind_v5.wkst");
    const fs::path mSocket = mFolder / "quorvel.socket";
    CQVSingleInstance mListener{mSocket};
    std::vector<std::uint8_t> mHandedBytes;
};

// Gestures the mouse drives from the press to the release: the release, and the moves before
// it, come after the new layout opened.
TEST_F(HandOverDuringGesturesTest, ADraggedGestureEndsWithItsLayout)
{
    struct SRow
    {
        const char* name;
        tToolMode tool;
        std::function<SPoint32()> press;
    };
    const std::vector<SRow> rows = {
        {"a line's end point dragged", kToolArrow, [] { return LineEnd(*FirstOf(UElementInspector::IsLineElement)); }},
        {"a rectangle sized", kToolRectangle, [] { return SheetPoint(kEmpty); }},
        {"a circle sized", kToolCircle, [] { return SheetPoint(kEmpty); }},
        {"the tape from a joint", kToolTapeMeasure,
         [] { return SheetPoint(JointOf(FirstOf(IsStraightOrCurve), 0)->GetAbsolutePos()); }},
        {"the hand", kToolHand, [] { return SheetPoint(kEmpty); }},
        {"the hand of a command-drag", kToolArrow, [] { return SheetPoint(kEmpty); }},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CToolMode::Instance().SwitchToMode(row.tool, true);
        const bool commandDrag = std::string(row.name) == "the hand of a command-drag";
        if (row.tool == kToolArrow && !commandDrag) {
            // The line selected: its handles take the press.
            CDDItem* line = FirstOf(UElementInspector::IsLineElement);
            ASSERT_NE(line, nullptr);
            line->Select(1);
            // It lies beyond the window as the layout opens.
            CPoint position;
            line->GetPosition(position);
            dynamic_cast<CBackgroundView&>(*EData.edCanvas).ScrollToCenterOn(position);
        }
        const SPoint32 at = row.press();
        RunGesture(
            [&](CQtEventScript& script) {
                script.QtMousePress(Sheet(), at, commandDrag ? Qt::ControlModifier : Qt::NoModifier);
                script.QtMouseMove(Sheet(), Offset(at, 10, 6));
                script.QtMouseMove(Sheet(), Offset(at, 40, 30));
            },
            [] { return Sheet().GetTracker() != nullptr; },
            [&](CQtEventScript& script) {
                // On over the new layout, then let go there.
                script.QtMouseMove(Sheet(), Offset(at, 60, 40));
                script.QtMouseRelease(Sheet(), Offset(at, 60, 40));
            });
        Reopen();
    }
}

// Gestures that live across clicks: the shape drawn so far, the tape shown after its release.
TEST_F(HandOverDuringGesturesTest, AGestureAcrossClicksEndsWithItsLayout)
{
    // A flex track offered for placing (Elements menu) waits for the click that places it.
    for (const tToolMode tool : {kToolPolygon, kToolLine, kToolTapeMeasure, kToolPlaceHeldElement}) {
        SCOPED_TRACE(tool);
        if (tool != kToolPlaceHeldElement) {
            CToolMode::Instance().SwitchToMode(tool, true);
        }
        const SPoint32 at = SheetPoint(kEmpty);
        RunGesture(
            [&](CQtEventScript& script) {
                if (tool == kToolPlaceHeldElement) {
                    script.Then([this] { EXPECT_TRUE(Choose(cmd_InsertFlexTrack)); });
                } else if (tool == kToolTapeMeasure) {
                    const SPoint32 joint = SheetPoint(JointOf(FirstOf(IsStraightOrCurve), 0)->GetAbsolutePos());
                    script.QtMousePress(Sheet(), joint);
                    script.QtMouseMove(Sheet(), Offset(joint, 30, 30));
                    script.QtMouseRelease(Sheet(), Offset(joint, 30, 30));
                } else {
                    script.QtClick(Sheet(), at);
                    script.QtClick(Sheet(), Offset(at, 40, 0));
                }
            },
            [tool] {
                switch (tool) {
                case kToolTapeMeasure:
                    return CTapeMeasure::Instance().GetPane() != nullptr;
                case kToolPlaceHeldElement:
                    return CToolMode::Instance().GetMode() == kToolPlaceHeldElement;
                default:
                    return CDDItem::sActiveItem != nullptr;
                }
            },
            [&](CQtEventScript& script) {
                // The mouse over the new layout: the tape shown would follow it, a shape being
                // drawn would take its next point, the flex track would be placed at the click.
                script.QtMouseMove(Sheet(), Offset(at, 20, 20));
                if (tool == kToolPlaceHeldElement) {
                    script.QtClick(Sheet(), Offset(at, 40, 40));
                } else {
                    script.QtMouseMove(Sheet(), Offset(at, 40, 40));
                }
            });
        Reopen();
    }
}

// The joints of a joint operation are picked one click at a time, from the Elements menu or a
// joint's contextual menu: the first in the old layout, the second in the one handed over.
TEST_F(HandOverDuringGesturesTest, AJointPickEndsWithItsLayout)
{
    struct SRow
    {
        const char* name;
        CommandT command;
        // The first joint is picked by a click (from the menu bar), or comes with the contextual menu.
        bool contextual;
    };
    const std::vector<SRow> rows = {
        {"Join with Flex Track", AppQuorvel::cmd_JoinWithFlexTrack, false},
        {"Join with Tracks", AppQuorvel::cmd_JoinWithTracks, false},
        {"Connect by Moving", AppQuorvel::cmd_ConnectByMoving, false},
        {"Build Helix", AppQuorvel::cmd_BuildHelix, false},
        {"Join with Flex Track from the joint's menu", cmd_CMJoinWithFlexTrack, true},
        {"Join with Tracks from the joint's menu", cmd_CMJoinWithTracks, true},
        {"Connect by Moving from the joint's menu", cmd_CMConnectByMoving, true},
    };
    IContextMenu* qtMenu = &ContextMenu::Get();
    CHeadlessContextMenu& menu = ContextMenu::DefaultInstance();
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.name);
        CDDItem* track = FirstOf(IsStraightOrCurve);
        ASSERT_NE(track, nullptr);
        // Build Helix begins with the dialog at the first joint: only the command comes first.
        const bool firstJoint = row.command != AppQuorvel::cmd_BuildHelix;
        const SPoint32 joint = SheetPoint(InsideJoint(track, 0, row.contextual ? kFarInside : kInside));
        menu.Reset();
        ContextMenu::Install(&menu);
        RunGesture(
            [&](CQtEventScript& script) {
                if (row.contextual) {
                    const CommandT command = row.command;
                    // The press opens the menu, whose loop plays the choice.
                    script.QtMousePress(Sheet(), joint, Qt::MetaModifier);
                    script.Then([&menu, command] { EXPECT_TRUE(menu.ChooseCommand(command)); });
                } else {
                    script.Then([this, &row] { EXPECT_TRUE(Choose(row.command)); });
                    if (firstJoint) {
                        script.QtClick(Sheet(), joint);
                    }
                }
            },
            [firstJoint] {
                return CJointSelector::Instance().GetNumberOfJoints() == (firstJoint ? 1u : 0u) &&
                       CQVAppLocker::Instance().IsLocked();
            },
            [&](CQtEventScript& script) {
                // Joints of the new layout: the operation would join or move them.
                script.QtClick(Sheet(), SheetPoint(InsideJoint(Elements()[0], 1, kInside)));
                script.QtClick(Sheet(), SheetPoint(InsideJoint(Elements()[1], 0, kInside)));
            });
        ContextMenu::Install(qtMenu);
        Reopen();
    }
}
// Keys pressed while the mouse drags the tape from a joint: the selected track deleted, then
// everything, which would free the track the tape points into. The keys are refused while the
// gesture runs, and the tape ends with the release.
TEST_F(HandOverDuringGesturesTest, KeysWhileTheMouseDragsTakeNothingAwayFromTheGesture)
{
    CToolMode::Instance().SwitchToMode(kToolTapeMeasure, true);
    CDDItem* track = FirstOf(IsStraightOrCurve);
    ASSERT_NE(track, nullptr);
    track->Select(1);
    const std::size_t elements = Elements().size();
    const SPoint32 joint = SheetPoint(JointOf(track, 0)->GetAbsolutePos());
    Sheet().Select();
    CQtEventScript script;
    script.QtMousePress(Sheet(), joint);
    script.QtMouseMove(Sheet(), Offset(joint, 30, 30));
    script.QtKey(Sheet(), Qt::Key_Backspace);
    script.QtKey(Sheet(), Qt::Key_A, Qt::ControlModifier);
    script.QtKey(Sheet(), Qt::Key_Backspace);
    script.QtMouseMove(Sheet(), Offset(joint, 50, 30));
    script.QtMouseRelease(Sheet(), Offset(joint, 50, 30));
    Play(script);
    EXPECT_EQ(Elements().size(), elements);
    EXPECT_EQ(Sheet().GetTracker(), nullptr);
    // Once the mouse is up, the keys work again.
    CQtEventScript after;
    after.QtKey(Sheet(), Qt::Key_Backspace);
    Play(after);
    EXPECT_EQ(Elements().size(), elements - 1);
}
} // namespace
