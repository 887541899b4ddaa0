// The shape tools on the worksheet window's canvas and appending at a joint: each makes one
// insertion that undo takes back to the layout's bytes before.
#include "support/WorksheetWindowFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/ICanvasAppender.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CItemAction.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "platform/framework/LListener.h"
#include "ui/canvas/Shapes/UShapeTools.h"
#include "ui/canvas/Tools/CPolygonTool.h"
#include "ui/canvas/Tools/CRectangleTool.h"

#include <string>

namespace
{
// Keeps the message codes in the order they arrive and drops their parameter, so two runs can be
// compared by value.
class CHeardMessages : public LListener
{
public:
    std::vector<MessageT> messages;
    void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
};

// Each test starts from a worksheet that already holds three elements: one insertion makes the
// count 4, and a refused one leaves it at 3.
class CanvasShapeTest : public WorksheetWindowFixture
{
protected:
    // Plays a whole gesture: press, one move to the midpoint, a move to the end and the release.
    // The modifiers go with the moves and the release but not with the press, so a shape begins
    // unmodified and the keys act while it is being sized.
    void Drag(const SPoint32& from, const SPoint32& to, std::uint16_t modifiers = 0)
    {
        CEventScript script;
        script.MouseDown(*mWindow, from)
            .MouseMove(*mWindow, {(from.h + to.h) / 2, (from.v + to.v) / 2}, modifiers)
            .MouseMove(*mWindow, to, modifiers)
            .MouseUp(*mWindow, to, modifiers);
        Play(script);
    }

    // Relies on a new element being appended at the end of the list. Check the count first,
    // because after a failed insertion or an undo this is one of the elements that were there
    // before.
    CDDItem* Newest() const { return Worksheet().GetElements().back(); }

    static CPoint Position(CDDItem* pane)
    {
        CPoint p;
        pane->GetPosition(p);
        return p;
    }

