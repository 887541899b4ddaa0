/*
 * Drives the program's element commands (rotate, move, cut, paste, clone, recolour and more) on a
 * small worksheet and checks what each leaves behind. A test selects some of the fixture's
 * elements, calls the command on App(), then compares the serialized layout or reads positions,
 * status text, alerts and recorded sounds. Much of the state is shared and outlives a single call:
 * EData holds the current colour, line width and worksheet, and the clipboard and service recorder
 * are reached as singletons. Tests therefore clear the recorder just before the step whose sounds,
 * beeps or alerts they count. A derived fixture adds toolbar controls for the commands that read
 * from them.
 */
#include "app/ViewWindowFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "app/UGenericFlexTrack.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/services/IClipboard.h"
#include "ui/toolkit/dialogs/CColorPicker.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace
{
using testing::HasSubstr;

// The window fixture with three elements: a straight of 100 mm at (100, 100), a circle of
// radius 10 at (300, 100) and a rectangle of 40 x 20 at (100, 300), none selected.
class ElementCommandsTest : public CViewWindowFixture
{
protected:
    void SetUp() override
    {
        CViewWindowFixture::SetUp();
        // The clipboard is one shared object, so data left in it by an earlier test would make
        // CanPaste() true where a test expects an empty clipboard.
        Clipboard::Get().Clear();
        using namespace ElementBuilders;
        // The order is relied on throughout: 0 is the straight, 1 the circle, 2 the rectangle.
        // Inserting an element in the middle would shift the indexes the tests use.
        mElements = {Place(*StraightElement(100.0), 100.0, 100.0), Place(*Circle(10.0), 300.0, 100.0),
                     Place(*Rectangle(40.0, 20.0), 100.0, 300.0)};
        // Comes last, so that nothing recorded while the elements were placed counts in a test.
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        Clipboard::Get().Clear();
        CViewWindowFixture::TearDown();
    }

    static CPoint PositionOf(const CDDItem* pane)
    {
        CPoint position;
        pane->GetPosition(position);
        return position;
    }
    // Read from the worksheet rather than from mElements, which edits do not update.
    static std::size_t ElementCount() { return Worksheet().GetElements().size(); }

    // The mouse last seen over the canvas at the model point.
    void MouseAt(double x, double y)
    {
        // Only an active canvas follows the mouse.
        mWindow->Show();
        mWindow->Select();
        // Model coordinates become whole image pixels, the fraction cut off: at zoom 1, 500.4
        // becomes pixel 500. Tests that compare with the mouse position have to allow for this.
        const double zoom = Worksheet().GetZoomFactor();
        SPoint32 point;
        mCanvasView->ImageToLocalPoint(
            SPoint32{static_cast<std::int32_t>(x * zoom), static_cast<std::int32_t>(y * zoom)}, point);
        // MouseWithin gets its point in port coordinates, so the image point is taken through the
        // view's local coordinates first.
        mCanvasView->LocalToPortPoint(point);
        mCanvasView->MouseWithin(point, EventRecord{});
    }

    // Exactly one beep is required, so a command that refuses once for each element fails here
    // too.
    bool Refused() const { return StatusText() == Text300(25) && Beeps() == 1; }

    // The texts of the sounds played, in order. Entries of the "sound" service that are not of
    // kind "play" are left out.
    static std::vector<std::string> Sounds()
    {
        std::vector<std::string> played;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            if (entry.kind == "play") {
                played.push_back(entry.text);
            }
        }
        return played;
    }

    // Filled by SetUp only. An element added by a paste or clone is found as the last of the
    // worksheet's elements instead.
    std::vector<CDDItem*> mElements;
};

struct SEdit
{
    const char* name;
    // Indexes into mElements, not pointers, because the fixture is rebuilt after each row and the
    // panes are then new ones. Empty means nothing is selected and the edit names its element
    // itself.
    std::vector<int> selected;
    std::function<void(AppQuorvel&, const std::vector<CDDItem*>&)> edit;
};

