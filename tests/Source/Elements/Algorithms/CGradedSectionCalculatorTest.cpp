/*
 * Checks how a height difference is spread over a chain of tracks. Each test lays straights on the
 * fixture's worksheet, hands them to a calculator with joint A and the heights at both ends, and
 * reads a result code, a grade and a height map keyed by pane. PostGradeAction applies those
 * heights through a commander, so the tests for undo and for refused sections first let that
 * commander adopt an undoer.
 */
#include "Source/Elements/Algorithms/CGradedSectionCalculator.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LUndoer.h"
#include "support/ElementBuilders.h"
#include "support/TrackLayouts.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ElementBuilders;

namespace
{
class CGradedSectionCalculatorTest : public WorksheetFixture
{
protected:
    // The left end of the pane: joint A of a line.
    static CJoint* LeftJoint(CDDItem* pane)
    {
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        return joints[0];
    }
};

TEST_F(CGradedSectionCalculatorTest, HeightDifferenceIsSpreadEvenlyFromJointA)
{
    // Ten pieces of 100 make 1000, so 20 of height gives grade 20 / 1000 = 0.02 and 2 per piece. z
    // is a piece's lower end: falling from 20, piece 0 runs from 20 to 18 and is listed as 18. The
    // grade stays positive when the section falls.
    const struct
    {
        const char* what;
        double a;
        double b;
        double grade;
        std::vector<double> z;
        double diff;
    } cases[] = {
        {"rising", 0.0, 20.0, 0.02, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, 2.0},
        {"falling", 20.0, 0.0, 0.02, {18, 16, 14, 12, 10, 8, 6, 4, 2, 0}, 2.0},
        {"level", 7.0, 7.0, 0.0, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 0.0},
    };
    for (const auto& c : cases) {
        // Each case lays its line at the same coordinates, so the worksheet and joints of the case
        // before are dropped first.
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CWSJointsManager::ResetForTesting();
        const auto line = TrackLayouts::AddLine(10, 100.0, 100.0, 1000.0, 0.0);
        const CGradedSectionCalculator calculator(line, LeftJoint(line[0]), c.a, c.b);
        ASSERT_EQ(calculator.GetResult(), CGradedSectionCalculator::kSuccess) << c.what;
        EXPECT_DOUBLE_EQ(calculator.GetLength(), 1000.0);
        EXPECT_NEAR(calculator.GetGrade(), c.grade, 1e-15) << c.what;
        ASSERT_EQ(calculator.GetHeightMap().size(), line.size());
        for (std::size_t i = 0; i < line.size(); ++i) {
            // at() throws for a missing pane, so this also proves that every piece has its own
            // entry.
            const auto& entry = calculator.GetHeightMap().at(line[i]);
            EXPECT_NEAR(entry.z, c.z[i], 1e-9) << c.what << ", piece " << i;
            EXPECT_NEAR(entry.grade.GetHeightDiff(), c.diff, 1e-9) << c.what << ", piece " << i;
            // Uphill: towards B when rising, towards A when falling.
            if (c.diff > 0.0) {
                EXPECT_EQ(entry.grade.GetEndPoint().x > entry.grade.GetStartPoint().x, c.b > c.a) << c.what;
            }
        }
    }
}

TEST_F(CGradedSectionCalculatorTest, PostedSectionMeetsBothEndsAndUndoes)
{
    LCommander app(nullptr);
    auto undoer = std::make_unique<LUndoer>();
    app.AdoptAttachment(std::move(undoer));
    // The line starts at 3, which is neither end's height, so the result must come from the two
    // given heights and undo has something to restore.
    const auto line = TrackLayouts::AddLine(5, 100.0, 100.0, 1000.0, 3.0);
    CGradedSectionCalculator calculator(line, LeftJoint(line[0]), 0.0, 10.0);
    EXPECT_EQ(calculator.PostGradeAction(&app), CGradedSectionCalculator::kSuccess);
    std::vector<CJoint*> joints;
    line.back()->GetJoints(joints, true);
    EXPECT_NEAR(joints[1]->GetAbsolutePos().z, 10.0, 1e-9);
    EXPECT_EQ(LeftJoint(line[0])->GetAbsolutePos().z, 0.0);
    app.ProcessCommand(cmd_Undo);
    for (CDDItem* pane : line) {
        EXPECT_EQ(pane->GetElement()->GetPosition().z, 3.0);
    }
}

TEST_F(CGradedSectionCalculatorTest, SectionsThatCannotBeGraded)
{
    LCommander app(nullptr);
    auto undoer = std::make_unique<LUndoer>();
    // Ownership moves to the commander, so the plain pointer is taken before the move and used
    // only while app lives.
    LUndoer* held = undoer.get();
    app.AdoptAttachment(std::move(undoer));
    const auto line = TrackLayouts::AddLine(4, 100.0, 100.0, 1000.0, 0.0);
    CDDItem* apart = TrackLayouts::AddPiece(*StraightElement(100.0), 100.0, 1500.0, 0.0);
    CDDItem* turnout = TrackLayouts::AddPiece(*Turnout(), 1000.0, 500.0, 0.0);
    const auto flat = TrackLayouts::AddLine(3, 0.0, 100.0, 1800.0, 0.0);

    // In the turnout row the turnout also stands apart from line[0], yet kNotSingleTrack is
    // expected: the kind of track decides before the chain does.
    const struct
    {
        const char* what;
        std::vector<CDDItem*> section;
        CJoint* a;
        int result;
    } cases[] = {
        {"a track that is not in the chain",
         {line[0], line[1], apart},
         LeftJoint(line[0]),
         CGradedSectionCalculator::kNotOneChain},
        {"joint A not on the section", {line[1], line[2]}, LeftJoint(line[0]), CGradedSectionCalculator::kNotOneChain},
        {"no joint A", {line[1], line[2]}, nullptr, CGradedSectionCalculator::kNotOneChain},
        {"a turnout", {turnout, line[0]}, LeftJoint(turnout), CGradedSectionCalculator::kNotSingleTrack},
        // No length gives no grade (it used to spread NaN heights).
        {"no length", flat, LeftJoint(flat[0]), CGradedSectionCalculator::kNotOneChain},
        {"nothing selected", {}, LeftJoint(line[0]), CGradedSectionCalculator::kNotOneChain},
    };
    for (const auto& c : cases) {
        CGradedSectionCalculator calculator(c.section, c.a, 0.0, 20.0);
        EXPECT_EQ(calculator.GetResult(), c.result) << c.what;
        EXPECT_FALSE(std::isnan(calculator.GetGrade())) << c.what;
        // Posting a failed calculation hands back the same code and leaves the undoer without an
        // action.
        EXPECT_EQ(calculator.PostGradeAction(&app), c.result) << c.what;
        EXPECT_EQ(held->GetAction(), nullptr) << c.what;
    }
    for (CDDItem* pane : line) {
        EXPECT_EQ(pane->GetElement()->GetPosition().z, 0.0);
    }
}
} // namespace
