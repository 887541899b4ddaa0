/*
 * Plays drags and drops on a worksheet canvas and checks the layout, the joint connections, the
 * sounds and status texts, and what undo brings back. Most tests place straights, press at a
 * pane's centre, make a small step that starts the drag and let go at the last point of the path;
 * a callback can look at the running drag between moves. Others build a drag task themselves and
 * steer it with TrackTo and DropAt. The worksheet, the current drag task and the service recorder
 * are shared state, so a test clears the recorder before a gesture whose sounds it counts, and
 * takes the layout's bytes before one it wants to undo.
 */
#include "DragCanvasFixture.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIA_MoveItem.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LListener.h"
#include "support/ScopedEnv.h"
#include "ui/canvas/Drag/CQVDragTask.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
using DragDropTest = DragCanvasFixture;

// Presses the default button of the alert on screen.
void DismissAlert()
{
    // With no modal window up, or one without that button, nothing happens, so the call may stand
    // in a script at a point where no alert appeared.
    if (QWidget* box = QApplication::activeModalWidget()) {
        if (auto* ok = box->findChild<QPushButton*>(QStringLiteral("alertButton1"))) {
            ok->click();
        }
    }
}

TEST_F(DragDropTest, AMoveInsideTheWindowMovesTheSamePaneAsOneActionAndUndoRestoresTheLayout)
{
    // The straight is added unselected, so its selection at the end comes from the drag.
    CDDItem* pane = AddStraight(500.0, 500.0);
    const auto before = Bytes();
    const CPoint start = PositionOf(pane);
    const SPoint32 grip = CentreOf(pane);

    // Both offsets count from the grip: the first step of 5 starts the drag, and the last point
    // alone sets the result, 60 and 30, not 65.
    Drag(grip, {Offset(grip, 5, 0), Offset(grip, 60, 30)});

    // Compares pointers: the pane must be the same object, not a copy at the new place.
    ASSERT_EQ(Elements(), (std::vector<CDDItem*>{pane}));
    EXPECT_NEAR(PositionOf(pane).x, start.x + 60.0, 1.0);
    EXPECT_NEAR(PositionOf(pane).y, start.y + 30.0, 1.0);
    EXPECT_TRUE(pane->IsSelected());
    // No pane may be left waiting outside the worksheet, and the running drag must have been given
    // up.
    EXPECT_EQ(CDDItem::CountDetachedItems(), 0u);
    EXPECT_EQ(EData.edDragTask, nullptr);
    Undo();
    EXPECT_EQ(Bytes(), before);
}

TEST_F(DragDropTest, AMoveOutOfTheWorksheetIsRefusedAndPutsTheSamePanesBackWithUndoStillValid)
{
    CDDItem* left = AddStraight(500.0, 500.0);
    CDDItem* right = AddStraight(800.0, 700.0);
    // An action on the pane held for undo before the refused drop.
    Drag(CentreOf(left), {Offset(CentreOf(left), 5, 0), Offset(CentreOf(left), 40, 0)});
    // Taken after the first move, since the refused drop has to leave that move in place.
    const auto moved = Bytes();
    // Drops the records of the first move, so the one status and the one beep below belong to the
    // refusal.
    CServiceRecorder::Instance().Clear();

    // The worksheet is 3000 mm wide; the canvas reaches beyond it.
    Drag(CentreOf(left), {Offset(CentreOf(left), 5, 0), SPoint32{3100, 600}});

    // The order counts as well: the left pane has to return to its old index, ahead of the right
    // one.
    EXPECT_EQ(Elements(), (std::vector<CDDItem*>{left, right}));
    EXPECT_EQ(Bytes(), moved);
    EXPECT_EQ(Recorded("status"), (std::vector<std::string>{"print " + CEnglishTexts::Text(300, 25)}));
    EXPECT_EQ(Recorded("sound"), (std::vector<std::string>{"beep 50"}));
    EXPECT_TRUE(left->IsSelected());
    EXPECT_EQ(CDDItem::CountDetachedItems(), 0u);
    // The held move still edits the pane in the worksheet.
    Undo();
    // The first drag took the pane from 500 to 540. Back at 500 means that this move was the
    // action held, and that it still points at a living pane.
    EXPECT_NEAR(PositionOf(left).x, 500.0, 1e-9);
}