    // Fits shapes whose first geometry is a CPolyBIG, such as the rectangle. A circle's is a
    // COvalBIG, for which the cast gives null.
    static DRect Corners(CDDItem* pane)
    {
        DRect corners;
        UShapeTools::GetRectCorners(dynamic_cast<CPolyBIG*>(pane->GetElement()->GetBIGAtIndex(0)), corners);
        return corners;
    }
};

TEST_F(CanvasShapeTest, ARectangleDraggedUpAndLeftKeepsTheStartAsItsBottomRight)
{
    CToolMode::Instance().SetMode(kToolRectangle);
    const auto before = LayoutBytes();
    // The mouse ends 40 to the left of and 20 above the start, so the shape must be 40 by 20 with
    // its top left at (460, 480), where the mouse was let go.
    Drag(PortOf(500.0, 500.0), PortOf(460.0, 480.0));
    ASSERT_EQ(Worksheet().GetElements().size(), 4u);
    CDDItem* rect = Newest();
    EXPECT_EQ(CDDItem::sActiveItem, nullptr) << "finished at mouse-up";
    const DRect corners = Corners(rect);
    EXPECT_DOUBLE_EQ(corners.right - corners.left, 40.0);
    EXPECT_DOUBLE_EQ(corners.bottom - corners.top, 20.0);
    // Mouse points are whole pixels, so the place is allowed half a unit while the size above must
    // match exactly.
    EXPECT_NEAR(Position(rect).x, 460.0, 0.5);
    EXPECT_NEAR(Position(rect).y, 480.0, 0.5);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(CanvasShapeTest, ShiftMakesASquareAndOptionCentresOnTheStart)
{
    CToolMode::Instance().SetMode(kToolRectangle);
    // The drag is 40 wide and 10 high; with shift the longer side counts for both, giving 40 by
    // 40.
    Drag(PortOf(500.0, 500.0), PortOf(540.0, 510.0), shiftKey);
    DRect corners = Corners(Newest());
    EXPECT_DOUBLE_EQ(corners.right - corners.left, 40.0);
    EXPECT_DOUBLE_EQ(corners.bottom - corners.top, 40.0);

    // With option the start (600, 400) is the centre, so the drag of 20 by 10 is doubled to 40 by
    // 20 and the top left falls at (580, 390). The square is still there, and Newest gives the
    // later shape.
    Drag(PortOf(600.0, 400.0), PortOf(620.0, 410.0), optionKey);
    corners = Corners(Newest());
    EXPECT_DOUBLE_EQ(corners.right - corners.left, 40.0);
    EXPECT_DOUBLE_EQ(corners.bottom - corners.top, 20.0);
    EXPECT_NEAR(Position(Newest()).x, 580.0, 0.5);
    EXPECT_NEAR(Position(Newest()).y, 390.0, 0.5);
}

TEST_F(CanvasShapeTest, ACircleDraggedBarelyGetsTheSmallestRadius)
{
    CToolMode::Instance().SetMode(kToolCircle);
    const auto before = LayoutBytes();
    // A drag of 3 by 2 would give a radius of 1.5 by half the longer side, so the lower limit
    // applies instead.
    Drag(PortOf(500.0, 500.0), PortOf(503.0, 502.0));
    ASSERT_EQ(Worksheet().GetElements().size(), 4u);
    auto* oval = dynamic_cast<COvalBIG*>(Newest()->GetElement()->GetBIGAtIndex(0));
    ASSERT_NE(oval, nullptr);
    EXPECT_DOUBLE_EQ(oval->GetRadX(), UShapeTools::kMinRadius);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);

    // Above the limit the radius is half the longer side: 60 by 20 gives 30.
    Drag(PortOf(500.0, 500.0), PortOf(560.0, 520.0));
    oval = dynamic_cast<COvalBIG*>(Newest()->GetElement()->GetBIGAtIndex(0));
    EXPECT_DOUBLE_EQ(oval->GetRadX(), 30.0);
}

TEST_F(CanvasShapeTest, APolygonKeepsItsDrawingWhileItsOriginFollowsAPointToTheLeft)
{
    CToolMode::Instance().SetMode(kToolPolygon);
    CEventScript script;
    // The ticks between the clicks keep them from being taken as a double click, which would end
    // the polygon early.
    script.Click(*mWindow, PortOf(500.0, 400.0))
        .AdvanceTicks(120)
        .Click(*mWindow, PortOf(450.0, 440.0))
        .AdvanceTicks(120)
        .Click(*mWindow, PortOf(520.0, 460.0));
    Play(script);
    ASSERT_EQ(Worksheet().GetElements().size(), 4u);
    CDDItem* poly = Newest();
    EXPECT_EQ(CDDItem::sActiveItem, poly) << "a polygon goes on until its double click";
    // The origin is the smallest x and the smallest y of all points, taken separately: 450 comes
    // from the second point and 400 from the first, so no clicked point needs to lie on it.
    EXPECT_NEAR(Position(poly).x, 450.0, 0.5);
    EXPECT_NEAR(Position(poly).y, 400.0, 0.5);
    auto* shape = dynamic_cast<CPolyBIG*>(poly->GetElement()->GetBIGAtIndex(0));
    // Three clicks give exactly three points; the sums below read the first one.
    ASSERT_EQ(shape->GetNumberOfPoints(), 3);
    // The first point is still drawn where it was clicked.
    EXPECT_NEAR(Position(poly).x + shape->GetItemXOffset() + shape->GetPoint(0)->x, 500.0, 0.5);
    // A point is drawn at the pane's position plus the item offset plus its own coordinates. The
    // origin moved from x 500 to 450, so offset and point together must make up the 50 that keep
    // the first point in place; in y the origin stayed at 400.
    EXPECT_NEAR(Position(poly).y + shape->GetItemYOffset() + shape->GetPoint(0)->y, 400.0, 0.5);

    CEventScript finish;
    // This click follows at the same place with no ticks in between, so it makes a double click
    // with the last one and ends the polygon without inserting a further pane.
    finish.Click(*mWindow, PortOf(520.0, 460.0));
    Play(finish);
    EXPECT_EQ(CDDItem::sActiveItem, nullptr);
    EXPECT_EQ(Worksheet().GetElements().size(), 4u);
}

TEST_F(CanvasShapeTest, APolygonOfTwoPointsIsDroppedAndALineOfTwoStays)
{
    // Taken once, ahead of both shapes. The single undo at the end can come back to it only if the
    // dropped polygon left nothing behind.
    const auto before = LayoutBytes();
    for (tToolMode mode : {kToolPolygon, kToolLine}) {
        CToolMode::Instance().SetMode(mode);
        CEventScript script;
        // The third click repeats the second without a pause, so the double click ends each shape
        // with two distinct points.
        script.Click(*mWindow, PortOf(500.0, 400.0))
            .AdvanceTicks(120)
            .Click(*mWindow, PortOf(560.0, 440.0))
            .Click(*mWindow, PortOf(560.0, 440.0));
        Play(script);
        EXPECT_EQ(CDDItem::sActiveItem, nullptr);
    }
    ASSERT_EQ(Worksheet().GetElements().size(), 4u) << "the polygon went, the line stayed";
    auto* line = dynamic_cast<CPolyBIG*>(Newest()->GetElement()->GetBIGAtIndex(0));
    EXPECT_EQ(line->GetPolySubType(), kPolySubTypeLine);
    // The line is drawn after the polygon and may have shown a status of its own, so the whole
    // list is searched instead of its last entry.
    bool dropped = false;
    for (const auto& status : Statuses()) {
        dropped = dropped || status.text == CEnglishTexts::Text(300, 71);
    }
    EXPECT_TRUE(dropped);
    // Takes back the line; the polygon needs no undo step of its own.
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
}

// Changing the tool ends an unfinished polygon the way its double click does: the tool takes
// the too small shape back itself, without the Undo command, and leaves the undoer as that
// command would have: its action holding the shape, so no undo step points at a deleted pane.
TEST_F(CanvasShapeTest, AToolChangeTakesBackAnUnfinishedPolygonAndLeavesUndoAsTheUndoCommandWould)
{
    // All that the undo command and its listeners can tell about the undoer at one moment. The
    // defaulted comparison covers every field, including the order of the messages.
    struct SUndoState
    {
        bool canUndo = false;
        bool canRedo = false;
        std::string undoText;
        std::vector<MessageT> told;
        bool operator==(const SUndoState&) const = default;
    };
    CQVUndoAttachment* undoer = CQVUndoAttachment::Instance();
    CHeardMessages heard;
    undoer->AddListener(&heard);
    // Reads the state and empties the message list, so each call reports just the messages since
    // the last clearing.
    const auto stateOf = [&] {
        SUndoState state;
        undoer->GetUndoRedoState(state.canUndo, state.canRedo);
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        // The call fills in the enabled flag and the mark as well, but just the command's text is
        // kept for the comparison.
        mApp->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, state.undoText);
        state.told = heard.messages;
        heard.messages.clear();
        return state;
    };
    // One click leaves a polygon unfinished and returns it as the active item. The messages of the
    // insertion are cleared, so what is heard afterwards comes from taking the shape back.
    const auto startPolygon = [&] {
        CToolMode::Instance().SetMode(kToolPolygon);
        CEventScript script;
        script.Click(*mWindow, PortOf(500.0, 400.0));
        Play(script);
        heard.messages.clear();
        return CDDItem::sActiveItem;
    };
    const auto before = LayoutBytes();