// A single Undo must bring back the exact bytes and a single Redo the edited ones. An edit that
// posted two actions would stop halfway at the first Undo.
TEST_F(ElementCommandsTest, EachEditIsOneActionThatUndoRestoresByteForByte)
{
    const SEdit edits[] = {
        {"rotate one by 90", {0}, [](AppQuorvel& app, auto&) { app.RotateSelection(90.0, 2, false); }},
        {"rotate one to 30", {1}, [](AppQuorvel& app, auto&) { app.RotateSelection(30.0, 1, true); }},
        {"rotate three about their centre",
         {0, 1, 2},
         [](AppQuorvel& app, auto&) { app.RotateSelection(15.0, 2, false); }},
        {"step-rotate two", {0, 2}, [](AppQuorvel& app, auto&) { app.RotateSelectionStep(-1.0); }},
        {"move one", {2}, [](AppQuorvel& app, auto&) { app.MoveSelection(2, optionKey); }},
        {"move several", {0, 1}, [](AppQuorvel& app, auto&) { app.MoveSelection(3, shiftKey); }},
        {"clear", {0, 2}, [](AppQuorvel& app, auto&) { app.ClearSelection(); }},
        {"cut", {1, 2}, [](AppQuorvel& app, auto&) { app.CutCopySelection(1); }},
        {"cut one element", {}, [](AppQuorvel& app, auto& e) { app.CutCopyElement(e[2], 1); }},
        {"delete one element", {}, [](AppQuorvel& app, auto& e) { app.DeleteElement(e[1]); }},
        {"colour",
         {0, 1},
         [](AppQuorvel& app, auto&) {
             // The command takes no colour argument; it applies the current colour held in EData.
             EData.edColor = RGBColor{0xFFFF, 0, 0};
             app.ColorizeSelection();
         }},
        {"line width",
         {1, 2},
         [](AppQuorvel& app, auto&) {
             // Set directly in EData here. In the toolbar test further down the line width control
             // supplies the value.
             EData.edLineThickness = 5;
             app.SetSelectionLineWidth();
         }},
        {"clone", {1}, [](AppQuorvel& app, auto&) { app.CloneSelectedElement(); }},
        {"copy and paste in place",
         {0, 1},
         [](AppQuorvel& app, auto&) {
             // The argument 2 copies and leaves the elements in place, while 1 cuts them. The copy
             // changes nothing in the layout, so the one Undo has to take back the paste.
             app.CutCopySelection(2);
             app.PasteElements(true);
         }},
        {"copy and paste at the mouse",
         {2},
         [](AppQuorvel& app, auto&) {
             app.CutCopySelection(2);
             app.PasteElements(false);
         }},
    };
    for (const SEdit& c : edits) {
        SCOPED_TRACE(c.name);
        std::vector<CDDItem*> selected;
        for (int index : c.selected) {
            selected.push_back(mElements[index]);
        }
        // Selecting comes before the first snapshot, so that a change of selection is not taken
        // for part of the edit.
        SelectOnly(selected);
        const std::vector<std::uint8_t> before = LayoutBytes();
        c.edit(App(), mElements);
        const std::vector<std::uint8_t> after = LayoutBytes();
        // Guards against an edit that does nothing, for which the comparisons after Undo and Redo
        // would prove nothing.
        EXPECT_NE(after, before);
        Undo();
        EXPECT_EQ(LayoutBytes(), before);
        Redo();
        EXPECT_EQ(LayoutBytes(), after);
        // Afresh for the next edit.
        TearDown();
        SetUp();
    }
}