TEST_F(DragDropTest, AStraightNearAFreeJointSnapsPullsAwayAndDropsConnectedAsOneAction)
{
    CDDItem* fixed = AddStraight(500.0, 500.0);
    CDDItem* moving = AddStraight(800.0, 500.0);
    const auto before = Bytes();
    const SPoint32 grip = CentreOf(moving);
    // The moving straight's start lies 200 px right of the fixed one's end.
    const SPoint32 near = Offset(grip, -197, 2);
    // The near point leaves the joints 3 pixels across and 2 down from each other, close enough to
    // snap; this one leaves them 40 apart, which lets go.
    const SPoint32 away = Offset(grip, -160, 2);
    std::vector<SPoint32> images;
    std::vector<bool> snapped;
    // The callback runs after each move, while the drag task still exists; after the drop there is
    // none to ask.
    Drag(grip, {Offset(grip, -5, 0), near, away, near}, 0, [&](std::size_t) {
        images.push_back(EData.edDragTask->GetImageTopLeft());
        snapped.push_back(mCanvas->IsSnapped());
    });

    EXPECT_EQ(snapped, (std::vector<bool>{false, true, false, true}));
    // Pinned: the image sits exactly 200 px left of where the drag began (the first move
    // only started it), whatever the few pixels of the mouse.
    EXPECT_EQ(images[1].h - images[0].h, -200);
    // The mouse was 2 pixels lower than at the start, so an unchanged height shows that the image
    // follows the joint and not the mouse.
    EXPECT_EQ(images[1].v, images[0].v);
    const auto sounds = Recorded("sound");
    // At least three, because the slice below needs them. More may follow, as the drop can add a
    // sound of its own.
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 3),
              (std::vector<std::string>{"play 0", "play 1", "play 0"}));
    ASSERT_EQ(Elements(), (std::vector<CDDItem*>{fixed, moving}));
    // The joint at index 0 is a straight's start and index 1 its end, so start meets end here.
    EXPECT_EQ(JointOf(moving, 0)->GetConnection(), JointOf(fixed, 1));
    EXPECT_NEAR(JointOf(moving, 0)->GetAbsolutePos().x, JointOf(fixed, 1)->GetAbsolutePos().x, 1e-6);
    EXPECT_NEAR(JointOf(moving, 0)->GetAbsolutePos().y, JointOf(fixed, 1)->GetAbsolutePos().y, 1e-6);
    Undo();
    // One undo has to bring back both the place and the open joints.
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(JointOf(fixed, 1)->GetConnection(), nullptr);
}

TEST_F(DragDropTest, ConnectingByMovingATrackOffItsNeighbourSoundsTheSnapAndTheConnectionOnce)
{
    CDDItem* fixed = AddStraight(500.0, 500.0);
    CDDItem* moving = AddStraight(800.0, 500.0);
    CDDItem* neighbour = AddStraight(900.0, 500.0);
    // The moving straight runs from 800 to 900, where the neighbour begins, so adding the
    // neighbour has already joined them. Without that the drag would have nothing to tear off.
    ASSERT_EQ(JointOf(moving, 1)->GetConnection(), JointOf(neighbour, 0));
    const auto before = Bytes();
    // Drops whatever was recorded while the two were being joined.
    CServiceRecorder::Instance().Clear();
    const SPoint32 grip = CentreOf(moving);
    Drag(grip, {Offset(grip, -5, 0), Offset(grip, -197, 2)});

    // Torn from the neighbour, snapped while dragging, connected on the drop; putting the
    // dragged track back before the move connects nothing anew.
    EXPECT_EQ(Recorded("sound"), (std::vector<std::string>{"play 1", "play 0", "play 0"}));
    EXPECT_EQ(JointOf(moving, 0)->GetConnection(), JointOf(fixed, 1));
    // Both sides of the old connection are checked, since each joint holds its own pointer to the
    // other.
    EXPECT_EQ(JointOf(moving, 1)->GetConnection(), nullptr);
    EXPECT_EQ(JointOf(neighbour, 0)->GetConnection(), nullptr);
    Undo();
    EXPECT_EQ(Bytes(), before);
    // Undo must restore the old connection as well as the old place.
    EXPECT_EQ(JointOf(moving, 1)->GetConnection(), JointOf(neighbour, 0));
}

