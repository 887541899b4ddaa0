/*
 * Tests how elements on the canvas answer the mouse and the modifier keys: picking and appending
 * at joints, selecting by clicks, dragging, the cursor shown and the editing of polygon points.
 * Some tests call the pane directly with a point and an event record, others play scripted events
 * through the window and then look at the worksheet. Preferences, the broadcaster, the tool mode,
 * the last found joint and the palette item are shared by the whole program, so a test that
 * changes them affects what runs after it. Tests of cancel and undo take Bytes() beforehand and
 * compare it at the end.
 */
#include "DragCanvasFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/LListener.h"
#include "platform/system/Program.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"

#include <QCursor>
#include <QPixmap>
#include <gtest/gtest.h>

namespace
{
// The overloads differ in the type of value written: a literal such as 100 goes out as an int,
// false as a bool. Pass exactly the type the preference is read with.
void SetPreference(const char* key, int value)
{
    VKUPrefsValue::WriteValue(key, Program::Identity().identifier, value);
}

void SetPreference(const char* key, bool value)
{
    VKUPrefsValue::WriteValue(key, Program::Identity().identifier, value);
}

// Only the modifiers are set on purpose, as the calls under test get the mouse point as a separate
// argument or need none.
EventRecord WithModifiers(std::uint16_t modifiers)
{
    EventRecord event;
    event.modifiers = modifiers;
    return event;
}

class DragElementPaneTest : public DragCanvasFixture
{
protected:
    // Puts back the preferences the tests change, whether or not this one did, because the values
    // are not held in the fixture. The listener is a member of the fixture while the broadcaster
    // is static, so it has to be taken off before the fixture is destroyed.
    void TearDown() override
    {
        SetPreference("QVSnapAreaFactor", 100);
        SetPreference("QVFlexCanAppend", false);
        SetPreference("QVAllowMoveInSelect", true);
        CDDItem::sBroadcaster.RemoveListener(&mPaneMessages);
        DragCanvasFixture::TearDown();
    }

    // Called only by tests that count messages; call it before the clicks, since nothing sent
    // earlier is recorded.
    void Listen() { CDDItem::sBroadcaster.AddListener(&mPaneMessages); }

    // Clicks count as one click when they lie this many ticks apart.
    void Clicks(const SPoint32& at, int count, std::uint16_t modifiers = 0)
    {
        CEventScript script;
        for (int i = 0; i < count; ++i) {
            script.Click(*mWindow, at, modifiers);
        }
        // The pause follows the last click, so the clicks of the next call start a new count.
        // Without it, two calls in a row could be taken for one longer multiple click.
        script.AdvanceTicks(200);
        PlayWholeScript(script);
    }

    // Keeps the message numbers in the order they were sent and drops the parameter. The list is
    // not cleared between steps, so counts taken from it are running totals.
    struct CMessages : LListener
    {
        std::vector<MessageT> heard;
        void ListenToMessage(MessageT message, void*) override { heard.push_back(message); }
    } mPaneMessages;
};

// The radius is exclusive: with factor 100 it is 16, so a distance of 15 hits and 16 misses. With
// factor 10, 16.5 * 0.1 = 1.65 falls below the least value, so 1 hits and 2 misses.
TEST_F(DragElementPaneTest, TheJointPickRadiusIsTheSnapAreaOfTheGaugeInWholeMillimetresAtLeastTwo)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    CJoint* end = JointOf(pane, 1);
    const CPoint p = end->GetAbsolutePos();
    struct SCase
    {
        int factor;
        int distance;
        bool found;
    };
    // Gauge 16.5 mm: factor 100 gives 16 mm, factor 10 the least, 2 mm.
    for (const SCase c : {SCase{100, 15, true}, SCase{100, 16, false}, SCase{10, 1, true}, SCase{10, 2, false}}) {
        SetPreference("QVSnapAreaFactor", c.factor);
        // Starts at a value that is neither 1 nor -1, which shows that the call writes the index
        // on a miss as well as on a hit.
        std::int32_t index = 7;
        // The distance is added along x only, after rounding, so the mouse is a whole number of
        // units from the rounded joint.
        const SPoint32 mouse{static_cast<std::int32_t>(std::lround(p.x)) + c.distance,
                             static_cast<std::int32_t>(std::lround(p.y))};
        EXPECT_EQ(pane->FindJointAtPoint(mouse, index, true), c.found ? end : nullptr) << c.factor << " " << c.distance;
        EXPECT_EQ(index, c.found ? 1 : -1);
        // Each miss follows a hit in the list, so a null here means the miss cleared the joint
        // remembered from the case before.
        EXPECT_EQ(CDDItem::GetLastFoundJoint(), c.found ? end : nullptr);
    }
}

