/*
 * Checks how tracks are graded down from a start track until they meet a height that is already
 * there. The calculator walks the joint connections outwards from the start, with a type that
 * picks the side of smaller x (1), both sides (2) or the side of larger x (3), and collects new
 * heights in a map keyed by pane. The tracks themselves change only when PostGradeAction posts an
 * undoable action. The tests cover open lines, a turnout in the way, input out of range, and
 * closed loops where the walk must end by running into its own section.
 */
#include "Source/Elements/Algorithms/CTrackGradeCalculator.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LUndoer.h"
#include "support/ElementBuilders.h"
#include "support/TrackLayouts.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ElementBuilders;

namespace
{
constexpr double kGradeNaN = std::numeric_limits<double>::quiet_NaN();
// NaN never compares equal, not even to itself, so an absent value has to be tested with isnan.
constexpr double kAbsent = kGradeNaN; // not in the height map

class CTrackGradeCalculatorTest : public WorksheetFixture
{
protected:
    CTrackGradeCalculatorTest()
    {
        // The commander takes ownership; the plain pointer is kept so that tests can see from a
        // null GetAction() that nothing was posted.
        auto undoer = std::make_unique<LUndoer>();
        mUndoer = undoer.get();
        mApp.AdoptAttachment(std::move(undoer));
    }

    // The base SetUp runs first, and the worksheet is resized after it. A test that puts a new
    // worksheet into EData loses this size.
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        Worksheet().SetWidthHeight(20000, 4000);
    }

    // The entry's z and height difference, or NaN for a pane without an entry.
    static std::pair<double, double> Entry(const tHeightMap& map, CDDItem* pane)
    {
        const auto it = map.find(pane);
        if (it == map.end()) {
            return {kAbsent, kAbsent};
        }
        return {it->second.z, it->second.grade.GetHeightDiff()};
    }

    // Every connection of the panes joins two ends at the same height.
    static void ExpectHeightsMeet(const std::vector<CDDItem*>& panes, const std::string& what)
    {
        // Open ends have no peer and are skipped. A connection between two panes of the list is
        // compared from both of its ends.
        for (CDDItem* pane : panes) {
            std::vector<CJoint*> joints;
            pane->GetJoints(joints, true);
            for (const CJoint* j : joints) {
                if (const CJoint* peer = j->GetConnection()) {
                    EXPECT_NEAR(j->GetAbsolutePos().z, peer->GetAbsolutePos().z, 1e-9) << what;
                }
            }
        }
    }

    static std::vector<double> Heights(const std::vector<CDDItem*>& panes)
    {
        std::vector<double> z;
        for (const CDDItem* pane : panes) {
            z.push_back(pane->GetElement()->GetPosition().z);
        }
        return z;
    }

    LCommander mApp{nullptr};
    LUndoer* mUndoer = nullptr;
};