// A big layout registers more joints than 16 bits can count: a target registered beyond
// them still snaps, and to the right joint.
TEST_F(DragDropTest, AJointRegisteredPast32767StillSnaps)
{
    // Owns the joints that the manager is handed as plain pointers, so they have to live until the
    // manager is reset at the end.
    std::vector<std::unique_ptr<CJoint>> others;
    for (int i = 0; i < 40000; ++i) {
        others.push_back(std::make_unique<CJoint>());
        // All of them lie at x 5 to 104 and y 5, far from the snap at (600, 500), so none can be
        // taken as the target by its place.
        others.back()->SetAbsolutePos(CPoint(5.0 + i % 100, 5.0, 0.0));
        CWSJointsManager::Instance()->InsertJoint(others.back().get());
    }
    // Added after the 40000 others, so the joints of both straights are registered beyond what a
    // signed 16-bit count can hold.
    CDDItem* fixed = AddStraight(500.0, 500.0);
    CDDItem* moving = AddStraight(800.0, 500.0);
    const SPoint32 grip = CentreOf(moving);
    std::vector<bool> snapped;
    Drag(grip, {Offset(grip, -5, 0), Offset(grip, -197, 2)}, 0,
         [&](std::size_t) { snapped.push_back(mCanvas->IsSnapped()); });

    EXPECT_EQ(snapped, (std::vector<bool>{false, true}));
    EXPECT_EQ(JointOf(moving, 0)->GetConnection(), JointOf(fixed, 1));
    // Makes the manager forget the joints before the vector destroys them.
    CWSJointsManager::ResetForTesting();
}

TEST_F(DragDropTest, TwoElementsNeverSnap)
{
    CDDItem* fixed = AddStraight(500.0, 500.0);
    CDDItem* a = AddStraight(800.0, 500.0);
    CDDItem* b = AddStraight(800.0, 700.0);
    // With both selected, the drag that starts on the first takes the second along.
    a->Select(1);
    b->Select(1);
    const SPoint32 grip = CentreOf(a);
    // The start would lie 2 pixels across and 1 down from the fixed end, near enough for a single
    // straight to snap.
    Drag(grip, {Offset(grip, -5, 0), Offset(grip, -198, 1)}, 0);

    EXPECT_TRUE(Recorded("sound").empty());
    EXPECT_EQ(JointOf(fixed, 1)->GetConnection(), nullptr);
    // 800 less 198 is 602. A snap would have given 600, which the tolerance of 1 rules out.
    EXPECT_NEAR(PositionOf(a).x, 602.0, 1.0);
    EXPECT_NEAR(PositionOf(b).x, 602.0, 1.0);
}

TEST_F(DragDropTest, ShiftLocksTheAxisTheMouseMovedFurtherAlong)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    const CPoint start = PositionOf(pane);
    const SPoint32 grip = CentreOf(pane);
    // 80 across is more than 20 down, so the height is held and must stay exact, while the free
    // axis may be a pixel off.
    Drag(grip, {Offset(grip, 5, 0), Offset(grip, 80, 20)}, shiftKey);
    EXPECT_NEAR(PositionOf(pane).x, start.x + 80.0, 1.0);
    EXPECT_NEAR(PositionOf(pane).y, start.y, 1e-9);

    const CPoint second = PositionOf(pane);
    const SPoint32 again = CentreOf(pane);
    // The other way round: 70 down beats 15 across, so x is held. The points are measured from the
    // new centre, as the pane has moved.
    Drag(again, {Offset(again, 0, 5), Offset(again, 15, 70)}, shiftKey);
    EXPECT_NEAR(PositionOf(pane).x, second.x, 1e-9);
    EXPECT_NEAR(PositionOf(pane).y, second.y + 70.0, 1.0);
}

TEST_F(DragDropTest, OptionCopiesLeavingTheDraggedElementInPlaceAndUndoRemovesTheCopy)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    const auto before = Bytes();
    const SPoint32 grip = CentreOf(pane);
    // The first step goes sideways to start the drag, but the drop lies straight below the grip,
    // so the copy lands 100 lower at the same x.
    Drag(grip, {Offset(grip, 5, 0), Offset(grip, 0, 100)}, optionKey);

    ASSERT_EQ(Elements().size(), 2u);
    // The original keeps its index and its place; the copy is appended after it.
    EXPECT_EQ(Elements()[0], pane);
    EXPECT_NEAR(PositionOf(pane).y, 500.0, 1e-9);
    EXPECT_NEAR(PositionOf(Elements()[1]).y, 600.0, 1.0);
    EXPECT_FALSE(pane->IsSelected());
    Undo();
    EXPECT_EQ(Elements(), (std::vector<CDDItem*>{pane}));
    EXPECT_EQ(Bytes(), before);
}