// Shift and option together reverse the default answer. For the straight the default is yes, for
// the flex it is the preference: with the preference off the two keys allow appending, with it on
// they prevent it. Shift alone changes nothing for the straight.
TEST_F(DragElementPaneTest, AppendingAtAJointDependsOnTheElementThePreferenceAndTheKeys)
{
    CDDItem* straight = AddStraight(500.0, 500.0);
    const auto flexElement = ElementBuilders::Flex({{0, 0, 0}, {60, 20, 0}, {120, 0, 0}});
    CDDItem* flex = CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, 300.0, 900.0, flexElement.get()),
                                            CDDItem::kKeepOnTop, false, 1);
    const std::uint16_t alternate = shiftKey | optionKey;
    struct SCase
    {
        CDDItem* pane;
        bool flexCanAppend;
        std::uint16_t modifiers;
        bool appends;
    };
    for (const SCase c :
         {SCase{straight, false, 0, true}, SCase{straight, false, shiftKey, true},
          SCase{straight, false, alternate, false}, SCase{flex, false, 0, false}, SCase{flex, false, alternate, true},
          SCase{flex, true, 0, true}, SCase{flex, true, alternate, false}}) {
        SetPreference("QVFlexCanAppend", c.flexCanAppend);
        EXPECT_EQ(c.pane->CanAppendAtJoint(JointOf(c.pane, 0), WithModifiers(c.modifiers)), c.appends)
            << (c.pane == flex) << c.flexCanAppend << " " << c.modifiers;
    }
    EXPECT_FALSE(straight->CanAppendAtJoint(nullptr, WithModifiers(0)));
    // The same call gave true in the first row of the table, so the locked active layer alone
    // turns the answer to false.
    Worksheet().GetLayerList()->GetActiveLayer()->SetLocked(true);
    EXPECT_FALSE(straight->CanAppendAtJoint(JointOf(straight, 0), WithModifiers(0)));
}

TEST_F(DragElementPaneTest, ShiftClicksAddAndRemoveAPlainClickSelectsOnlyThePane)
{
    CDDItem* a = AddStraight(500.0, 500.0);
    CDDItem* b = AddStraight(500.0, 700.0);
    CDDItem* c = AddStraight(500.0, 900.0);
    // Gives the first plain click something to deselect; without it the test could not tell
    // selecting a from selecting only a.
    c->Select(1);
    auto selection = [&] { return std::vector<bool>{a->IsSelected(), b->IsSelected(), c->IsSelected()}; };

    Clicks(CentreOf(a), 1);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false}));
    Clicks(CentreOf(b), 1, shiftKey);
    EXPECT_EQ(selection(), (std::vector<bool>{true, true, false}));
    // Shift on a pane that is already selected takes it out and leaves b as it was, so shift
    // toggles a single pane.
    Clicks(CentreOf(a), 1, shiftKey);
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
}

TEST_F(DragElementPaneTest, ADoubleClickEditsGenericElementsATripleClickSelectsTheConnectedRun)
{
    Listen();
    CDDItem* first = AddStraight(500.0, 500.0);
    CDDItem* second = AddStraight(600.0, 500.0);
    CDDItem* apart = AddStraight(500.0, 900.0);
    // The triple click below relies on this connection. Were the two straights merely close
    // together, the run would hold one element and the later checks would fail for the wrong
    // reason.
    ASSERT_EQ(JointOf(first, 1)->GetConnection(), JointOf(second, 0));
    const auto circle = ElementBuilders::Circle(20.0);
    CDDItem* shape = CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, 900.0, 900.0, circle.get()),
                                             CDDItem::kKeepOnTop, false, 1);

    Clicks(CentreOf(apart), 2);
    // A double click on a straight must not send 100007, while the circle must. As the list is
    // never emptied, the 1 expected next also shows that the circle sent it just once.
    EXPECT_EQ(std::count(mPaneMessages.heard.begin(), mPaneMessages.heard.end(), 100007), 0);
    Clicks(CentreOf(shape), 2);
    EXPECT_EQ(std::count(mPaneMessages.heard.begin(), mPaneMessages.heard.end(), 100007), 1);

    // Drops what the earlier clicks recorded, since the status list is compared as a whole and
    // must hold one entry.
    CServiceRecorder::Instance().Clear();
    Clicks(CentreOf(first), 3);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(apart->IsSelected());
    EXPECT_EQ(Recorded("status"), (std::vector<std::string>{"print 2 connected elements selected"}));
}