    ASSERT_NE(startPolygon(), nullptr);
    // This first round sets the reference: the same unfinished polygon, taken back by the Undo
    // command.
    Undo();
    // Must be read before the next polygon is started, because starting one changes the undoer and
    // clears the messages.
    const SUndoState byCommand = stateOf();
    EXPECT_EQ(LayoutBytes(), before);

    // The pointer is kept because the active item is null after the finish, and the action is to
    // be checked for holding this very pane.
    CDDItem* shape = startPolygon();
    ASSERT_NE(shape, nullptr);
    // Clears what the first round recorded, so the status found below comes from the tool change.
    CServiceRecorder::Instance().Clear();
    // What a tool change does first (the toolbar is not part of this fixture).
    CToolMode::Instance().FinishPendingPolygon();
    EXPECT_EQ(CDDItem::sActiveItem, nullptr);
    EXPECT_EQ(LayoutBytes(), before);
    // Compares the flags, the command text and the messages in one go with the round that used the
    // command.
    EXPECT_EQ(stateOf(), byCommand);
    auto* held = dynamic_cast<CItemAction*>(undoer->GetAction());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetItem(), shape);
    ASSERT_FALSE(Statuses().empty());
    EXPECT_EQ(Statuses().back().text, CEnglishTexts::Text(300, 71));

    // The shape lives on in the action: the Undo command brings it back and takes it away.
    Undo();
    // The shape was already taken back, so the command redoes the insertion first: three elements
    // and the shape make 4. The next Undo removes it again.
    EXPECT_EQ(Worksheet().GetElements().size(), 4u);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
    // The listener is a local object and has to be taken off before it goes out of scope.
    undoer->RemoveListener(&heard);
}