TEST_F(DragDropTest, OptionCopyingAConnectedTrackPutsItBackConnectedWithoutAConnectionSound)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    // The first straight ends at 600, where this one begins, so the two are connected before the
    // drag.
    CDDItem* neighbour = AddStraight(600.0, 500.0);
    CServiceRecorder::Instance().Clear();
    const SPoint32 grip = CentreOf(pane);
    Drag(grip, {Offset(grip, 5, 0), Offset(grip, 0, 100)}, optionKey);

    ASSERT_EQ(Elements().size(), 3u);
    EXPECT_EQ(JointOf(pane, 1)->GetConnection(), JointOf(neighbour, 0));
    // Tearing off sounds once. The original is joined to its neighbour again when it is put back,
    // and that must add no connection sound.
    EXPECT_EQ(Recorded("sound"), (std::vector<std::string>{"play 1"}));
    EXPECT_TRUE(Recorded("status").empty());
}

TEST_F(DragDropTest, ALockedActiveLayerRefusesTheDragAndTheElementsStay)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    // The element lies on another layer than the active one, which is locked.
    CLayerList* layers = Worksheet().GetLayerList();
    // The element goes to a new layer that stays unlocked; then the layer at index 0 is made
    // active and locked, so the refusal can come only from the active layer.
    pane->GetElement()->SetLayer(layers->AddLayer("Layer 2"));
    layers->SetActiveLayer(0);
    layers->GetActiveLayer()->SetLocked(true);
    // Taken after the layers are set up, as these changes are not what the test is about.
    const auto before = Bytes();
    const SPoint32 grip = CentreOf(pane);
    Drag(grip, {Offset(grip, 5, 0), Offset(grip, 60, 0)});

    EXPECT_EQ(Elements(), (std::vector<CDDItem*>{pane}));
    EXPECT_TRUE(pane->IsSelected());
    EXPECT_EQ(Bytes(), before);
    // The highlight that shows a possible drop must not remain after a refused drag.
    EXPECT_FALSE(mCanvas->IsHilited());
}

TEST_F(DragDropTest, ADragNearTheRightEdgeScrollsEveryTenthOfASecondUntilTheImageEnds)
{
    // The image is 80 pixels wider than the frame, which is all the room there is to scroll.
    mCanvas->ResizeFrameTo(800, 600, false);
    mCanvas->ResizeImageTo(880, 600, false);
    CDDItem* pane = AddStraight(300.0, 300.0);
    const SPoint32 grip = CentreOf(pane);
    std::vector<std::int32_t> scrolled;
    CEventScript script;
    // At 795 the mouse is 5 pixels from the right edge of the frame, and this move makes the first
    // step of 16 at once.
    script.MouseDown(*mWindow, grip).MouseMove(*mWindow, Offset(grip, 5, 0)).MouseMove(*mWindow, SPoint32{795, 300});
    for (int step = 0; step < 8; ++step) {
        // The time passes before the position is noted, so the first entry already holds two
        // steps: 16 at once and 16 for the interval, 32. The fourth entry reaches 80 and the rest
        // show that it stops there.
        script.AdvanceTicks(CAutoScrollingDragAndDrop::kScrollIntervalTicks).Then([&] {
            scrolled.push_back(mCanvas->GetScrollPosition().h);
        });
    }
    // Escape ends the drag before the button comes up, so nothing is dropped and the pane stays
    // where it was.
    script.Key(*mWindow, vkey_Escape, char_Escape).MouseUp(*mWindow, SPoint32{795, 300});
    PlayWholeScript(script);

    // 80 px of image beyond the frame: 16 at once, then 16 each tenth, then no further.
    EXPECT_EQ(scrolled, (std::vector<std::int32_t>{32, 48, 64, 80, 80, 80, 80, 80}));
    EXPECT_FALSE(mCanvas->IsRunning());
    EXPECT_EQ(Elements(), (std::vector<CDDItem*>{pane}));
}

