#include "Source/Utilities/StProgramObjects.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "platform/framework/LCommander.h"
#include "support/ChildProcess.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
class StProgramObjectsTest : public WorksheetFixture
{
protected:
    void TearDown() override
    {
        // The next tests make their singletons on first use again.
        StProgramObjects::ResetForTesting();
        WorksheetFixture::TearDown();
    }

    static std::vector<CJoint*> JointsOf(CDDItem& pane)
    {
        std::vector<CJoint*> joints;
        pane.GetJoints(joints, true);
        return joints;
    }
};
} // namespace

// A program returns from main with its layout open: a new one, in whose end the joint
// registry was once made anew through statics already destroyed, and an opened one with an
// element and its group held for undo. Everything goes before main returns, in an order in
// which nothing meets what is already gone (in the AddressSanitizer tree a fault found while
// the child ends fails it), and the saved layout is whole.
TEST_F(StProgramObjectsTest, AProgramEndsCleanlyWithItsLayoutOpenAndItsSaveIsWhole)
{
    const std::filesystem::path layout = TestDataPath("layouts/nested_groups_v5.wkst");
    ASSERT_EQ(Worksheet().Load(layout), CWorksheet::ELoadResult::kLoaded);
    const std::size_t elements = Worksheet().GetElements().size();
    const std::size_t groups = Worksheet().GetGroups().size();
    ASSERT_GT(elements, 1u);

    const struct
    {
        const char* what;
        std::vector<std::string> args;
        std::size_t elements;
        std::size_t groups;
    } cases[] = {
        {"a new layout", {"new"}, 0, 0},
        // The outer group that held the last element went with it, the two inside it stay.
        {"an opened layout", {"open", layout.string()}, elements - 1, groups - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTempFolder folder;
        std::vector<std::string> args = c.args;
        args.push_back((folder / "saved.wkst").string());
        ASSERT_EQ(RunChildProgram("qv_program_child", args).status, 0);

        CWorksheet saved;
        ASSERT_EQ(saved.Load(folder / "saved.wkst"), CWorksheet::ELoadResult::kLoaded);
        EXPECT_EQ(saved.GetElements().size(), c.elements);
        EXPECT_EQ(saved.GetGroups().size(), c.groups);
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(StProgramObjectsTest, OnceEndedNothingIsMadeAgainAndLatePanesStillLetGoOfEachOther)
{
    std::unique_ptr<CDDItem> first;
    std::unique_ptr<CDDItem> second;
    {
        StProgramObjects programObjects;
        ASSERT_EQ(EData.edWorksheet, nullptr);
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CDDItem* grouped = Add(*ElementBuilders::StraightElement(100.0), 0.0, 0.0);
        Add(*ElementBuilders::StraightElement(100.0), 100.0, 0.0);
        auto group = std::make_unique<CGroup>();
        group->AddMember(grouped);
        Worksheet().AddGroup(std::move(group));
        // Deleted with its group for undo: the action outlives neither the worksheet nor its
        // groups.
        LCommander application(nullptr);
        application.AddAttachment(CQVUndoAttachment::Instance());
        application.PostAction(std::make_unique<CIVA_DeleteItemVec>(&Worksheet(), std::vector<CDDItem*>{grouped}));
        ASSERT_NE(CRailsetFolder::Instance(), nullptr);

        // Two panes outside the worksheet whose joints are registered and joined.
        first = std::make_unique<CDDItem>(nullptr, 0.0, 500.0, ElementBuilders::StraightElement(100.0).get());
        second = std::make_unique<CDDItem>(nullptr, 100.0, 500.0, ElementBuilders::StraightElement(100.0).get());
        first->RegisterJoints();
        second->RegisterJoints();
        JointsOf(*first)[1]->ConnectToJoint(JointsOf(*second)[0]);
    }

    EXPECT_EQ(EData.edWorksheet, nullptr);
    EXPECT_EQ(CQVUndoAttachment::Instance(), nullptr);
    EXPECT_EQ(CStock::Instance(), nullptr);
    EXPECT_EQ(CRailsetFolder::Instance(), nullptr);
    EXPECT_EQ(CWSJointsManager::Instance(), nullptr);

    // The registry is gone and not made again, but the peer must not keep a joint that is freed.
    CJoint* peer = JointsOf(*second)[0];
    first.reset();
    EXPECT_EQ(peer->GetConnection(), nullptr);
    second.reset();
    EXPECT_EQ(CWSJointsManager::Instance(), nullptr);

    StProgramObjects::ResetForTesting();
    EXPECT_NE(CWSJointsManager::Instance(), nullptr);
}