TEST_F(ElementCommandsTest, KeyMovesStepInPixelsOfTheZoom)
{
    struct SMove
    {
        int direction;
        std::uint32_t modifiers;
        double zoom;
        double dx;
        double dy;
    };
    // Directions 1 to 4 are up, right, down and left; other values move nothing. The step is 1
    // pixel, 10 with shift and 100 with option, and option wins when both are held. Divided by the
    // zoom it gives model units: 100 pixels at zoom 0.5 are 200, and 10 pixels at zoom 2 are 5.
    const SMove moves[] = {
        {2, optionKey, 0.5, 200.0, 0.0}, {1, 0, 1.0, 0.0, -1.0},
        {3, shiftKey, 2.0, 0.0, 5.0},    {4, shiftKey | optionKey, 1.0, -100.0, 0.0},
        {5, optionKey, 1.0, 0.0, 0.0},   {0, 0, 1.0, 0.0, 0.0},
    };
    for (const SMove& m : moves) {
        SCOPED_TRACE(testing::Message() << m.direction << " " << m.modifiers << " " << m.zoom);
        Worksheet().SetZoomFactor(m.zoom);
        // One element and several are moved by the same table; the rectangle is in both selections
        // and is the one measured.
        for (const std::vector<CDDItem*>& selection :
             {std::vector<CDDItem*>{mElements[2]}, std::vector<CDDItem*>{mElements[1], mElements[2]}}) {
            SelectOnly(selection);
            // Read anew each time because the moves add up. The rectangle starts at x 100, stands
            // at 500 after the first row's two moves and at 300 after the fourth row. With the
            // leftward row first, its second move would leave the worksheet.
            const CPoint before = PositionOf(mElements[2]);
            App().MoveSelection(m.direction, m.modifiers);
            EXPECT_NEAR(PositionOf(mElements[2]).x - before.x, m.dx, 1e-9);
            EXPECT_NEAR(PositionOf(mElements[2]).y - before.y, m.dy, 1e-9);
        }
    }
}