// Each drawing tool says where its gesture stands: sizing while the button is down after a
// shape was begun, drawing from a polygon's first click to its double click; a shape refused
// on a locked layer begins no gesture.
TEST_F(CanvasShapeTest, TheDrawingToolsNameTheStateOfTheirGesture)
{
    auto* rectangle = dynamic_cast<CRectangleTool*>(CToolMode::Instance().GetTool(kToolRectangle));
    ASSERT_NE(rectangle, nullptr);
    CToolMode::Instance().SetMode(kToolRectangle);
    std::vector<CRectangleTool::EState> states;
    // Runs at the script's Then points, in the middle of the gesture, so the list shows the states
    // in time order and not just the last one.
    const auto note = [&] { states.push_back(rectangle->GetState()); };
    CEventScript script;
    script.MouseDown(*mWindow, PortOf(500.0, 500.0))
        .Then(note)
        .MouseMove(*mWindow, PortOf(540.0, 520.0))
        .Then(note)
        .MouseUp(*mWindow, PortOf(540.0, 520.0))
        .Then(note);
    Play(script);
    using R = CRectangleTool::EState;
    // One entry each after the press, the move and the release: the press alone already counts as
    // sizing.
    EXPECT_EQ(states, (std::vector<R>{R::kSizing, R::kSizing, R::kIdle}));

    // The lock goes on the active layer, where a new shape would be placed; it is lifted again
    // below so that the line can be drawn.
    Worksheet().GetLayerList()->GetActiveLayer()->SetLocked(true);
    // Without this the three states of the first gesture would stand ahead of the refused one.
    states.clear();
    CEventScript locked;
    locked.MouseDown(*mWindow, PortOf(600.0, 500.0)).Then(note).MouseUp(*mWindow, PortOf(600.0, 500.0));
    Play(locked);
    EXPECT_EQ(states, std::vector<R>{R::kIdle});
    Worksheet().GetLayerList()->GetActiveLayer()->SetLocked(false);

    CToolMode::Instance().SetMode(kToolLine);
    // The polygon tool's state is asked of the class, without a tool object, and it serves the
    // line mode too.
    EXPECT_EQ(CPolygonTool::GetState(), CPolygonTool::EState::kIdle);
    CEventScript first;
    first.Click(*mWindow, PortOf(500.0, 400.0));
    Play(first);
    // The button is up again after the click, yet the gesture goes on, unlike the rectangle's,
    // which ends with the release.
    EXPECT_EQ(CPolygonTool::GetState(), CPolygonTool::EState::kDrawing);
    CEventScript finish;
    // The ticks keep the second point apart from the first click; the two clicks without a pause
    // then end the line.
    finish.AdvanceTicks(120).Click(*mWindow, PortOf(560.0, 440.0)).Click(*mWindow, PortOf(560.0, 440.0));
    Play(finish);
    EXPECT_EQ(CPolygonTool::GetState(), CPolygonTool::EState::kIdle);
}

TEST_F(CanvasShapeTest, NoShapeIsStartedOnALockedLayerOrOutsideTheWorksheet)
{
    CToolMode::Instance().SetMode(kToolRectangle);
    Worksheet().GetLayerList()->GetActiveLayer()->SetLocked(true);
    Drag(PortOf(500.0, 500.0), PortOf(540.0, 540.0));
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
    // Unlocked again, so that the next refusal can come from the place alone.
    Worksheet().GetLayerList()->GetActiveLayer()->SetLocked(false);
    // Brings the worksheet's right edge into the frame, so that the mouse can press beyond it.
    mCanvas->ScrollImageTo(600, 600, false);
    // The frame reaches past the worksheet's right edge.
    Drag(PortOf(1010.0, 700.0), PortOf(1020.0, 710.0));
    EXPECT_EQ(Worksheet().GetElements().size(), 3u);
    ASSERT_FALSE(Statuses().empty());
    EXPECT_EQ(Statuses().back().text, CEnglishTexts::Text(300, 25));
}

