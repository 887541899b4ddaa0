/*
 * Drives undoable actions into their awkward cases: targets off the worksheet, an empty layout, a
 * group that loses a member, label flags that toggle together and a name over the length limit.
 * The tests post an action through the fixture's commander, step with Undo, and read the outcome
 * from the live elements, the worksheet and the recorded alerts. Undo is a toggle here: a second
 * one performs the action again.
 */
#include "Source/Layouts/Actions/CIA_JointRotateItem.h"
#include "Source/Layouts/Actions/CIA_MoveItem.h"
#include "Source/Layouts/Actions/CIA_OvalItemModified.h"
#include "Source/Layouts/Actions/CIA_SnapItem.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CIVA_EditAllWorksheetElements.h"
#include "Source/Layouts/Actions/CWA_SetElementLabelFlag.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"

#include <functional>

using namespace ElementBuilders;

namespace
{
using ActionEdgeCasesTest = ActionFixture;

constexpr double kOutside = 5000.0; // beyond the 3000 by 2000 mm worksheet
} // namespace

TEST_F(ActionEdgeCasesTest, RefusedMovesAlertAndLeaveTheElementWhereItWas)
{
    struct SCase
    {
        const char* name;
        // A factory and not a finished action, because Build replaces the worksheet for each case
        // and an action made earlier would point at elements of the previous one.
        std::function<std::unique_ptr<LAction>(CDDItem*)> make;
        int undos; // the refused step: 0 the perform, 1 the undo
        const char* title;
    };
    const std::vector<SCase> cases = {
        {"move", [](CDDItem* e) { return std::make_unique<CIA_MoveItem>(e, 100, 100, kOutside, 100, true); }, 0,
         "Can't Move Element"},
        {"undo of a move",
         [](CDDItem* e) { return std::make_unique<CIA_MoveItem>(e, kOutside, kOutside, 150, 120, true); }, 1,
         "Can't Move Element"},
        {"snap",
         [](CDDItem* e) {
             // The first placement is the element as it stands, which gives undo its way back;
             // only the second one lies outside.
             const CCompositeItemGeometry* g = e->GetElement();
             return std::make_unique<CIA_SnapItem>(
                 e, CIA_SnapItem::SPlacement{g->GetPosition(), g->GetAngle(), g->GetGrade(), e->GetColor()},
                 CIA_SnapItem::SPlacement{
                     {kOutside, 100, 5}, 0.0, CGradeVector({0, 0, 0}, {100, 0, 0}, 2.0), e->GetColor()});
         },
         0, "Can't Snap Element"},
        {"rotate at joint",
         [](CDDItem* e) { return std::make_unique<CIA_JointRotateItem>(e, 100, 100, 0, kOutside, 100, 0); }, 0,
         "Can't Turn Element"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // The alerts are counted below, so those of the previous case must not carry over.
        CServiceRecorder::Instance().Clear();
        Post(c.make(mE[0]));
        for (int i = 0; i < c.undos; ++i) {
            Undo();
        }
        const CPoint at = PositionOf(mE[0]);
        // A refused perform leaves the element at its built place (100, 100). In the undo case the
        // perform succeeds and takes it to (150, 120); the step back to (5000, 5000) is the one
        // refused, so it stays at (150, 120).
        EXPECT_DOUBLE_EQ(at.x, c.undos == 0 ? 100.0 : 150.0);
        EXPECT_DOUBLE_EQ(at.y, c.undos == 0 ? 100.0 : 120.0);
        // Exactly one alert per refusal. ASSERT stops here when there is none, since the next
        // lines index the first entry.
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, c.title);
        EXPECT_EQ(Alerts()[0].text, "The element would lie outside the worksheet, so it was left where it is.");
    }
}

// Only the horizontal part of a snap can be refused on its own: height 5, the rise of 2 and the
// red colour are still applied, and undo takes all three back.
TEST_F(ActionEdgeCasesTest, ASnapWhoseMoveIsRefusedStillSetsHeightAndGrade)
{
    // The pointer is read again after the perform and the undo, so it relies on the snap changing
    // this geometry in place.
    const CCompositeItemGeometry* g = mE[0]->GetElement();
    Post(std::make_unique<CIA_SnapItem>(
        mE[0], CIA_SnapItem::SPlacement{g->GetPosition(), g->GetAngle(), g->GetGrade(), mE[0]->GetColor()},
        CIA_SnapItem::SPlacement{{kOutside, 100, 5}, 0.0, CGradeVector({0, 0, 0}, {100, 0, 0}, 2.0), {65535, 0, 0}}));
    EXPECT_DOUBLE_EQ(PositionOf(mE[0]).z, 5.0);
    EXPECT_DOUBLE_EQ(g->GetGrade().GetHeightDiff(), 2.0);
    EXPECT_EQ(mE[0]->GetColor().red, 65535);
    Undo();
    EXPECT_DOUBLE_EQ(PositionOf(mE[0]).z, 0.0);
    EXPECT_DOUBLE_EQ(g->GetGrade().GetHeightDiff(), 0.0);
    EXPECT_EQ(mE[0]->GetColor().red, 0);
}

