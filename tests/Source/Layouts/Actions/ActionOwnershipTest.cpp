// Actions that hold elements or groups, discarded in every state and in either order with
// the worksheet: nothing leaks and nothing freed is touched (the AddressSanitizer tree
// checks both).
#include "Source/Layouts/Actions/CIA_InsertItem.h"
#include "Source/Layouts/Actions/CIA_MoveItem.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CIVA_DissolveAllGroups.h"
#include "Source/Layouts/Actions/CIVA_DissolveGroup.h"
#include "Source/Layouts/Actions/CIVA_EditAllWorksheetElements.h"
#include "Source/Layouts/Actions/CWA_DeleteLayer.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"

#include <functional>

using namespace ElementBuilders;

namespace
{
// Counts redraws so that the test can tell whether freeing a held action reached the windows.
class CCountingWindows : public CHeadlessActionWindows
{
public:
    void RefreshCanvas() override { ++refreshes; }
    int refreshes = 0;
};

class ActionOwnershipTest : public ActionFixture
{
public:
    using Make = std::function<std::unique_ptr<LAction>(ActionOwnershipTest&)>;

    // Takes the windows out before the base fixture frees the held action, so that no pointer to a
    // local of the test body is left if the body ends early.
    void TearDown() override
    {
        ActionWindows::Install(nullptr);
        ActionFixture::TearDown();
    }
};
} // namespace

TEST_F(ActionOwnershipTest, HeldActionsGoInAnyStateAndInEitherOrderWithTheWorksheet)
{
    // Nine actions, four undo counts and three ways to end give 108 runs, each on a freshly built
    // layout.
    const std::vector<std::pair<const char*, Make>> cases = {
        {"insert",
         [](auto&) {
             // The element is made without a worksheet and handed over as a unique_ptr, so the
             // action owns it until it is performed.
             return std::make_unique<CIA_InsertItem>(
                 std::make_unique<CDDItem>(nullptr, 900.0, 300.0, Circle(15.0).get()), false, false);
         }},
        {"insert elements", [](auto&) { return InsertTwoGroupedCircles(false); }},
        {"delete a group tree",
         [](auto& t) {
             // These three are all the members of both nested groups, so nothing of the group tree
             // stays on the worksheet.
             return std::make_unique<CIVA_DeleteItemVec>(&Worksheet(), std::vector{t.mE[2], t.mE[3], t.mE[5]});
         }},
        {"delete part of a group",
         [](auto& t) { return std::make_unique<CIVA_DeleteItemVec>(&Worksheet(), std::vector{t.mE[3]}); }},
        {"delete joined track",
         [](auto& t) { return std::make_unique<CIVA_DeleteItemVec>(&Worksheet(), std::vector{t.mE[0]}); }},
        {"delete layer", [](auto& t) { return std::make_unique<CWA_DeleteLayer>(&Worksheet(), t.mLayers[1]); }},
        {"ungroup", [](auto& t) { return std::make_unique<CIVA_DissolveGroup>(&Worksheet(), t.mInner); }},
        {"ungroup all", [](auto&) { return std::make_unique<CIVA_DissolveAllGroups>(&Worksheet()); }},
        {"edit whole layout",
         [](auto&) {
             std::vector<std::unique_ptr<CDDItem>> before;
             std::vector<int> groupsBefore;
             // Both copies are taken from the same unchanged layout: this test is about who frees
             // them, not about what differs.
             Worksheet().BackupGroupAndItemVec(before, groupsBefore);
             std::vector<std::unique_ptr<CDDItem>> after;
             std::vector<int> groupsAfter;
             Worksheet().BackupGroupAndItemVec(after, groupsAfter);
             return std::make_unique<CIVA_EditAllWorksheetElements>(&Worksheet(), std::move(before), groupsBefore,
                                                                    std::move(after), groupsAfter);
         }},
    };
    // The way the held action is freed: with the worksheet still there, after the worksheet is
    // gone, or by another action taking its place.
    enum class EEnd
    {
        kAttachmentFirst,
        kWorksheetFirst,
        kNextAction
    };
    for (const auto& [name, make] : cases) {
        // Undo toggles, so 0 and 2 leave the action performed, while 1 and 3 leave it undone. Who
        // owns the elements differs between the two states, and 2 and 3 reach them after ownership
        // has already gone back and forth.
        for (int undos : {0, 1, 2, 3}) {
            for (EEnd end : {EEnd::kAttachmentFirst, EEnd::kWorksheetFirst, EEnd::kNextAction}) {
                SCOPED_TRACE(std::string(name) + ", undos " + std::to_string(undos) + ", end " +
                             std::to_string(static_cast<int>(end)));
                Build();
                // A track joined to the deleted one: its joint must be let go of.
                Add(*StraightElement(100.0), 200.0, 100.0)->Deselect(1);
                // The two straights are 100 mm long and lie 100 mm apart in one line, so their
                // ends meet and can be joined.
                CWSJointsManager::Instance()->SnapCloseJoints(0, true);
                CCountingWindows windows;
                ActionWindows::Install(&windows);
                Post(make(*this));
                for (int i = 0; i < undos; ++i) {
                    Undo();
                }
                // Read after the undos, since performing and undoing may redraw; only what follows
                // is compared.
                const int refreshes = windows.refreshes;
                switch (end) {
                case EEnd::kAttachmentFirst:
                    CQVUndoAttachment::DeleteInstance();
                    EData.edWorksheet.reset();
                    break;
                case EEnd::kWorksheetFirst:
                    // The program's windows go first: the held action must not reach them.
                    ActionWindows::Install(nullptr);
                    EData.edWorksheet.reset();
                    // The joints go before the attachment too, so the held action is destroyed
                    // with neither the worksheet nor its joints left to lean on.
                    CWSJointsManager::ResetForTesting();
                    CQVUndoAttachment::DeleteInstance();
                    break;
                case EEnd::kNextAction:
                    // Posting pushes out the action held so far. The element comes from the
                    // worksheet and not from mE, whose pointers may name elements the action has
                    // removed or replaced. The move goes from (0, 0) to (0, 0), so it serves only
                    // to take the place.
                    Post(std::make_unique<CIA_MoveItem>(Worksheet().GetElements().back(), 0, 0, 0, 0, true));
                    Undo();
                    CQVUndoAttachment::DeleteInstance();
                    break;
                }
                // Discarding never redraws: what it frees is in no window.
                EXPECT_EQ(windows.refreshes, refreshes);
                // The counter goes out of scope at the end of this run, so it must not stay
                // installed.
                ActionWindows::Install(nullptr);
            }
        }
    }
}