TEST_F(ElementCommandsTest, AMoveOrTurnOffTheWorksheetIsRefusedAndChangesNothing)
{
    using namespace ElementBuilders;
    // With no room above or to the left, even the plain one-pixel step must be refused. Turned
    // upright about its middle, the 40 x 20 shape would stand 40 high and reach past the top edge.
    CDDItem* corner = Place(*Rectangle(40.0, 20.0), 0.0, 0.0);
    const std::vector<std::function<void()>> attempts = {
        [&] { App().MoveSelection(4, 0); },
        [&] { App().MoveSelection(1, shiftKey); },
        [&] { App().RotateSelection(90.0, 2, false); },
    };
    for (const auto& attempt : attempts) {
        SelectOnly({corner});
        CServiceRecorder::Instance().Clear();
        const std::vector<std::uint8_t> before = LayoutBytes();
        attempt();
        EXPECT_TRUE(Refused());
        EXPECT_EQ(LayoutBytes(), before);
    }
    // Several elements: one of them at the edge keeps them all.
    SelectOnly({corner, mElements[1]});
    CServiceRecorder::Instance().Clear();
    const std::vector<std::uint8_t> before = LayoutBytes();
    // The circle alone has room to the left. Unchanged bytes show that it was not moved ahead of
    // the check on the corner element.
    App().MoveSelection(4, optionKey);
    EXPECT_TRUE(Refused());
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(ElementCommandsTest, TheCommaKeyTurnsOneElementRelativelyAndSeveralAboutTheirCentre)
{
    SelectOnly({mElements[0]});
    App().RotateSelection(-1.0, 2, false);
    // The straight starts at angle 0, so a relative turn by -1 ends at -1.
    EXPECT_NEAR(mElements[0]->GetElement()->GetAngle(), -1.0, 1e-9);

    // The straight is already at -1 from the step above and goes further the same way. A step in
    // the opposite direction would bring it back to 0 and fail the check in the loop.
    SelectOnly(mElements);
    CPoint centre;
    UItemVecOperations::GetElementVectorCenter(mElements, centre);
    App().RotateSelectionStep(-1.0);
    for (CDDItem* pane : mElements) {
        EXPECT_NE(pane->GetElement()->GetAngle(), 0.0);
    }
    CPoint after;
    UItemVecOperations::GetElementVectorCenter(mElements, after);
    // The centre is worked out again from the turned elements, so it is compared with half a unit
    // of tolerance rather than exactly.
    EXPECT_NEAR(after.x, centre.x, 0.5);
    EXPECT_NEAR(after.y, centre.y, 0.5);
}

TEST_F(ElementCommandsTest, RotatingNothingSaysTheSelectionIsEmpty)
{
    // Called directly with an empty list, the several-element rotation raises an alert.
    // RotateSelection with nothing selected takes another path, checked below.
    App().RotateElementVector(10.0, {});
    ASSERT_EQ(AlertTexts().size(), 1u);
    EXPECT_THAT(AlertTexts()[0], HasSubstr("selection is empty"));
    // One element or none takes the single-element path: nothing selected, nothing done.
    const std::vector<std::uint8_t> before = LayoutBytes();
    App().RotateSelection(10.0, 2, false);
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(ElementCommandsTest, CuttingTheSelectionTakesItsGroupsButOneElementGoesAlone)
{
    SelectOnly({mElements[0], mElements[1]});
    ASSERT_NE(UGroups::CreateGroupFromItemVec(&Worksheet(), {mElements[0], mElements[1]}), nullptr);

    // Copying a single member of a group writes the item and element flavours but no group, and
    // leaves all three elements in the layout.
    App().CutCopyElement(mElements[0], 2);
    EXPECT_TRUE(Clipboard::Get().HasData(UItemVecOperations::kItemFlavour));
    EXPECT_TRUE(Clipboard::Get().HasData(UItemVecOperations::kElementFlavour));
    EXPECT_FALSE(Clipboard::Get().HasData(UGroups::kGroupFlavour));
    EXPECT_EQ(ElementCount(), 3u);

    SelectOnly({mElements[0], mElements[1]});
    App().CutCopySelection(1);
    EXPECT_TRUE(Clipboard::Get().HasData(UGroups::kGroupFlavour));
    // The element flavour came from the copy above. Its absence shows that the cut replaced the
    // clipboard's contents instead of adding to them.
    EXPECT_FALSE(Clipboard::Get().HasData(UItemVecOperations::kElementFlavour));
    EXPECT_EQ(ElementCount(), 1u);
    EXPECT_TRUE(App().CanPaste());

    App().PasteElements(true);
    EXPECT_EQ(ElementCount(), 3u);
    // One group, not two: the cut took the old group away with its elements, and the paste made it
    // again.
    EXPECT_EQ(Worksheet().GetGroups().size(), 1u);
}

TEST_F(ElementCommandsTest, PasteGoesToTheMouseElseToTheCornerElseIsRefused)
{
    SelectOnly({mElements[2]});
    App().CutCopySelection(2);

    // The rectangle's centre at the mouse.
    MouseAt(500.0, 400.0);
    App().PasteElements(false);
    ASSERT_EQ(ElementCount(), 4u);
    CPoint centre;
    UItemVecOperations::GetElementVectorCenter({Worksheet().GetElements().back()}, centre);
    // Within one unit, since the mouse position passes through whole pixels.
    EXPECT_NEAR(centre.x, 500.0, 1.0);
    EXPECT_NEAR(centre.y, 400.0, 1.0);

    // The mouse at the worksheet's corner: the rectangle would reach out; its top left goes
    // to (50, 50).
    MouseAt(0.0, 0.0);
    // Centred on (0, 0), the 40 x 20 rectangle would span -20 to 20 and -10 to 10, partly outside
    // the worksheet.
    App().PasteElements(false);
    ASSERT_EQ(ElementCount(), 5u);
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds({Worksheet().GetElements().back()}, origin, size, 2);
    EXPECT_NEAR(origin.x, 50.0, 1e-6);
    EXPECT_NEAR(origin.y, 50.0, 1e-6);

    // Pasted in place after the worksheet shrank below the copied position.
    Worksheet().SetWidthHeight(200, 200);
    CServiceRecorder::Instance().Clear();
    const std::size_t count = ElementCount();
    // The rectangle was copied at y 300 and the worksheet is now only 200 high. Pasting in place
    // has no fallback to the corner: it is refused and adds nothing.
    App().PasteElements(true);
    EXPECT_EQ(ElementCount(), count);
    EXPECT_TRUE(Refused());
}

TEST_F(ElementCommandsTest, PasteWithoutAWorksheetOrClipboardDoesNothing)
{
    // Holds only because SetUp emptied the clipboard.
    EXPECT_FALSE(App().CanPaste());
    App().PasteElements(false);
    EXPECT_EQ(ElementCount(), 3u);
    EXPECT_TRUE(Alerts().empty());

    // Deliberately unreadable records. The single alert expected below is about the worksheet, so
    // its absence has to be noticed before the records are judged.
    Clipboard::Get().PutData(UItemVecOperations::kItemFlavour, {1, 2, 3});
    EData.edWorksheet.reset();
    EXPECT_FALSE(App().CanPaste());
    App().PasteElements(false);
    ASSERT_EQ(AlertTexts().size(), 1u);
    EXPECT_THAT(AlertTexts()[0], HasSubstr("No worksheet to paste into"));
}

// Clipboard data any program may have placed: damage is the user's input, said as such once,
// and nothing is pasted, not even the elements of damaged groups.
TEST_F(ElementCommandsTest, ADamagedClipboardPastesNothingAndSaysItHoldsNothingUsable)
{
    SelectOnly({mElements[0], mElements[1]});
    ASSERT_NE(UGroups::CreateGroupFromItemVec(&Worksheet(), {mElements[0], mElements[1]}), nullptr);
    App().CutCopySelection(2);
    // Copied out by value, because the next copy command replaces what the clipboard holds. These
    // intact bytes are the source of the truncated cases.
    const std::vector<std::uint8_t> records = *Clipboard::Get().GetData(UItemVecOperations::kItemFlavour);
    App().CutCopyElement(mElements[2], 2);
    const std::vector<std::uint8_t> block = *Clipboard::Get().GetData(UItemVecOperations::kElementFlavour);
    using Bytes = std::vector<std::uint8_t>;
    // One row per kind of damage. An empty member means that flavour is not put on the clipboard
    // at all, so each row damages one thing only. The last row pairs intact records with
    // unreadable groups.
    const struct
    {
        const char* what;
        Bytes records;
        Bytes block;
        Bytes groups;
    } cases[] = {
        {"records of garbage", {1, 2, 3}, {}, {}},
        {"records cut short", Bytes(records.begin(), records.end() - 9), {}, {}},
        {"one element's block cut short", {}, Bytes(block.begin(), block.begin() + block.size() / 2), {}},
        {"groups of garbage", records, {}, {7, 0, 0, 0, 7, 7, 7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clipboard::Get().Clear();
        for (const auto& [flavour, bytes] :
             {std::pair{UItemVecOperations::kItemFlavour, &c.records},
              std::pair{UItemVecOperations::kElementFlavour, &c.block}, std::pair{UGroups::kGroupFlavour, &c.groups}}) {
            if (!bytes->empty()) {
                Clipboard::Get().PutData(flavour, *bytes);
            }
        }
        CServiceRecorder::Instance().Clear();
        const std::vector<std::uint8_t> before = LayoutBytes();
        App().PasteElements(false);
        EXPECT_EQ(LayoutBytes(), before);
        // Asserted rather than expected, as the next lines read the first alert.
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, Text300(1251));
        EXPECT_EQ(Alerts()[0].text, Text300(1252));
    }
}

TEST_F(ElementCommandsTest, ClearingWithNothingSelectedPostsNothing)
{
    SelectOnly({mElements[0]});
    // Puts a known action in the undo slot, which an empty clear must leave untouched.
    App().MoveSelection(2, 0);
    const std::vector<std::uint8_t> moved = LayoutBytes();
    SelectOnly({});
    App().ClearSelection();
    EXPECT_EQ(ElementCount(), 3u);
    // The undo still takes back the move, not an empty clear.
    Undo();
    EXPECT_NE(LayoutBytes(), moved);
    // The straight is back at its starting x, so the action undone was the move.
    EXPECT_NEAR(PositionOf(mElements[0]).x, 100.0, 1e-9);
}

TEST_F(ElementCommandsTest, ACloneInTheTopLeftCornerLandsBelowRight)
{
    using namespace ElementBuilders;
    CDDItem* corner = Place(*Circle(10.0), 0.0, 0.0);
    SelectOnly({corner});
    App().CloneSelectedElement();
    // Three from the fixture, the corner circle and its clone.
    ASSERT_EQ(ElementCount(), 5u);
    const CPoint clone = PositionOf(Worksheet().GetElements().back());
    // Below left would lie outside the worksheet at x 0, so the clone has to go to the right.
    EXPECT_GT(clone.x, 0.0);
    EXPECT_GT(clone.y, 0.0);
    EXPECT_FALSE(StatusText().empty());

    // An element in the middle: the first try, below left.
    SelectOnly({mElements[1]});
    App().CloneSelectedElement();
    const CPoint middle = PositionOf(Worksheet().GetElements().back());
    EXPECT_LT(middle.x, 300.0);
    EXPECT_GT(middle.y, 100.0);
}

TEST_F(ElementCommandsTest, TurningAboutTheConnectedJointSnapsTheNextJoint)
{
    using namespace ElementBuilders;
    // The fixture's straight runs from x 100 to 200, so this one begins exactly where it ends and
    // SnapCloseJoints can connect the two.
    CDDItem* second = Place(*StraightElement(100.0), 200.0, 100.0);
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    SelectOnly({second});
    // Taken after the snapping, so the Undo below has to restore the connected state, not the
    // state before it.
    const std::vector<std::uint8_t> before = LayoutBytes();
    CServiceRecorder::Instance().Clear();

    App().RotateElementAroundConnectedJoint();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"4"});
    EXPECT_THAT(StatusText(), HasSubstr("joint 2"));
    EXPECT_NE(LayoutBytes(), before);
    Undo();
    EXPECT_EQ(LayoutBytes(), before);

    struct SUnsuitable
    {
        CDDItem* element;
        int status;
    };
    // The two shapes give one status message; a track with no neighbour to be connected to gives
    // another.
    for (const SUnsuitable& c : {SUnsuitable{mElements[1], 94}, SUnsuitable{mElements[2], 94},
                                 SUnsuitable{Place(*StraightElement(50.0), 600.0, 600.0), 95}}) {
        SelectOnly({c.element});
        App().RotateElementAroundConnectedJoint();
        EXPECT_EQ(StatusText(), Text300(c.status));
    }
}

TEST_F(ElementCommandsTest, ANewTextElementGoesToTheMouseInTheCurrentColour)
{
    EData.edColor = RGBColor{0, 0x8000, 0};
    EData.edFillFlag = true;
    // Fractions on purpose: 400.7 has to come out as 400, where rounding would give 401.
    MouseAt(500.4, 400.7);
    const std::vector<std::uint8_t> before = LayoutBytes();
    App().NewTextElement();
    ASSERT_EQ(ElementCount(), 4u);
    CDDItem* text = Worksheet().GetElements().back();
    EXPECT_TRUE(UElementInspector::IsTextElement(text->GetElement()));
    // Whole millimetres.
    EXPECT_EQ(PositionOf(text).x, 500.0);
    EXPECT_EQ(PositionOf(text).y, 400.0);
    // The colour was set in EData before the command, which takes no colour of its own.
    EXPECT_EQ(text->GetColor(), (RGBColor{0, 0x8000, 0}));
    Undo();
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(ElementCommandsTest, MessagesForMissingElements)
{
    App().ShowElementInfo(nullptr, true);
    SelectOnly({});
    App().EditElement(nullptr);
    App().InsertGenericFlexTrack();
    // Read once after all three calls. Each must raise exactly one alert, and the indexes follow
    // the order of the calls.
    const std::vector<std::string> texts = AlertTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_THAT(texts[0], HasSubstr("No item provided."));
    EXPECT_THAT(texts[1], HasSubstr("No element selected?"));
    EXPECT_EQ(Alerts()[2].title, Text300(101));
}

TEST(ElementCommandsGenericFlexTrack, TheLengthFollowsTheScale)
{
    // Probes the ends of each range: 13 and 16 give 900, 17 and 21 give 1500, while 11, 12 and 22
    // stand alone. Scales outside 11 to 22, such as 10, 23 and 0, fall back to 1000.
    const std::pair<tModelScale, double> cases[] = {{11, 300.0},  {12, 500.0}, {13, 900.0},  {16, 900.0},  {17, 1500.0},
                                                    {21, 1500.0}, {22, 900.0}, {10, 1000.0}, {23, 1000.0}, {0, 1000.0}};
    for (const auto& [scale, length] : cases) {
        EXPECT_EQ(UGenericFlexTrack::LengthForScale(scale), length) << scale;
    }
}

TEST_F(ElementCommandsTest, TheGenericFlexTrackTakesTheLibrarysDimensionsAndWaitsForAClick)
{
    CRailSet library{std::filesystem::path("test.rset")};
    library.SetModelScale(12);
    library.SetTrackGauge(9.0);
    library.SetTrackbedWidth(20.0);
    UGenericFlexTrack::OfferForPlacing(library);
    // The track is held by the canvas and not yet part of the worksheet; the tool mode checked
    // below is the one that waits for the placing click.
    const CCompositeItemGeometry* held = mCanvasView->GetHeldElement();
    ASSERT_NE(held, nullptr);
    const auto* flex = dynamic_cast<const CFlexTrackBIG*>(held->GetBIGAtIndex(0));
    ASSERT_NE(flex, nullptr);
    // Scale 12 gives 500, as in the table of the test above.
    EXPECT_EQ(flex->GetMaxLength(), 500.0);
    EXPECT_EQ(held->GetModelScale(), 12);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolPlaceHeldElement);
    EXPECT_FALSE(StatusText().empty());
}
} // namespace

