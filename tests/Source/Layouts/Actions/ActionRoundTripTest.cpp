// Every undoable action on the small layout: after perform, Undo and Redo the layout file
// written from the live worksheet is byte for byte the one before the action (after Undo)
// and the one after the first perform (after Redo).
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/Layouts/Actions/CIA_ColorizeItem.h"
#include "Source/Layouts/Actions/CIA_FlexItemModified.h"
#include "Source/Layouts/Actions/CIA_InsertItem.h"
#include "Source/Layouts/Actions/CIA_ItemOrder.h"
#include "Source/Layouts/Actions/CIA_JointRotateItem.h"
#include "Source/Layouts/Actions/CIA_MoveItem.h"
#include "Source/Layouts/Actions/CIA_OvalItemModified.h"
#include "Source/Layouts/Actions/CIA_PolyItemModified.h"
#include "Source/Layouts/Actions/CIA_PolyPointDel.h"
#include "Source/Layouts/Actions/CIA_PolyPointInsert.h"
#include "Source/Layouts/Actions/CIA_PolyPointsEdit.h"
#include "Source/Layouts/Actions/CIA_RectItemModified.h"
#include "Source/Layouts/Actions/CIA_RotateItem.h"
#include "Source/Layouts/Actions/CIA_SnapItem.h"
#include "Source/Layouts/Actions/CIA_TextItemModified.h"
#include "Source/Layouts/Actions/CIVA_ColorizeSelection.h"
#include "Source/Layouts/Actions/CIVA_CreateGroup.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CIVA_DissolveAllGroups.h"
#include "Source/Layouts/Actions/CIVA_DissolveGroup.h"
#include "Source/Layouts/Actions/CIVA_EditAllWorksheetElements.h"
#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"
#include "Source/Layouts/Actions/CIVA_MoveItemVec.h"
#include "Source/Layouts/Actions/CIVA_MoveItemVector.h"
#include "Source/Layouts/Actions/CIVA_RotateItemVec.h"
#include "Source/Layouts/Actions/CIVA_SelectionOrder.h"
#include "Source/Layouts/Actions/CIVA_SetLWSelection.h"
#include "Source/Layouts/Actions/CWA_AddLayer.h"
#include "Source/Layouts/Actions/CWA_DeleteLayer.h"
#include "Source/Layouts/Actions/CWA_HideAllButActiveLayer.h"
#include "Source/Layouts/Actions/CWA_HideShowLayer.h"
#include "Source/Layouts/Actions/CWA_ItemsToLayer.h"
#include "Source/Layouts/Actions/CWA_LockUnlockLayer.h"
#include "Source/Layouts/Actions/CWA_RenameLayer.h"
#include "Source/Layouts/Actions/CWA_ReorderLayer.h"
#include "Source/Layouts/Actions/CWA_SetENColor.h"
#include "Source/Layouts/Actions/CWA_SetENSize.h"
#include "Source/Layouts/Actions/CWA_SetElementLabelFlag.h"
#include "Source/Layouts/Actions/CWA_SetGridDrawSwitch.h"
#include "Source/Layouts/Actions/CWA_SetGridSize.h"
#include "Source/Layouts/Actions/CWA_SetItemGrade.h"
#include "Source/Layouts/Actions/CWA_SetPrefixInfix.h"
#include "Source/Layouts/Actions/CWA_SetPrefixSwitch.h"
#include "Source/Layouts/Actions/CWA_SetTrackStyle.h"
#include "Source/Layouts/Actions/CWA_SetWSColors.h"
#include "Source/Layouts/Actions/CWA_ShowAllLayers.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemHeightMap.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"

#include <functional>

using namespace ElementBuilders;

namespace
{
// Gives the factories in the case table short ways to the layout. The members are public because
// the factories reach them through a reference to this class, and protected members could not be
// reached that way from the class derived for the test body.
class ActionRoundTripTest : public ActionFixture
{
public:
    using Make = std::function<std::unique_ptr<LAction>(ActionRoundTripTest&)>;
    // The factory runs once per case, after Build, so it sees the pointers of the current layout
    // and may prepare that layout before it makes the action.
    struct SCase
    {
        const char* name;
        Make make;
    };