// In the first row for the ground, start piece 4 is set to 3. Piece 3 falls from 3 to 1; piece 2
// would reach -1 and is cut off at 0 with a difference of 1; piece 1 is at 0 already, so the walk
// stops and piece 0 keeps its 5. Pieces 5 and 6, on the side that is not graded, are levelled at
// 3.
TEST_F(CTrackGradeCalculatorTest, GradedSectionsOnALineOfStraights)
{
    // Straights of 100 mm, piece 0 leftmost; grade 0.02 drops 2 mm per piece.
    const struct
    {
        const char* what;
        // Heights before grading, which decide where a slope ends. From 11 the neighbour at 10
        // would be passed on the way to 9, so it takes 10 with a difference of 1; one at 50 lies
        // above the slope and does not stop it.
        std::vector<double> present;
        int start;
        // With 2 the tracks past the end of a slope get no entry even when they lie higher, as
        // pieces 0 and 6 at 5 in the last row.
        int type;
        // Height of the start track, which itself stays level: its difference is 0 in every row.
        double finalHeight;
        std::vector<double> z;    // expected entries, kAbsent for none
        std::vector<double> diff; // their height differences
    } cases[] = {
        {"up: the side of smaller x rises to the start", {0, 0, 0, 0}, 3, 1, 30.0, {24, 26, 28, 30}, {2, 2, 2, 0}},
        {"down: the side of larger x falls from the start", {0, 0, 0, 0}, 0, 3, 30.0, {30, 28, 26, 24}, {0, 2, 2, 2}},
        {"the ground: the last track ends at 0, the tracks beyond level at 0 up to the first at 0 already",
         {5, 0, 5, 5, 5, 5, 5},
         4,
         1,
         3.0,
         {kAbsent, kAbsent, 0, 1, 3, 3, 3},
         {kAbsent, kAbsent, 1, 2, 0, 0, 0}},
        {"the ground, all beyond levelled", {5, 5, 5, 5, 5}, 3, 1, 3.0, {0, 0, 1, 3, 3}, {0, 1, 2, 0, 0}},
        {"meets its own height: nothing levelled beyond",
         {0, 0, 0, 0, 0, 0},
         3,
         1,
         3.0,
         {kAbsent, 0, 1, 3, 3, 3},
         {kAbsent, 1, 2, 0, 0, 0}},
        {"a neighbour at 10 below 11: only down to 10", {0, 10, 0}, 2, 1, 11.0, {kAbsent, 10, 11}, {kAbsent, 1, 0}},
        {"a neighbour higher than the start is graded down all the same",
         {0, 50, 0},
         2,
         1,
         30.0,
         {26, 28, 30},
         {2, 2, 0}},
        {"up and down: both sides fall, nothing levelled beyond the ground",
         {5, 5, 5, 5, 5, 5, 5},
         3,
         2,
         3.0,
         {kAbsent, 0, 1, 3, 1, 0, kAbsent},
         {kAbsent, 1, 2, 0, 2, 1, kAbsent}},
    };
    for (const auto& c : cases) {
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CWSJointsManager::ResetForTesting();
        const auto line = TrackLayouts::AddLine(static_cast<int>(c.present.size()), 100.0, 100.0, 1000.0, 0.0);
        for (std::size_t i = 0; i < line.size(); ++i) {
            line[i]->SetZPosition(c.present[i]);
            line[i]->GetElement()->DefineAllJoints();
        }
        const CTrackGradeCalculator calculator(line[static_cast<std::size_t>(c.start)], c.finalHeight, 0.02, c.type);
        EXPECT_EQ(calculator.GetResult(), CTrackGradeCalculator::kSuccess) << c.what;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto [z, diff] = Entry(calculator.GetHeightMap(), line[i]);
            if (std::isnan(c.z[i])) {
                EXPECT_TRUE(std::isnan(z)) << c.what << ", piece " << i;
                continue;
            }
            EXPECT_NEAR(z, c.z[i], 1e-9) << c.what << ", piece " << i;
            EXPECT_NEAR(diff, c.diff[i], 1e-9) << c.what << ", piece " << i;
        }
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CTrackGradeCalculatorTest, PostedSectionChangesHeightsWithUndo)
{
    const auto line = TrackLayouts::AddLine(8, 100.0, 100.0, 1000.0, 0.0);
    const std::vector<double> before = Heights(line);
    CTrackGradeCalculator calculator(line[4], 5.0, 0.02, CTrackGradeCalculator::kGradeUpDown);
    ASSERT_EQ(calculator.GetResult(), CTrackGradeCalculator::kSuccess);
    // Nothing changes before the action is posted.
    EXPECT_EQ(Heights(line), before);

    EXPECT_EQ(calculator.PostGradeAction(&mApp), CTrackGradeCalculator::kSuccess);
    ASSERT_NE(mUndoer->GetAction(), nullptr);
    const std::vector<double> graded = Heights(line);
    // Grade 0.02 over 100 takes 2 per piece: from 5 to 3, to 1, and then to 0 instead of -1.
    // Pieces 1 and 7 list 0 because that is their lower end, though piece 1 still rises by 1.
    EXPECT_EQ(graded, (std::vector<double>{0, 0, 1, 3, 5, 3, 1, 0}));
    ExpectHeightsMeet(line, "graded");
    std::vector<CJoint*> joints;
    line[4]->GetJoints(joints, true);
    EXPECT_DOUBLE_EQ(joints[0]->GetAbsolutePos().z, 5.0);
    EXPECT_DOUBLE_EQ(joints[1]->GetAbsolutePos().z, 5.0);
    // The last track of the left side ends on its own height.
    line[1]->GetJoints(joints, true);
    EXPECT_NEAR(joints[0]->GetAbsolutePos().z, 0.0, 1e-12);
    EXPECT_NEAR(joints[1]->GetAbsolutePos().z, 1.0, 1e-12);

    mApp.ProcessCommand(cmd_Undo);
    EXPECT_EQ(Heights(line), before);
    line[1]->GetJoints(joints, true);
    EXPECT_EQ(joints[1]->GetAbsolutePos().z, 0.0);
    // A second undo puts the posted heights back: the same command switches the action between
    // undone and done.
    mApp.ProcessCommand(cmd_Undo);
    EXPECT_EQ(Heights(line), graded);
}

