/*
 * Checks that levelling a vector of tracks sets them to the given height, removes their grade and
 * can be undone. A raised, graded straight is levelled together with a flat one and a circle, then
 * undo brings back its old height and slope.
 */
#include "Source/Elements/Algorithms/CLevelTracksOperation.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LUndoer.h"
#include "support/ElementBuilders.h"
#include "support/TrackLayouts.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
using CLevelTracksOperationTest = WorksheetFixture;

TEST_F(CLevelTracksOperationTest, TracksOfTheVectorBecomeLevelWithUndo)
{
    LCommander app(nullptr);
    app.AdoptAttachment(std::make_unique<LUndoer>());
    const auto line = TrackLayouts::AddLine(3, 100.0, 100.0, 1000.0, 0.0);
    line[1]->SetZPosition(4.0);
    // Height 4 plus a rise of 2 puts the right end at 6, the value expected again after undo.
    line[1]->GetElement()->SetGrade(CGradeVector({0, 0, 0}, {100, 0, 0}, 2.0));
    line[1]->GetElement()->DefineAllJoints();
    CDDItem* circle = TrackLayouts::AddPiece(*Circle(10.0), 500.0, 500.0, 9.0);

    CLevelTracksOperation level({line[1], line[2], circle}, 0.0);
    EXPECT_EQ(level.Execute(&app), 0);
    EXPECT_EQ(line[1]->GetElement()->GetPosition().z, 0.0);
    EXPECT_FALSE(line[1]->GetElement()->GetGrade().IsGraded());
    std::vector<CJoint*> joints;
    line[1]->GetJoints(joints, true);
    EXPECT_EQ(joints[1]->GetAbsolutePos().z, 0.0);
    // The circle is in the vector too, but keeps its 9.
    EXPECT_EQ(circle->GetElement()->GetPosition().z, 9.0);

    app.ProcessCommand(cmd_Undo);
    EXPECT_EQ(line[1]->GetElement()->GetPosition().z, 4.0);
    line[1]->GetJoints(joints, true);
    EXPECT_NEAR(joints[1]->GetAbsolutePos().z, 6.0, 1e-12);
}
} // namespace