    CWorksheet* WS() { return &Worksheet(); }
    // Adds to the selection. Build leaves all six elements deselected, so in a factory the listed
    // ones are the whole selection.
    void Select(std::initializer_list<int> indices)
    {
        for (int i : indices) {
            mE[static_cast<std::size_t>(i)]->Select(1);
        }
    }
    // Returns the name by value, so the old name handed to an edit does not change when the
    // element is renamed.
    std::string NameOf(int i) { return mE[static_cast<std::size_t>(i)]->GetElement()->GetName(); }
    // Null if the element's first part is not a polygon. The cases ask for index 5 only, the
    // triangle.
    CPolyBIG* Poly(int i)
    {
        return dynamic_cast<CPolyBIG*>(mE[static_cast<std::size_t>(i)]->GetElement()->GetBIGAtIndex(0));
    }
};

// The first placement is read from the element as it stands, so undo has the true starting point.
// The second one differs in position, height, angle, grade and colour, so undo has to bring back
// all of them and not just the place.
std::unique_ptr<CIA_SnapItem> SnapStraight(ActionRoundTripTest& t, CDDItem* item)
{
    CIA_SnapItem::SPlacement before{item->GetElement()->GetPosition(), item->GetElement()->GetAngle(),
                                    item->GetElement()->GetGrade(), item->GetColor()};
    CIA_SnapItem::SPlacement after{{150.0, 300.0, 5.0}, 30.0, CGradeVector({0, 0, 0}, {100, 0, 0}, 2.0), {65535, 0, 0}};
    (void)t;
    return std::make_unique<CIA_SnapItem>(item, before, after);
}
} // namespace