TEST_F(CTrackGradeCalculatorTest, StartWithoutConnectionsIsOnlyLevelled)
{
    CDDItem* alone = TrackLayouts::AddPiece(*StraightElement(100.0), 100.0, 100.0, 7.0);
    CTrackGradeCalculator calculator(alone, 30.0, 0.02, CTrackGradeCalculator::kGradeUp);
    ASSERT_EQ(calculator.GetResult(), CTrackGradeCalculator::kSuccess);
    ASSERT_EQ(calculator.GetHeightMap().size(), 1u);
    EXPECT_EQ(Entry(calculator.GetHeightMap(), alone), std::make_pair(30.0, 0.0));
    calculator.PostGradeAction(&mApp);
    EXPECT_EQ(alone->GetElement()->GetPosition().z, 30.0);
}

TEST_F(CTrackGradeCalculatorTest, TurnoutInTheWayFailsAndPostsNothing)
{
    const auto line = TrackLayouts::AddLine(2, 100.0, 1000.0, 1000.0, 0.0);
    // A turnout whose straight's end continues the line to the left.
    CDDItem* turnout = TrackLayouts::AddPiece(*Turnout(), 500.0, 500.0, 0.0);
    std::vector<CJoint*> joints;
    line[0]->GetJoints(joints, true);
    // Without this connection the left end would be open and the walk would never meet the
    // turnout.
    ASSERT_TRUE(turnout->SnapToJoint(joints[0], 1, 0));

    CTrackGradeCalculator calculator(line[0], 30.0, 0.02, CTrackGradeCalculator::kGradeUp);
    EXPECT_EQ(calculator.GetResult(), CTrackGradeCalculator::kNotSingleTrack);
    EXPECT_EQ(calculator.PostGradeAction(&mApp), CTrackGradeCalculator::kNotSingleTrack);
    EXPECT_EQ(mUndoer->GetAction(), nullptr);
    EXPECT_EQ(Heights(line), (std::vector<double>{0, 0}));
}

TEST_F(CTrackGradeCalculatorTest, InvalidGradeOrHeightFailsAndPostsNothing)
{
    const auto line = TrackLayouts::AddLine(3, 100.0, 100.0, 1000.0, 0.0);
    const struct
    {
        // Each row pairs one bad value with a good one. The message prints one decimal, so -0.02
        // appears as -0.0.
        double grade;
        double finalHeight;
        const char* alert;
    } cases[] = {
        {0.0, 30.0, "Invalid grade 0.0 supplied to CTrackGradeCalculator"},
        {0.5, 30.0, "Invalid grade 0.5 supplied to CTrackGradeCalculator"},
        {-0.02, 30.0, "Invalid grade -0.0 supplied to CTrackGradeCalculator"},
        {kGradeNaN, 30.0, "Invalid grade nan supplied to CTrackGradeCalculator"},
        {0.02, kGradeNaN, "Invalid final height nan supplied to CTrackGradeCalculator"},
        {0.02, -1.0, "Invalid final height -1.0 supplied to CTrackGradeCalculator"},
        {0.02, std::numeric_limits<double>::infinity(), "Invalid final height inf supplied to CTrackGradeCalculator"},
    };
    for (const auto& c : cases) {
        // The recorder is cleared per case, so the count of 1 below covers that case's alert
        // alone.
        CServiceRecorder::Instance().Clear();
        CTrackGradeCalculator calculator(line[2], c.finalHeight, c.grade, CTrackGradeCalculator::kGradeUp);
        EXPECT_EQ(calculator.GetResult(), CTrackGradeCalculator::kNotComputed) << c.alert;
        EXPECT_TRUE(calculator.GetHeightMap().empty()) << c.alert;
        ASSERT_EQ(Alerts().size(), 1u) << c.alert;
        EXPECT_EQ(Alerts()[0].text, c.alert);
        EXPECT_EQ(calculator.PostGradeAction(&mApp), CTrackGradeCalculator::kNotComputed);
        EXPECT_EQ(mUndoer->GetAction(), nullptr);
    }
    EXPECT_EQ(Heights(line), (std::vector<double>{0, 0, 0}));
}