TEST_F(DragElementPaneTest, InSelectModeWithoutMovingAllowedAPressAndMoveOnlySelects)
{
    SetPreference("QVAllowMoveInSelect", false);
    CToolMode::Instance().SetMode(kToolSelect);
    CDDItem* pane = AddStraight(500.0, 500.0);
    // Taken while the pane is unselected and compared once it is selected, so the comparison also
    // requires that selecting leaves these bytes alone.
    const auto before = Bytes();
    const SPoint32 grip = CentreOf(pane);
    Drag(grip, {Offset(grip, 10, 0), Offset(grip, 80, 0)});
    EXPECT_TRUE(pane->IsSelected());
    EXPECT_EQ(PositionOf(pane).x, 500.0);
    EXPECT_EQ(Bytes(), before);
}

// A connection is torn only where a selected element is joined to one left behind. Joints between
// elements that move together stay connected and make no sound.
TEST_F(DragElementPaneTest, TearingASelectionFromItsNeighbourSoundsOnceACancelPutsEverythingBack)
{
    CDDItem* a = AddStraight(500.0, 500.0);
    CDDItem* b = AddStraight(600.0, 500.0);
    CDDItem* c = AddStraight(700.0, 500.0);
    auto group = std::make_unique<CGroup>();
    group->AddMember(a);
    group->AddMember(b);
    Worksheet().AddGroup(std::move(group));
    const auto before = Bytes();
    // Counts the recorded sounds "play 1". They add up until the recorder is cleared, hence the
    // clearing before each drag that is counted.
    auto unsnaps = [] {
        const auto sounds = Recorded("sound");
        return std::count(sounds.begin(), sounds.end(), "play 1");
    };
    CServiceRecorder::Instance().Clear();
    // Two moves, so a connection torn at the first would be heard twice if the second sounded
    // again. Escape comes before the button is released, so the drag ends by cancelling and the
    // release must not drop anything.
    auto cancelDrag = [&](CDDItem* pane) {
        const SPoint32 grip = CentreOf(pane);
        CEventScript script;
        script.MouseDown(*mWindow, grip)
            .MouseMove(*mWindow, Offset(grip, 5, 40))
            .MouseMove(*mWindow, Offset(grip, 50, 90))
            .Key(*mWindow, vkey_Escape, char_Escape)
            .MouseUp(*mWindow, Offset(grip, 50, 90));
        PlayWholeScript(script);
    };

    // The group (a, b) is joined to c: dragging it tears one connection.
    cancelDrag(a);
    EXPECT_EQ(unsnaps(), 1);
    // Comparing the vectors checks the order too, so a cancelled drag must put the elements back
    // at their old places in the list.
    EXPECT_EQ(Elements(), (std::vector<CDDItem*>{a, b, c}));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    ASSERT_NE(a->GetGroup(), nullptr);
    EXPECT_EQ(a->GetGroup(), b->GetGroup());
    EXPECT_EQ(JointOf(b, 1)->GetConnection(), JointOf(c, 0));
    EXPECT_EQ(Bytes(), before);

    // All three are joined only among themselves.
    c->Select(1);
    // a and b are still selected from the cancelled drag, so with c the whole chain moves and
    // there is no neighbour to tear from. Clearing keeps the first drag's sound out of the count.
    CServiceRecorder::Instance().Clear();
    cancelDrag(a);
    EXPECT_EQ(unsnaps(), 0);
}

// Which cursor is shown: the picture the mouse cursor loaded for a colour cursor (two of
// them are drawn alike), else the Qt shape.
qint64 ShownCursor()
{
    const QCursor& current = CQVMouseCursor::Instance().GetCurrent();
    // Bitmap cursors all have the same shape, so they are told apart by the pixmap's cache key.
    // Plain shapes are negated to keep them out of the range of the keys; the arrow, being 0 in
    // Qt, stays 0.
    return current.shape() == Qt::BitmapCursor ? current.pixmap().cacheKey() : -current.shape();
}

// Changes the current cursor in order to read its key, so use it only after the cursors under test
// have been recorded.
qint64 ColourCursor(std::int16_t id)
{
    CQVMouseCursor::Instance().SetColorCursor(id);
    return ShownCursor();
}