// A drag brought in from beside the canvas (the railset palette lies below it) crosses the
// strip along that edge: the canvas stays where the user aims until the drag has been inside.
TEST_F(DragDropTest, ADragComingInAcrossAnEdgeScrollsOnlyOnceItHasBeenInside)
{
    // The frame is 600 high and the image 700, so there is room to scroll down but none to the
    // side.
    mCanvas->ResizeFrameTo(800, 600, false);
    mCanvas->ResizeImageTo(800, 700, false);
    const SPoint32 below{400, 650};
    // Five pixels above the lower edge, inside the strip that scrolls; the point before it lies
    // outside the frame.
    const SPoint32 lowerStrip{400, 595};
    auto drag = LDragTask::MakeFileDrag({"/nowhere/layout.wkst"}, below, 0);
    drag->TrackTo(below, 0);
    drag->TrackTo(lowerStrip, 0);
    EXPECT_EQ(mCanvas->GetScrollPosition().v, 0);
    EXPECT_FALSE(mCanvas->IsRunning());
    // A point well inside the canvas scrolls nothing itself, but from now on the strip at the edge
    // does.
    drag->TrackTo(SPoint32{400, 300}, 0);
    EXPECT_EQ(mCanvas->GetScrollPosition().v, 0);
    // Back at the edge from inside: the first step at once.
    drag->TrackTo(lowerStrip, 0);
    EXPECT_EQ(mCanvas->GetScrollPosition().v, 16);
    EXPECT_TRUE(mCanvas->IsRunning());
    // The drop is made outside the canvas, and it too has to stop the scrolling.
    drag->DropAt(below, 0);
    EXPECT_FALSE(mCanvas->IsRunning());
}

// Drops of another program's files.
class DragFileDropTest : public DragCanvasFixture
{
protected:
    void SetUp() override
    {
        DragCanvasFixture::SetUp();
        // The process number in the name keeps test programs that run at the same time out of each
        // other's folder.
        mFolder = std::filesystem::temp_directory_path() / ("qv-drop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(mFolder);
        DragCanvasFixture::TearDown();
    }

    std::string File(const std::string& name, const std::string& bytes)
    {
        const auto path = mFolder / name;
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before its path is handed on.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Brings the drag over the canvas first and drops it at the same point; the result is the
    // drop's error code, not a flag.
    std::int16_t Drop(const std::string& path)
    {
        auto drag = LDragTask::MakeFileDrag({path}, SPoint32{400, 400}, 0);
        drag->TrackTo(SPoint32{400, 400}, 0);
        return drag->DropAt(SPoint32{400, 400}, 0);
    }

    std::filesystem::path mFolder;
};

TEST_F(DragFileDropTest, ALayoutIsOpenedALibraryOnlyWithTheControlFileAndOtherFilesBeep)
{
    // Name and leading bytes agree in each file, so this test does not tell which of the two
    // decides.
    const std::string layout = File("a.wkst", "WkSt and more");
    const std::string library = File("b.rset", "RSet and more");
    const std::string other = File("c.txt", "text");
    // A bundle of its own, first without the control file.
    const std::filesystem::path bundle = mFolder / "bundle";
    std::filesystem::create_directories(bundle);
    // Points the program at the empty bundle folder, where the control file is missing at first.
    CScopedEnv env("QV_BUNDLE_DIR", bundle.c_str());

    EXPECT_EQ(Drop(layout), kDragNoErr);
    EXPECT_EQ(Drop(library), dragNotAcceptedErr);
    EXPECT_EQ(Drop(other), dragNotAcceptedErr);
    // Just the layout has sent a message so far; the two refused files must not send one.
    EXPECT_EQ(mHeard.messages, (std::vector<std::pair<MessageT, std::string>>{{msg_OpenDroppedLayout, layout}}));
    // One beep and one status text for each of the two refused files.
    EXPECT_EQ(Recorded("sound"), (std::vector<std::string>{"beep 50", "beep 50"}));
    EXPECT_EQ(Recorded("status"), (std::vector<std::string>(2, "print " + CEnglishTexts::Text(300, 293))));

    // The control file is looked for beside the program, never in the current folder.
    File("AutoWorksheetFromRailset.xml", "<x/>");
    const auto current = std::filesystem::current_path();
    // The control file now lies in the current folder but not in the bundle, so the library must
    // still be refused.
    std::filesystem::current_path(mFolder);
    EXPECT_EQ(Drop(library), dragNotAcceptedErr);
    // With the file in the bundle the same library is taken, and nothing else has changed.
    std::ofstream(bundle / "AutoWorksheetFromRailset.xml") << "<x/>";
    EXPECT_EQ(Drop(library), kDragNoErr);
    // The current folder belongs to the whole process. It is set back before the tear-down removes
    // the folder the test had moved to.
    std::filesystem::current_path(current);
    EXPECT_EQ(mHeard.messages.back(), (std::pair<MessageT, std::string>{msg_SampleFromDroppedLibrary, library}));
}

TEST_F(DragDropTest, DamagedElementBytesDroppedGiveTheAlertAndChangeNothing)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    const auto before = Bytes();
    EventRecord down;
    down.what = mouseDown;
    down.where = SPoint32{400, 400};
    LDragTask drag(down);
    // A count of 3 elements and a few bytes of a header.
    drag.AddFlavor(1, CQVDragTask::kItemFlavour, {3, 0, 0, 0, 1, 2, 3, 4, 5}, flavorSenderOnly);
    // The count takes the first four bytes, low byte first, which leaves five for three elements,
    // so reading must fail part way.
    drag.TrackTo(SPoint32{420, 420}, 0);
    EXPECT_EQ(drag.DropAt(SPoint32{420, 420}, 0), dragNotAcceptedErr);
    EXPECT_EQ(Elements(), (std::vector<CDDItem*>{pane}));
    // The bytes also show that no element was half inserted before the damage was found.
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(CServiceRecorder::Instance().EntriesOf("alert").empty());
}

TEST_F(DragDropTest, AStaleDragTaskIsEndedBeforeTheNextDragRuns)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    EventRecord down;
    down.what = mouseDown;
    down.where = SPoint32{10, 10};
    // A task the test owns itself; it plays the part of one that an earlier drag left behind.
    LDragTask stale(down);
    const SPoint32 grip = CentreOf(pane);
    // Left behind after the click found the pane, before the drag starts.
    CEventScript script;
    script.MouseDown(*mWindow, grip)
        .Then([&] { EData.edDragTask = &stale; })
        .MouseMove(*mWindow, Offset(grip, 5, 0))
        .Then(DismissAlert)
        .MouseMove(*mWindow, Offset(grip, 50, 0))
        .MouseUp(*mWindow, Offset(grip, 50, 0));
    // The move that starts the drag finds the left-behind task and raises an alert, which the
    // script dismisses so that the remaining moves can follow.
    PlayWholeScript(script);

    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    // Title and text are joined, so it does not matter in which of them the message stands.
    EXPECT_NE((alerts[0].title + alerts[0].text).find("EData.edDragTask already in use ?"), std::string::npos);
    EXPECT_EQ(EData.edDragTask, nullptr);
    // The drag goes on after the alert and moves the pane by the full 50.
    EXPECT_NEAR(PositionOf(pane).x, 550.0, 1.0);
}