namespace
{
// Counts the colour well's messages.
class CWellListener : public LListener
{
public:
    // Messages other than the well's own are ignored, so the count stays exact if the listener
    // hears further ones.
    void ListenToMessage(MessageT message, void*) override
    {
        if (message == kWellMessage) {
            ++mTold;
        }
    }
    // The same value is handed to the colour control as its message when the toolbar fixture
    // builds it.
    static constexpr MessageT kWellMessage = 100009;
    int mTold = 0;
};

// Adds a colour well and a line width control to the toolbar window, together with a listener and
// a scripted colour picker, for the commands that work through these controls.
class ElementCommandsToolbarTest : public ElementCommandsTest
{
protected:
    void SetUp() override
    {
        ElementCommandsTest::SetUp();
        LWindow* toolbar = Window(CQVWindows::kToolbar);
        SPaneInfo pane;
        pane.width = 40;
        pane.height = 40;
        pane.paneID = 3338;
        // The raw pointer is kept before ownership moves to the toolbar, so mWell is valid only as
        // long as the toolbar keeps the pane. The width control below is handled the same way.
        auto well = std::make_unique<CToolbarColorCtrl>(pane, CWellListener::kWellMessage, 32, 500, 38);
        mWell = well.get();
        toolbar->AdoptSubPane(std::move(well));
        pane.paneID = 3339;
        auto widths = std::make_unique<CToolbarLineWidthCtrl>(pane, 3339, 32, 500, 39);
        mWidths = widths.get();
        toolbar->AdoptSubPane(std::move(widths));
        mWell->AddListener(&mListener);
        // The default picker is a shared instance, so its answers and call count are reset both
        // before and after each test.
        mPicker = &ColorPickerService::DefaultInstance();
        mPicker->Reset();
    }
    void TearDown() override
    {
        mPicker->Reset();
        ElementCommandsTest::TearDown();
    }

