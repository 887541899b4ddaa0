/*
 * Checks how height maps are filled, split and applied to items on a worksheet. Such a map pairs
 * an item with a grade and a height z; the utility fills it from one level or from the present
 * state, and the undoable grade action takes one map to apply and one to go back to. The fixture
 * supplies two joined tracks and a circle, so that the tests can see which items count as tracks
 * and whether joints are connected after the heights have changed.
 */
#include "Source/Layouts/Utilities/UItemHeightMap.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/Actions/CWA_SetItemGrade.h"
#include "platform/framework/LCommander.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
// Two straights of 100 mm end to end and a circle, on the open worksheet.
class UItemHeightMapTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the elements go onto the worksheet it opens.
        // SnapCloseJoints needs both straights in place: the first runs from x = 100 to 200, where
        // the second begins.
        WorksheetFixture::SetUp();
        Worksheet().SetZoomFactor(1.0);
        const auto straight = StraightElement(100.0);
        mFirst = Add(*straight, 100.0, 100.0);
        mSecond = Add(*straight, 200.0, 100.0);
        mCircle = Add(*Circle(10.0), 500.0, 500.0);
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
        mApp.AddAttachment(CQVUndoAttachment::Instance());
    }
    void TearDown() override
    {
        // The undo attachment is a singleton and would carry its records into the next test.
        CQVUndoAttachment::DeleteInstance();
        WorksheetFixture::TearDown();
    }

    static double Z(const CDDItem* item) { return item->GetElement()->GetPosition().z; }
    static double Rise(const CDDItem* item) { return item->GetElement()->GetGrade().GetHeightDiff(); }
    // One connected joint is enough, so a straight whose other end is free still counts as joined.
    static bool Joined(CDDItem* item)
    {
        std::vector<CJoint*> joints;
        item->GetJoints(joints, true);
        for (CJoint* joint : joints) {
            if (joint->GetConnection() != nullptr) {
                return true;
            }
        }
        return false;
    }

    CDDItem* mFirst = nullptr;
    CDDItem* mSecond = nullptr;
    CDDItem* mCircle = nullptr;
    LCommander mApp{nullptr};
};
} // namespace

TEST_F(UItemHeightMapTest, LevelMapsTakeOnlyTracksAndReplaceEntries)
{
    tHeightMap map;
    // An entry with a rise of 5 and z = 7 stands here first, so that 30 and 0 below prove it was
    // overwritten.
    map[mFirst] = {CGradeVector({0, 0, 0}, {100, 0, 0}, 5.0), 7.0};
    UItemHeightMap::CreateHeightMapForItemVectorWithLevel({mFirst, mSecond, mCircle}, 30.0, map, false);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_DOUBLE_EQ(map[mFirst].z, 30.0);
    EXPECT_DOUBLE_EQ(map[mFirst].grade.GetHeightDiff(), 0.0);
    EXPECT_FALSE(map.contains(mCircle));

    // With true the map is emptied first: two entries go and the one for mSecond remains.
    UItemHeightMap::CreateHeightMapForItemVectorWithLevel({mSecond}, 4.0, map, true);
    EXPECT_EQ(map.size(), 1u);

    // Copied key by key: no track test.
    tHeightMap named{{mCircle, {}}, {mFirst, {}}};
    tHeightMap current;
    UItemHeightMap::GetCurrentHeightMapForTracksInMap(named, current);
    EXPECT_EQ(current.size(), 2u);
    // Here the circle is dropped and the old content goes too, so two entries become one.
    UItemHeightMap::GetCurrentHeightMapForItemVector({mFirst, mCircle}, current);
    EXPECT_EQ(current.size(), 1u);
}

TEST_F(UItemHeightMapTest, LevelAndGradedSplitAtAThousandthOfAMillimetre)
{
    const auto straight = StraightElement(100.0);
    // The map holds bare pointers, so this vector must keep the panes alive while the map is in
    // use.
    std::vector<std::unique_ptr<CDDItem>> panes;
    tHeightMap map;
    // The limit itself counts as level: 0.0 and 0.001 go to one side, 0.0011 and 2.0 to the other.
    for (double rise : {0.0, 0.001, 0.0011, 2.0}) {
        panes.push_back(std::make_unique<CDDItem>(nullptr, 0.0, 0.0, straight.get()));
        map[panes.back().get()] = {CGradeVector({0, 0, 0}, {100, 0, 0}, rise), 0.0};
    }
    std::vector<CDDItem*> level;
    std::vector<CDDItem*> graded;
    UItemHeightMap::GetLevelTracks(map, level);
    UItemHeightMap::GetGradedTracks(map, graded);
    EXPECT_EQ(level.size(), 2u);
    EXPECT_EQ(graded.size(), 2u);
    for (CDDItem* item : level) {
        EXPECT_LE(map[item].grade.GetHeightDiff(), 0.001);
    }
    for (CDDItem* item : graded) {
        EXPECT_GT(map[item].grade.GetHeightDiff(), 0.001);
    }
}

TEST_F(UItemHeightMapTest, SetItemGradeAppliesTheAfterMapAndUndoTheBeforeMap)
{
    tHeightMap after;
    after[mFirst] = {CGradeVector::ZeroGrade, 30.0};
    // The grade runs from x = 100 back to x = 0, so the end next to mFirst is the upper one: 28 +
    // 2 = 30.
    after[mSecond] = {CGradeVector({100, 0, 0}, {0, 0, 0}, 2.0), 28.0};
    tHeightMap before;
    // Must be read before the action is posted, since undo returns to these values.
    UItemHeightMap::GetCurrentHeightMapForTracksInMap(after, before);

    mApp.PostAction(std::make_unique<CWA_SetItemGrade>(&Worksheet(), before, after));
    EXPECT_DOUBLE_EQ(Z(mFirst), 30.0);
    EXPECT_DOUBLE_EQ(Z(mSecond), 28.0);
    EXPECT_DOUBLE_EQ(Rise(mSecond), 2.0);
    // The graded track's upper end meets the level one at 30 mm: connected again.
    EXPECT_TRUE(Joined(mFirst));
    EXPECT_TRUE(Joined(mSecond));

    mApp.ProcessCommand(cmd_Undo);
    EXPECT_DOUBLE_EQ(Z(mFirst), 0.0);
    EXPECT_DOUBLE_EQ(Z(mSecond), 0.0);
    EXPECT_DOUBLE_EQ(Rise(mSecond), 0.0);
    EXPECT_TRUE(Joined(mSecond));

    // A second Undo takes back the first, which puts the after map in force again.
    mApp.ProcessCommand(cmd_Undo);
    EXPECT_DOUBLE_EQ(Z(mSecond), 28.0);
}