TEST_F(DragDropTest, AFailedConnectByMovingPutsTheSamePaneBackAndLeavesTheHeldActionValid)
{
    // The fixed straight ends at the worksheet's right edge: a piece snapped there would
    // stick out of the worksheet.
    CDDItem* fixed = AddStraight(2900.0, 500.0);
    CDDItem* moving = AddStraight(2500.0, 800.0);
    // A plain move from 2500 to 2540, which gives the undoer an action to hold before the failing
    // one.
    Drag(CentreOf(moving), {Offset(CentreOf(moving), 5, 0), Offset(CentreOf(moving), 40, 0)});
    const auto moved = Bytes();
    // Both joints are read after that first move. The end lies at x 3000 and the start at 2540.
    const CPoint end = JointOf(fixed, 1)->GetAbsolutePos();
    const CPoint start = JointOf(moving, 0)->GetAbsolutePos();
    CServiceRecorder::Instance().Clear();
    const SPoint32 grip = CentreOf(moving);
    // That makes 460 across plus 2, and 300 up: within snapping distance, but not exactly on the
    // joint.
    const SPoint32 onto = Offset(grip, static_cast<std::int32_t>(std::lround(end.x - start.x)) + 2,
                                 static_cast<std::int32_t>(std::lround(end.y - start.y)));
    Drag(grip, {Offset(grip, 5, 0), onto});

    // The snap sounds during the drag, since the edge of the worksheet is not held against it
    // until the drop, which then beeps.
    EXPECT_EQ(Recorded("sound"), (std::vector<std::string>{"play 0", "beep 50"}));
    EXPECT_EQ(Elements(), (std::vector<CDDItem*>{fixed, moving}));
    // The failed connection must leave the layout as the first move left it, not as it was before
    // that move.
    EXPECT_EQ(Bytes(), moved);
    EXPECT_EQ(JointOf(fixed, 1)->GetConnection(), nullptr);
    Undo();
    // Undo takes back the first move, from 2540 to 2500, so its action still reaches the same
    // pane.
    EXPECT_NEAR(PositionOf(moving).x, 2500.0, 1e-9);
}
} // namespace
