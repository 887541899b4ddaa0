/*
 * Checks the cleanup that finds tracks without any connection, asks the user and deletes them.
 * Each test puts a connected pair and a circle on the worksheet, adds further tracks, and runs the
 * cleanup. The answer to the question is queued in the service recorder before the run, and the
 * questions and alerts are read back from it afterwards. The cases cover refusal, consent, tracks
 * on hidden or locked layers, and undo.
 */
#include "Source/Layouts/Utilities/CCleanupOrphanedTracks.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "platform/framework/LCommander.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
class CCleanupOrphanedTracksTest : public WorksheetFixture
{
protected:
    // Two straights joined end to end, and a circle (no track).
    void AddConnectedPairAndAShape()
    {
        // The straights are 188 long, so the first ends at 100 + 188 = 288, where the second
        // begins.
        mJoined = {Add(*StraightElement(188.0), 100.0, 1000.0), Add(*StraightElement(188.0), 288.0, 1000.0)};
        // Connects the touching ends; true keeps it quiet, with no sound or status entry.
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
        Add(*Circle(10.0), 100.0, 1500.0);
    }

    // Empty until AddConnectedPairAndAShape has run.
    std::vector<CDDItem*> mJoined;
};

TEST_F(CCleanupOrphanedTracksTest, OnlyUnconnectedTracksTheUserCanSelectAreOffered)
{
    AddConnectedPairAndAShape();
    // Three loose tracks, a turnout among them. The hidden fourth must stay out of the count in
    // the question.
    const std::vector<CDDItem*> loose{Add(*StraightElement(188.0), 100.0, 100.0),
                                      Add(*StraightElement(100.0), 100.0, 300.0), Add(*Turnout(), 100.0, 500.0)};
    CLayer* hidden = Worksheet().GetLayerList()->AddLayer("Hidden");
    hidden->SetVisible(false);
    Add(*StraightElement(188.0), 600.0, 100.0)->GetElement()->SetLayer(hidden);
    // Seven elements: the pair, the circle, three loose tracks and the hidden one. Consent later
    // leaves four.
    const std::size_t before = Worksheet().GetElements().size();

    CServiceRecorder::Instance().QueueAnswer(false);
    CCleanupOrphanedTracks cleanup(&Worksheet());
    EXPECT_EQ(cleanup.Run(), 0);
    auto asked = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Delete Unconnected Tracks");
    // rfind from position 0 compares only the beginning, so the rest of the wording is free.
    EXPECT_EQ(asked[0].text.rfind("3 tracks are connected to nothing (tracks on hidden", 0), 0u) << asked[0].text;
    // Cancelled: nothing goes, and the offered tracks stay selected (only they).
    EXPECT_EQ(Worksheet().GetElements().size(), before);
    for (const CDDItem* pane : Worksheet().GetElements()) {
        EXPECT_EQ(pane->IsSelected(), std::find(loose.begin(), loose.end(), pane) != loose.end());
    }

    // Drops the first question; the same cleanup object then runs again and must collect the
    // tracks anew.
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueAnswer(true);
    EXPECT_EQ(cleanup.Run(), 3);
    EXPECT_EQ(Worksheet().GetElements().size(), before - 3);
    for (const CDDItem* pane : loose) {
        EXPECT_EQ(Worksheet().GetIndexOfItem(pane), -1);
    }
    EXPECT_NE(Worksheet().GetIndexOfItem(mJoined[0]), -1);
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "3 elements deleted");
    EXPECT_TRUE(EData.edModified);
}

// The only loose track lies on a locked layer, so the run reports that there is nothing to offer
// and puts no question.
TEST_F(CCleanupOrphanedTracksTest, NothingToOfferIsSaidAndAsksNothing)
{
    AddConnectedPairAndAShape();
    CLayer* locked = Worksheet().GetLayerList()->AddLayer("Locked");
    locked->SetLocked(true);
    Add(*StraightElement(188.0), 600.0, 100.0)->GetElement()->SetLayer(locked);

    CCleanupOrphanedTracks cleanup(&Worksheet());
    EXPECT_EQ(cleanup.Run(), 0);
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("ask").empty());
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "No Unconnected Tracks");
    EXPECT_EQ(Worksheet().GetElements().size(), 4u);
}

TEST_F(CCleanupOrphanedTracksTest, TheDeletionIsUndoneThroughTheProgramsUndoer)
{
    AddConnectedPairAndAShape();
    CDDItem* loose = Add(*StraightElement(188.0), 100.0, 100.0);
    LCommander app(nullptr);
    app.AddAttachment(CQVUndoAttachment::Instance());
    // The undoer is attached to this commander, which must be the target before the cleanup runs
    // so that the deletion can reach it.
    LCommander::SwitchTarget(&app);

    CServiceRecorder::Instance().QueueAnswer(true);
    EXPECT_EQ(CCleanupOrphanedTracks(&Worksheet()).Run(), 1);
    EXPECT_EQ(Worksheet().GetIndexOfItem(loose), -1);
    app.ProcessCommand(cmd_Undo);
    // The very same pane is back, not a copy of it.
    EXPECT_NE(Worksheet().GetIndexOfItem(loose), -1);
    EXPECT_EQ(Worksheet().GetElements().size(), 4u);

    // The target is a local object and must be given up before it goes out of scope. Deleting the
    // undoer keeps its state out of later tests.
    LCommander::SwitchTarget(nullptr);
    CQVUndoAttachment::DeleteInstance();
}
} // namespace