// Going from 30 down to 0 at 0.02 takes 1500 of track on each graded side. With 20 per side there
// is room for both slopes, with 2 there is not. A present height of 1000 is never reached from 30,
// and NaN makes every height comparison false, so neither can stop the walk; it has to end at its
// own section.
TEST_F(CTrackGradeCalculatorTest, WalksAroundAnOvalEnd)
{
    const struct
    {
        const char* what;
        int perSide;
        double present;
        int type;
        double finalHeight;
        int result;
    } cases[] = {
        // The tracks beyond the start are levelled round the oval into the graded side.
        {"up", 4, 0.0, 1, 30.0, CTrackGradeCalculator::kRunsIntoSection},
        {"down", 4, 0.0, 3, 30.0, CTrackGradeCalculator::kRunsIntoSection},
        // Both sides reach their own height before they meet.
        {"up and down, apart", 20, 0.0, 2, 30.0, CTrackGradeCalculator::kSuccess},
        // The two sides run into each other.
        {"up and down, meeting", 2, 0.0, 2, 30.0, CTrackGradeCalculator::kRunsIntoSection},
        {"up and down, never at their own height", 2, 1000.0, 2, 30.0, CTrackGradeCalculator::kRunsIntoSection},
        {"up and down, heights not numbers", 2, kGradeNaN, 2, 30.0, CTrackGradeCalculator::kRunsIntoSection},
    };
    for (const auto& c : cases) {
        EData.edWorksheet = std::make_unique<CWorksheet>();
        // A fresh worksheet does not carry the size given in SetUp, so it is set again before the
        // oval is laid.
        EData.edWorksheet->SetWidthHeight(20000, 4000);
        CWSJointsManager::ResetForTesting();
        const auto oval = TrackLayouts::AddOval(c.perSide, 1000.0, 1000.0, 0.0);
        for (CDDItem* pane : oval) {
            pane->SetZPosition(c.present);
            pane->GetElement()->DefineAllJoints();
        }
        std::vector<CJoint*> joints;
        oval.front()->GetJoints(joints, true);
        // In an open oval the walk could run out at a free end, and the loop cases would prove
        // nothing.
        ASSERT_NE(joints[0]->GetConnection(), nullptr) << c.what << ": the oval is closed";
        const CTrackGradeCalculator calculator(oval.front(), c.finalHeight, 0.02, c.type);
        EXPECT_EQ(calculator.GetResult(), c.result) << c.what;
    }
}

// The drop is grade times length, here 0, so the height stays at 30 and never comes down to the
// present 10 or to the ground. Only the return to a track already in the section can end the walk.
TEST_F(CTrackGradeCalculatorTest, LoopOfTracksWithoutLengthEnds)
{
    // Three straights of length 0 joined in a ring: each step of the walk drops nothing.
    const auto point = StraightElement(0.0);
    std::vector<CDDItem*> ring;
    for (int i = 0; i < 3; ++i) {
        ring.push_back(TrackLayouts::AddPiece(*point, 500.0, 500.0, 10.0));
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
        std::vector<CJoint*> a;
        std::vector<CJoint*> b;
        ring[i]->GetJoints(a, true);
        ring[(i + 1) % ring.size()]->GetJoints(b, true);
        a[1]->ConnectToJoint(b[0]);
    }
    for (const int type : {1, 2, 3}) {
        const CTrackGradeCalculator calculator(ring[0], 30.0, 0.02, type);
        EXPECT_EQ(calculator.GetResult(), CTrackGradeCalculator::kRunsIntoSection) << type;
    }
}
} // namespace