TEST_F(CanvasShapeTest, AppendingAtAFreeJointInsertsAMatchingPieceThatUndoTakesAway)
{
    std::vector<CJoint*> free;
    mElements[0]->GetJoints(free, false);
    ASSERT_FALSE(free.empty());
    // A local pane of length 50 that serves as the pattern for the new piece; the test does not
    // add it to the worksheet itself.
    CDDItem source(nullptr, 0.0, 0.0, ElementBuilders::StraightElement(50.0).get());
    const auto before = LayoutBytes();

    ASSERT_TRUE(CanvasAppender::Get().AppendItem(free.back(), 0, &source, nullptr));
    ASSERT_EQ(Worksheet().GetElements().size(), 4u);
    std::vector<CJoint*> joints;
    Newest()->GetJoints(joints, true);
    // It does not matter which end of the new piece was joined: one joint within 0.01 of the
    // target in both x and y is enough.
    bool meets = false;
    for (CJoint* joint : joints) {
        meets = meets || (std::abs(joint->GetAbsolutePos().x - free.back()->GetAbsolutePos().x) < 0.01 &&
                          std::abs(joint->GetAbsolutePos().y - free.back()->GetAbsolutePos().y) < 0.01);
    }
    EXPECT_TRUE(meets);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(CanvasShapeTest, AppendingAtAConnectedJointShowsStatus69AndChangesNothing)
{
    std::vector<CJoint*> free;
    mElements[0]->GetJoints(free, false);
    CDDItem source(nullptr, 0.0, 0.0, ElementBuilders::StraightElement(50.0).get());
    CJoint* target = free.front();
    // Switching the joint off stands in for a connection, so no second piece has to be placed.
    target->SetActiveTo(false);
    // Taken while the joint is off and compared after it is on again, so the test also relies on
    // this switch leaving no trace in the layout's bytes.
    const auto before = LayoutBytes();
    EXPECT_FALSE(mCanvas->AppendItem(target, 0, &source, nullptr));
    target->SetActiveTo(true);
    EXPECT_EQ(LayoutBytes(), before);
    ASSERT_FALSE(Statuses().empty());
    EXPECT_EQ(Statuses().back().text, CEnglishTexts::Text(300, 69));

    // The joint is active again, so the refusal and its different status come from the missing
    // source.
    EXPECT_FALSE(mCanvas->AppendItem(target, 0, nullptr, nullptr));
    EXPECT_EQ(Statuses().back().text, CEnglishTexts::Text(300, 206));
}
// The size of the selection each time the canvas asks for the information window's refresh:
// what the window shows.
class CShownSize : public LListener
{
public:
    void ListenToMessage(MessageT message, void*) override
    {
        // The canvas sends other messages too; measuring at those would record sizes the window
        // was not asked to show.
        if (message != msg_UpdateInfoWindow) {
            return;
        }
        std::vector<CDDItem*> selected;
        // The selection is measured at the moment of the message. A refresh asked for too early
        // would store an unfinished size, and a later one overwrites it, so the last request
        // counts.
        UElementSelection::GetSelectedElements(EData.edWorksheet->GetElements(), selected);
        CPoint origin;
        UItemVecOperations::GetElementVectorBounds(selected, origin, mSize, 2);
        mAsked = true;
    }

    // Tells a size that was measured from the start value when no refresh was asked for.
    bool mAsked = false;
    CPoint mSize;
};

TEST_F(CanvasShapeTest, TheInformationWindowShowsEachDrawnShapeAtItsFinalSize)
{
    struct SCase
    {
        const char* name;
        tToolMode tool;
    };
    const SCase cases[] = {
        {"polygon", kToolPolygon}, {"line", kToolLine}, {"rectangle", kToolRectangle}, {"oval", kToolCircle}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CShownSize shown;
        // Listening begins before the drawing. The listener lives for one pass of the loop, so it
        // is removed again before the checks, which may leave the test early.
        mCanvas->AddListener(&shown);
        CToolMode::Instance().SetMode(c.tool);
        if (c.tool == kToolPolygon || c.tool == kToolLine) {
            // Points clicked one after another; the last one twice.
            CEventScript script;
            // The points span 60 by 80; the drag for the other two tools spans 60 by 30.
            script.Click(*mWindow, PortOf(500.0, 400.0))
                .AdvanceTicks(120)
                .Click(*mWindow, PortOf(560.0, 440.0))
                .AdvanceTicks(120)
                .Click(*mWindow, PortOf(530.0, 480.0))
                .Click(*mWindow, PortOf(530.0, 480.0));
            Play(script);
        } else {
            Drag(PortOf(500.0, 500.0), PortOf(560.0, 530.0));
        }
        mCanvas->RemoveListener(&shown);

        ASSERT_EQ(CDDItem::sActiveItem, nullptr);
        // The listener measures the selection, so the comparison below makes sense only if the new
        // shape is selected.
        ASSERT_TRUE(Newest()->IsSelected());
        CPoint origin;
        CPoint size;
        // Measured from the finished element itself with the same last argument as in the
        // listener, so that the two sizes are comparable.
        UItemVecOperations::GetElementVectorBounds({Newest()}, origin, size, 2);
        // A floor well below the drawn spans: two equal sizes of zero would otherwise pass.
        EXPECT_GT(size.x, 20.0);
        EXPECT_GT(size.y, 20.0);
        ASSERT_TRUE(shown.mAsked);
        EXPECT_DOUBLE_EQ(shown.mSize.x, size.x);
        EXPECT_DOUBLE_EQ(shown.mSize.y, size.y);
    }
}
} // namespace