TEST_F(ActionRoundTripTest, UndoRestoresTheLayoutAndRedoTheFirstPerformByteForByte)
{
    // Each factory returns its own action type, which std::function converts to a unique_ptr to
    // LAction. A new case must change something the layout file stores, as the loop below fails an
    // action that leaves the bytes alone.
    const std::vector<SCase> cases = {
        // --- one element
        {"move", [](auto& t) { return std::make_unique<CIA_MoveItem>(t.mE[2], 500.0, 500.0, 550.0, 530.0, true); }},
        {"rotate", [](auto& t) { return std::make_unique<CIA_RotateItem>(t.mE[3], 0.0, 90.0, true); }},
        {"insert",
         [](auto&) {
             // The element belongs to no worksheet yet; the action owns it and puts it in when
             // performed.
             return std::make_unique<CIA_InsertItem>(
                 std::make_unique<CDDItem>(nullptr, 900.0, 300.0, Circle(15.0).get()), true, false);
         }},
        {"snap", [](auto& t) { return SnapStraight(t, t.mE[0]); }},
        {"rotate at joint",
         [](auto& t) { return std::make_unique<CIA_JointRotateItem>(t.mE[0], 100.0, 100.0, 0.0, 300.0, 300.0, 45.0); }},
        {"colour",
         [](auto& t) {
             return std::make_unique<CIA_ColorizeItem>(t.mE[3], RGBColor{0, 0, 65535}, false);
         }},
        {"text",
         [](auto& t) {
             auto* text = dynamic_cast<CTextBIG*>(t.mE[4]->GetElement()->GetBIGAtIndex(0));
             // This copy is gone when the factory returns, so the action has to take what it needs
             // from it during construction and must not keep the pointer.
             CTextBIG after(text);
             after.SetText("Station");
             return std::make_unique<CIA_TextItemModified>(t.mE[4], text, &after);
         }},
        {"circle",
         [](auto& t) { return std::make_unique<CIA_OvalItemModified>(t.mE[2], 10.0, t.NameOf(2), 25.0, "Pond"); }},
        {"rectangle",
         [](auto& t) {
             // The old size and name have to match what Build made, 40 by 20 and the present name,
             // because they describe the state undo goes back to.
             return std::make_unique<CIA_RectItemModified>(t.mE[3], CPoint{40, 20, 0}, t.NameOf(3), CPoint{60, 35, 0},
                                                           "Shed");
         }},
        {"flex track",
         [](auto& t) {
             auto* flex = dynamic_cast<CFlexTrackBIG*>(t.mE[1]->GetElement()->GetBIGAtIndex(0));
             CFlexTrackBIG after(flex);
             // Only the middle point moves, from y 20 to y 40, and the ends stay put. The trackbed
             // width set next is a second, separate value for undo to restore.
             after.SetPoints({{0, 0, 0}, {60, 40, 0}, {120, 0, 0}});
             after.SetTrackbedWidth(40.0);
             return std::make_unique<CIA_FlexItemModified>(t.mE[1], flex, &after);
         }},
        {"polygon",
         [](auto& t) {
             // The before shape is put together by hand and must describe the triangle exactly,
             // since any field that differs would show up as a byte difference after undo.
             CIA_PolyItemModified::SShape before{t.Poly(5)->GetPoints(), t.NameOf(5), true,
                                                 t.Poly(5)->GetPolySubType()};
             // Four points in place of three, with another name, flag and subtype, so undo also
             // has to take back a change in the number of points.
             CIA_PolyItemModified::SShape after{{{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 40, 0}}, "Field", false, 2};
             return std::make_unique<CIA_PolyItemModified>(t.mE[5], before, after, true);
         }},
        {"order to front", [](auto& t) { return std::make_unique<CIA_ItemOrder>(t.mE[0], CIA_ItemOrder::kToFront); }},
        {"order to back", [](auto& t) { return std::make_unique<CIA_ItemOrder>(t.mE[4], CIA_ItemOrder::kToBack); }},
        {"order to index", [](auto& t) { return std::make_unique<CIA_ItemOrder>(t.mE[5], 2); }},
        {"point drag",
         [](auto& t) {
             // A copy of the points, so the polygon still has its old ones when they are passed as
             // the before state. Point 1 was built at (40, 0) and goes to (60, 10).
             std::vector<CPoint> after = t.Poly(5)->GetPoints();
             after[1] = {60, 10, 0};
             return std::make_unique<CIA_PolyPointsEdit>(t.mE[5], t.Poly(5)->GetPoints(), after, 1, false);
         }},
        {"point delete", [](auto& t) { return std::make_unique<CIA_PolyPointDel>(t.mE[5], 1); }},
        {"point insert before", [](auto& t) { return std::make_unique<CIA_PolyPointInsert>(t.mE[5], 1, 1); }},
        {"point insert after", [](auto& t) { return std::make_unique<CIA_PolyPointInsert>(t.mE[5], 1, 2); }},
        // --- element vectors
        {"insert elements", [](auto&) { return InsertTwoGroupedCircles(true); }},
        {"move selection",
         [](auto& t) {
             // Selecting happens in the factory, before the first bytes are taken, so it belongs
             // to the starting state and not to the change being measured.
             t.Select({2});
             return std::make_unique<CIVA_MoveItemVec>(t.WS(), 20.0, -10.0);
         }},
        {"move elements",
         [](auto& t) { return std::make_unique<CIVA_MoveItemVector>(t.WS(), std::vector{t.mE[4]}, 5.0, -3.0); }},
        {"rotate selection",
         [](auto& t) {
             // The pivot is the text's own position (700, 700), so the quarter turn changes its
             // angle and leaves it in place.
             t.Select({4});
             return std::make_unique<CIVA_RotateItemVec>(t.WS(), CPoint{700, 700, 0}, 90.0);
         }},
        {"delete a group tree",
         [](auto& t) {
             // All members of the inner and the outer group go at once, so undo has to rebuild two
             // groups, one inside the other, along with the elements.
             return std::make_unique<CIVA_DeleteItemVec>(t.WS(), std::vector{t.mE[2], t.mE[3], t.mE[5]});
         }},
        {"delete part of a group",
         [](auto& t) { return std::make_unique<CIVA_DeleteItemVec>(t.WS(), std::vector{t.mE[3]}); }},
        {"delete ungrouped",
         [](auto& t) {
             // Elements 0 and 4 are not neighbours. Undo must put each back at its own index,
             // since the order of the elements shows in the file.
             return std::make_unique<CIVA_DeleteItemVec>(t.WS(), std::vector{t.mE[0], t.mE[4]});
         }},
        {"group",
         [](auto& t) {
             // Two elements without a group, the plain case.
             return std::make_unique<CIVA_CreateGroup>(t.WS(), std::vector{t.mE[0], t.mE[1]});
         }},
        {"group a group",
         [](auto& t) {
             // These two already form the inner group, which lies in the outer one, so the new
             // group has to fit into an existing tree and undo must restore that tree.
             return std::make_unique<CIVA_CreateGroup>(t.WS(), std::vector{t.mE[2], t.mE[3]});
         }},
        {"ungroup inner", [](auto& t) { return std::make_unique<CIVA_DissolveGroup>(t.WS(), t.mInner); }},
        {"ungroup outer", [](auto& t) { return std::make_unique<CIVA_DissolveGroup>(t.WS(), t.mOuter); }},
        {"ungroup all", [](auto& t) { return std::make_unique<CIVA_DissolveAllGroups>(t.WS()); }},
        {"edit whole layout",
         [](auto& t) {
             // Two separate backups of the same layout; the second is then edited by hand to
             // become the state after the action. The live worksheet is not touched until the
             // action is posted.
             std::vector<std::unique_ptr<CDDItem>> before;
             std::vector<int> groupsBefore;
             t.WS()->BackupGroupAndItemVec(before, groupsBefore);
             std::vector<std::unique_ptr<CDDItem>> after;
             std::vector<int> groupsAfter;
             t.WS()->BackupGroupAndItemVec(after, groupsAfter);
             CPoint moved = after[0]->GetElement()->GetPosition();
             moved.x += 40.0;
             after[0]->GetElement()->SetPosition(moved);
             // Drops the copy of element 5, the triangle, which is the last in the list and a
             // member of the outer group. The group list taken with all six elements no longer
             // fits and is replaced on the next line.
             after.pop_back();
             groupsAfter = {0};
             // Both sets of copies pass to the action, which needs one for undo and the other for
             // redo.
             return std::make_unique<CIVA_EditAllWorksheetElements>(t.WS(), std::move(before), groupsBefore,
                                                                    std::move(after), groupsAfter);
         }},
        {"colour selection",
         [](auto& t) {
             t.Select({2});
             return std::make_unique<CIVA_ColorizeSelection>(t.WS(), RGBColor{0, 40000, 0}, false);
         }},
        {"line width",
         [](auto& t) {
             t.Select({2});
             return std::make_unique<CIVA_SetLWSelection>(t.WS(), 4);
         }},
        {"selection to front",
         [](auto& t) {
             // Two elements change places in one action, so undo has to return both to their old
             // indices.
             t.Select({0, 1});
             return std::make_unique<CIVA_SelectionOrder>(t.WS(), UItemVecOperations::kToFront);
         }},
        // --- worksheet settings and layers
        {"grid size", [](auto& t) { return std::make_unique<CWA_SetGridSize>(t.WS(), 25); }},
        {"grid shown", [](auto& t) { return std::make_unique<CWA_SetGridDrawSwitch>(t.WS(), false); }},
        {"track style", [](auto& t) { return std::make_unique<CWA_SetTrackStyle>(t.WS(), 0x21); }},
        {"name infix", [](auto& t) { return std::make_unique<CWA_SetPrefixInfix>(t.WS(), '/'); }},
        {"prefix shown",
         [](auto& t) {
             // Asks for the opposite of the present setting, so the case changes something
             // whatever a new worksheet starts with.
             return std::make_unique<CWA_SetPrefixSwitch>(t.WS(),
                                                          !t.WS()->HasElementLabelFlag(CWorksheet::kShowPrefix));
         }},
        {"name colour",
         [](auto& t) {
             return std::make_unique<CWA_SetENColor>(t.WS(), RGBColor{1, 2, 3});
         }},
        {"name size", [](auto& t) { return std::make_unique<CWA_SetENSize>(t.WS(), 4); }},
        {"label flags", [](auto& t) { return std::make_unique<CWA_SetElementLabelFlag>(t.WS(), 1 | 8, 36); }},
        {"colour scheme", [](auto& t) { return std::make_unique<CWA_SetWSColors>(t.WS(), 3); }},
        {"lock layer", [](auto& t) { return std::make_unique<CWA_LockUnlockLayer>(t.WS(), t.mLayers[1], true); }},
        {"hide layer", [](auto& t) { return std::make_unique<CWA_HideShowLayer>(t.WS(), t.mLayers[2], false); }},
        {"add layer", [](auto& t) { return std::make_unique<CWA_AddLayer>(t.WS(), "Scenery", std::vector{t.mE[4]}); }},
        {"delete layer", [](auto& t) { return std::make_unique<CWA_DeleteLayer>(t.WS(), t.mLayers[1]); }},
        {"rename layer", [](auto& t) { return std::make_unique<CWA_RenameLayer>(t.WS(), t.mLayers[0], "Tracks"); }},
        {"reorder layer", [](auto& t) { return std::make_unique<CWA_ReorderLayer>(t.WS(), t.mLayers[0], 2); }},
        {"show all layers",
         [](auto& t) {
             // Layers start visible, so one is hidden first or the action would have nothing to
             // do. The hidden layer is part of the starting bytes, and undo must hide it again.
             t.mLayers[1]->SetVisible(false);
             return std::make_unique<CWA_ShowAllLayers>(t.WS());
         }},
        {"hide other layers", [](auto& t) { return std::make_unique<CWA_HideAllButActiveLayer>(t.WS()); }},
        {"elements to layer",
         [](auto& t) {
             // Both elements start on the first layer and go to the third.
             return std::make_unique<CWA_ItemsToLayer>(t.WS(), t.mLayers[2], std::vector{t.mE[0], t.mE[1]});
         }},
        {"track heights",
         [](auto& t) {
             tHeightMap after;
             // Fills the map for the two tracks at height 12. It has to come before the next map
             // is read, which takes its list of tracks from this one.
             UItemHeightMap::CreateHeightMapForItemVectorWithLevel({t.mE[0], t.mE[1]}, 12.0, after, true);
             // Gives the straight a slope as well, a rise of 3 over its 100 mm, so grade and
             // height are both put to the test.
             after[t.mE[0]].grade = CGradeVector({0, 0, 0}, {100, 0, 0}, 3.0);
             tHeightMap before;
             // Records the present heights of just the tracks named in the first map, which is
             // what undo will write back.
             UItemHeightMap::GetCurrentHeightMapForTracksInMap(after, before);
             return std::make_unique<CWA_SetItemGrade>(t.WS(), before, after);
         }},
    };

    // Runs each case through perform, undo, redo, undo and redo, with the file bytes as the only
    // measure of the layout's state.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layout for each case, with no action held, so no case can build on or undo the one
        // before.
        Build();
        // Made before the starting bytes are taken, because some factories select elements or hide
        // a layer, and undo is not expected to take that back.
        std::unique_ptr<LAction> action = c.make(*this);
        const std::vector<std::uint8_t> before = Bytes();
        Post(std::move(action));
        const std::vector<std::uint8_t> performed = Bytes();
        // Without a change the comparisons below would hold for an action that does nothing at
        // all.
        EXPECT_NE(performed, before) << "the action changed nothing";
        Undo();
        // Difference is empty for equal files; otherwise the failure shows the bytes around the
        // first mismatch and not two whole files.
        EXPECT_EQ(Difference(Bytes(), before), "") << "undo";
        // The undo command toggles, so this second one performs the action again.
        Undo();
        EXPECT_EQ(Difference(Bytes(), performed), "") << "redo";
        // A second round finds an action that hands over its stored elements or values on the
        // first pass and has nothing left for the next.
        Undo();
        EXPECT_EQ(Difference(Bytes(), before), "") << "second undo";
        Undo();
        // Compared with the first perform, not the first redo, so small deviations cannot add up
        // unnoticed from round to round.
        EXPECT_EQ(Difference(Bytes(), performed), "") << "second redo";
    }
}