TEST_F(DragElementPaneTest, OverAFreeJointTheCursorShowsTheAppendDirectionAndAClickAppendsThePalettePiece)
{
    CDDItem* pane = AddStraight(500.0, 500.0);
    const auto piece = ElementBuilders::StraightElement(50.0);
    CDDItem palette(nullptr, 0.0, 0.0, piece.get());
    // The shared data points to a local object from here on, so the pointer is cleared at the end
    // of the test, before the palette piece goes.
    EData.edPaletteItem = &palette;
    auto pixel = [](const CJoint* j) {
        return SPoint32{static_cast<std::int32_t>(std::lround(j->GetAbsolutePos().x)),
                        static_cast<std::int32_t>(std::lround(j->GetAbsolutePos().y))};
    };
    const SPoint32 start = pixel(JointOf(pane, 0));
    const SPoint32 end = pixel(JointOf(pane, 1));

    std::vector<qint64> cursors;
    // Records the cursor straight after each call, because the next one replaces it. The order of
    // the calls is the order of the expected list.
    const auto adjust = [&](const SPoint32& at, std::uint16_t modifiers) {
        pane->AdjustCursor(at, WithModifiers(modifiers));
        cursors.push_back(ShownCursor());
    };
    adjust(start, 0);
    adjust(end, 0);
    adjust(end, shiftKey);
    adjust(CentreOf(pane), 0);
    // Over the same end joint this mode shows cursor 213 in place of an append direction. The
    // arrow mode is set again afterwards because the click below has to append.
    CToolMode::Instance().SetMode(kToolJointSelection);
    adjust(end, 0);
    CToolMode::Instance().SetMode(kToolArrow);
    // The start joint's angle 0 gives sector 4, the end's 180 sector 0; shift shows the other
    // way; no joint: the arrow.
    EXPECT_DOUBLE_EQ(JointOf(pane, 0)->GetAngle(), 0.0);
    EXPECT_EQ(cursors, (std::vector<qint64>{ColourCursor(207), ColourCursor(205), ColourCursor(209), -Qt::ArrowCursor,
                                            ColourCursor(213)}));
    // Makes sure these two have different keys; otherwise the list above would still match if one
    // were shown for the other.
    EXPECT_NE(ColourCursor(207), ColourCursor(209));

    // The click need not hit the joint exactly: three units beside it still append, and the new
    // piece is joined by its own joint 0.
    Clicks(Offset(end, -3, 0), 1);
    ASSERT_EQ(Elements().size(), 2u);
    EXPECT_EQ(JointOf(pane, 1)->GetConnection(), JointOf(Elements()[1], 0));
    EData.edPaletteItem = nullptr;
}
} // namespace

namespace
{
// The corner at (100, 60) is dragged by (40, 5) with shift held. Squaring drops the 40, so x stays
// that of the point before it, and y becomes 60 + 5 = 65 within the rounding of the mouse
// position.
TEST_F(DragElementPaneTest, APolygonPointFollowsTheMouseShiftSquaresItAndTheReleasePostsOneUndoableEdit)
{
    const auto triangle = ElementBuilders::Polygon({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}});
    CDDItem* pane = CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, 500.0, 500.0, triangle.get()),
                                            CDDItem::kKeepOnTop, false, 1);
    auto* poly = static_cast<CPolyBIG*>(pane->GetElement()->GetBIGAtIndex(0));
    const CPoint position = PositionOf(pane);
    const CPoint corner = poly->GetPoints()[2];
    // Corner points are relative to the shape, so the handle on the canvas is the pane's position
    // plus the shape's offset plus the corner.
    const SPoint32 handle{static_cast<std::int32_t>(std::lround(position.x + poly->GetItemXOffset() + corner.x)),
                          static_cast<std::int32_t>(std::lround(position.y + poly->GetItemYOffset() + corner.y))};
    ASSERT_EQ(pane->MouseIsCloseToPolyPoint(handle), 2);
    const auto before = Bytes();

    Drag(handle, {Offset(handle, 5, 2), Offset(handle, 40, 5)}, shiftKey);

    const std::vector<CPoint> points = poly->GetPoints();
    ASSERT_EQ(points.size(), 3u);
    // Squared to the point before it: the segment stays vertical, the point went down.
    EXPECT_NEAR(points[2].x, points[1].x, 1e-9);
    EXPECT_NEAR(points[2].y - points[1].y, 65.0, 1.0);
    // The release must also end the editing state, which is static: no active point (-1) and no
    // active item, or the next press would find the old ones.
    EXPECT_EQ(CDDItem::GetActivePolyPoint(), -1);
    EXPECT_EQ(CDDItem::sActiveItem, nullptr);
    // A single undo has to bring back the bytes, so the moves in between must not have posted
    // edits of their own.
    Undo();
    EXPECT_EQ(Bytes(), before);
}
} // namespace