    CToolbarColorCtrl* mWell = nullptr;
    CToolbarLineWidthCtrl* mWidths = nullptr;
    CWellListener mListener;
    CHeadlessColorPicker* mPicker = nullptr;
};

TEST_F(ElementCommandsToolbarTest, ThePickerStartsFromTheSelectedColourAndACancelTellsNothing)
{
    const RGBColor blue{0, 0, 0xFFFF};
    mElements[1]->SetColor(blue);
    SelectOnly({mElements[1], mElements[2]});
    const std::vector<std::uint8_t> before = LayoutBytes();

    // No answer is queued after the reset, which acts as a cancel. The picker still opens with the
    // circle's blue, and that colour stays in EData, but no message is sent and the layout is
    // unchanged.
    App().PickSelectionColor();
    EXPECT_EQ(mPicker->GetCalls(), 1);
    EXPECT_EQ(mPicker->GetLastShown(), blue);
    EXPECT_EQ(EData.edColor, blue);
    EXPECT_EQ(mListener.mTold, 0);
    EXPECT_EQ(LayoutBytes(), before);

    const RGBColor green{0, 0xFFFF, 0};
    mPicker->SetNextAnswer(green);
    App().PickSelectionColor();
    // Only an accepted colour reaches the well, which then tells its listener once.
    EXPECT_EQ(mListener.mTold, 1);
    EXPECT_EQ(mWell->GetColor(), green);
}

TEST_F(ElementCommandsToolbarTest, TheLineWidthComesFromTheToolbar)
{
    mWidths->SetCurrentWidth(6);
    SelectOnly({mElements[2]});
    App().SetSelectionLineWidth();
    // The command copied the control's width into EData before applying it to the selection.
    EXPECT_EQ(EData.edLineThickness, 6);
    const std::vector<std::uint8_t> after = LayoutBytes();
    Undo();
    EXPECT_NE(LayoutBytes(), after);

    // Nothing selected: only the current width follows the control.
    SelectOnly({});
    mWidths->SetCurrentWidth(3);
    const std::vector<std::uint8_t> before = LayoutBytes();
    App().SetSelectionLineWidth();
    EXPECT_EQ(EData.edLineThickness, 3);
    EXPECT_EQ(LayoutBytes(), before);
}

TEST_F(ElementCommandsTest, JointsThatComeApartOrTogetherAreHeard)
{
    using namespace ElementBuilders;
    CDDItem* second = Place(*StraightElement(100.0), 200.0, 100.0);
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    SelectOnly({second});
    CServiceRecorder::Instance().Clear();
    // Ten pixels to the right pull the second straight off the first, and the separation is the
    // only sound.
    App().MoveSelection(2, shiftKey);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"1"});

    CServiceRecorder::Instance().Clear();
    // The same step back brings the joints together again.
    App().MoveSelection(4, shiftKey);
    // The move's own snapping may sound too; the count is of joints, two per connection.
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back(), "0");
    EXPECT_THAT(Sounds(), testing::Not(testing::Contains("1")));
    // One connection was made, and with two joints to a connection the message counts 2.
    EXPECT_EQ(StatusText(), VKUStr::FormatIndString(ProgramText(99), 2));
}
} // namespace
