// The group commands and the rotation trial on the small layout of the action tests: each
// command posts one undoable action whose undo gives the layout file back byte for byte, or
// refuses with one alert and posts nothing.
#include "Source/Layouts/Groups/UGroups.h"

#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"

#include <functional>

namespace
{
class GroupCommandsTest : public ActionFixture
{
public:
    // Selecting goes through the panes, so one index can take in a whole tree: {2} selects the
    // outer group and what it holds. The method is public because the lambdas in the tables call
    // it through a GroupCommandsTest reference, and a test body, being a derived class, could not
    // reach a protected member that way.
    void Select(std::initializer_list<int> indices)
    {
        for (int i : indices) {
            mE[static_cast<std::size_t>(i)]->Select(1);
        }
    }
    // True if there is an action to undo or to redo, so false means that nothing was posted, not
    // even an action undone since.
    static bool CanUndo()
    {
        bool canUndo = false;
        bool canRedo = false;
        CQVUndoAttachment::Instance()->GetUndoRedoState(canUndo, canRedo);
        return canUndo || canRedo;
    }
};

using Command = std::function<void(LCommander*)>;

TEST_F(GroupCommandsTest, EachCommandPostsOneActionThatUndoesByteForByte)
{
    const struct
    {
        const char* name;
        std::function<void(GroupCommandsTest&)> select;
        Command command;
        // The layout starts with two groups, one inside the other: grouping two free elements
        // makes three, and ungrouping the outer one leaves the inner.
        int groupsAfter;
    } cases[] = {
        {"group",
         [](auto& t) {
             t.Select({0, 1});
         },
         UGroups::HandleGroup, 3},
        // A member of the inner group selects the whole tree; the outer group goes.
        {"ungroup", [](auto& t) { t.Select({2}); }, UGroups::HandleUngroup, 1},
        {"ungroup all", [](auto&) {}, UGroups::HandleUngroupAll, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.select(*this);
        // Taken after the selection, so that the comparison after the undo covers the command
        // alone.
        const std::vector<std::uint8_t> before = Bytes();
        CServiceRecorder::Instance().Clear();
        c.command(mApp.get());
        EXPECT_TRUE(Alerts().empty());
        EXPECT_EQ(Worksheet().GetNumberOfGroups(), c.groupsAfter);
        const std::vector<std::uint8_t> performed = Bytes();
        // A command that did nothing would pass the undo comparison below, so the bytes have to
        // differ here first.
        EXPECT_NE(performed, before);
        Undo();
        EXPECT_EQ(Difference(Bytes(), before), "") << "undo";
        EXPECT_EQ(Worksheet().GetNumberOfGroups(), 2);
        // There is one level of undo that works as a toggle: undoing a second time performs the
        // command again.
        Undo();
        EXPECT_EQ(Difference(Bytes(), performed), "") << "redo";
    }
}

// A refusal must leave no trace: the bytes, the undo state and the modified flag are all checked
// after the one alert. Each case prepares its selection before the bytes are taken and the
// recorder is cleared, so only the command itself is measured.
TEST_F(GroupCommandsTest, RefusedCommandsAlertAndPostNothing)
{
    const std::string internal = VKUAlerts::InternalErrorTitle();
    const struct
    {
        const char* name;
        std::function<void(GroupCommandsTest&)> prepare;
        Command command;
        std::string title, text;
    } cases[] = {
        {"group one element", [](auto& t) { t.Select({0}); }, UGroups::HandleGroup, internal,
         "Not enough elements to create group (1)"},
        {"group a group", [](auto& t) { t.Select({5}); }, UGroups::HandleGroup, internal, "Can't group a single group"},
        {"group across layers",
         [](auto& t) {
             t.Select({0, 4});
         },
         UGroups::HandleGroup, "Can't Group Elements",
         "The selected elements lie on different layers. Only elements of one layer can be grouped."},
        {"ungroup ungrouped elements",
         [](auto& t) {
             t.Select({0, 1});
         },
         UGroups::HandleUngroup, internal, "Only a selection that is one group can be ungrouped"},
        {"ungroup a group and another element",
         [](auto& t) {
             t.Select({2, 0});
         },
         UGroups::HandleUngroup, internal, "Only a selection that is one group can be ungrouped"},
        {"ungroup all without groups",
         [](auto&) {
             // The groups are removed directly on the worksheet, not by a command, so this posts
             // no action that would upset the undo check below. The last group is looked up afresh
             // each time round, as each removal shortens the vector.
             while (Worksheet().GetNumberOfGroups() > 0) {
                 Worksheet().RemoveGroup(Worksheet().GetGroups().back());
             }
         },
         UGroups::HandleUngroupAll, internal, "Not enough elements in worksheet for ungroup all operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.prepare(*this);
        const std::vector<std::uint8_t> before = Bytes();
        CServiceRecorder::Instance().Clear();
        c.command(mApp.get());
        // An assertion that ends the test, since the next lines read the first alert.
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, c.title);
        EXPECT_EQ(Alerts()[0].text, c.text);
        EXPECT_EQ(Difference(Bytes(), before), "");
        EXPECT_FALSE(CanUndo());
        EXPECT_FALSE(EData.edModified);
    }
}

TEST_F(GroupCommandsTest, RotationTrialLeavesEveryElementWhereItWas)
{
    // The straight (100..200) and the flex track (300..420) near the top edge: a quarter
    // turn about their centre would stand them 320 mm tall across the top edge.
    const struct
    {
        double angle;
        // Whether the turned pair still lies on the worksheet. The pair spans 320 mm, so its ends
        // lie 160 mm from the centre and rise by about 160 * sin(angle): 160 mm at 90 degrees, 139
        // at -60, 14 at 5 and none at 180.
        bool inside;
    } cases[] = {{90.0, false}, {180.0, true}, {-60.0, false}, {5.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        Build();
        const std::vector<CDDItem*> pair{mE[0], mE[1]};
        CPoint centre;
        UItemVecOperations::GetElementVectorCenter(pair, centre);
        const std::vector<std::uint8_t> before = Bytes();
        EXPECT_EQ(UItemVecOperations::TryRotateItemVec(pair, c.angle, centre), c.inside);
        // This holds for the angles that fit as well: the trial only answers the question and
        // leaves the turning to others.
        EXPECT_EQ(Difference(Bytes(), before), "");
        EXPECT_FALSE(CanUndo());
    }
}
} // namespace