TEST_F(ActionEdgeCasesTest, AWholeLayoutEditOfAnEmptyLayoutIsUndoneToTheEmptyLayout)
{
    Worksheet().ClearItemVec();
    Worksheet().ClearGroupVec();
    std::vector<std::unique_ptr<CDDItem>> before;
    std::vector<int> groupsBefore;
    // Taken while the worksheet is empty, so both lists describe a layout without elements or
    // groups.
    Worksheet().BackupGroupAndItemVec(before, groupsBefore);
    Add(*Circle(10.0), 100.0, 100.0);
    Add(*Circle(10.0), 200.0, 100.0);
    std::vector<std::unique_ptr<CDDItem>> after;
    std::vector<int> groupsAfter;
    Worksheet().BackupGroupAndItemVec(after, groupsAfter);
    CServiceRecorder::Instance().Clear();

    // The circles are already on the worksheet when the action is posted, so the perform ends with
    // the same count of 2 and the first Undo is what empties the layout.
    Post(std::make_unique<CIVA_EditAllWorksheetElements>(&Worksheet(), std::move(before), groupsBefore,
                                                         std::move(after), groupsAfter));
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
    Undo();
    EXPECT_TRUE(Worksheet().GetElements().empty());
    EXPECT_TRUE(Alerts().empty());
    // This second Undo is the redo and brings the two elements back.
    Undo();
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
}

TEST_F(ActionEdgeCasesTest, ADeletedGroupMemberLetsGoOfTheRestUntilUndone)
{
    // Element 3 shares the inner group with element 2, and the outer group holds that group and
    // element 5. Taking one member out therefore dissolves both levels, not just the inner one.
    Post(std::make_unique<CIVA_DeleteItemVec>(&Worksheet(), std::vector{mE[3]}));
    // What stays is ungrouped, as a save writes it; nothing in the worksheet points at
    // the groups the action holds.
    EXPECT_EQ(mE[2]->GetGroup(), nullptr);
    EXPECT_EQ(mE[5]->GetGroup(), nullptr);
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
    Undo();
    // ASSERT, because the lines below dereference this group.
    ASSERT_NE(mE[2]->GetGroup(), nullptr);
    EXPECT_EQ(mE[2]->GetGroup(), mE[3]->GetGroup());
    EXPECT_EQ(mE[2]->GetGroup()->GetParentGroup(), mE[5]->GetGroup());
    // The same pointer at the same index: the action kept the removed element itself, not a copy,
    // and put it back in its old place in the order.
    EXPECT_EQ(Worksheet().GetElements()[3], mE[3]);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ActionEdgeCasesTest, LabelFlagsToggleTogetherAndACircleEditKeepsRadiusY)
{
    // Only one of the two masked bits is set at the start, which is the mixed case for a toggle.
    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames;
    constexpr SInt32 kMask = CWorksheet::kShowElementNames | CWorksheet::kTrackNamesOnly;
    Post(std::make_unique<CWA_SetElementLabelFlag>(&Worksheet(), kMask, 36));
    EXPECT_EQ(Worksheet().Settings().displayFlags & kMask, 0);
    Undo();
    // Undo toggles the mask as a whole, so both bits are set now, though only the names bit was on
    // before the action.
    EXPECT_EQ(Worksheet().Settings().displayFlags & kMask, kMask);

    auto* oval = dynamic_cast<COvalBIG*>(mE[2]->GetElement()->GetBIGAtIndex(0));
    Post(
        std::make_unique<CIA_OvalItemModified>(mE[2], 10.0, "Circle", 25.0, "A pond with a name longer than 31 chars"));
    EXPECT_DOUBLE_EQ(oval->GetRadX(), 25.0);
    // The edit carries one radius and it goes to X alone: the circle of 10 by 10 is now 25 by 10.
    EXPECT_DOUBLE_EQ(oval->GetRadY(), 10.0);
    // Names are cut to 31 characters, and here the 31st is the space after "than".
    EXPECT_EQ(mE[2]->GetElement()->GetName(), "A pond with a name longer than ");
}
