#include "tests/Source/Layouts/ConnectWithTracks/ConnectWithTracksFixture.h"

#include "Source/Layouts/Utilities/CQVMPEvents.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/services/CServiceRecorder.h"

#include <gtest/gtest.h>

using Names = std::vector<std::string>;

class CConnectWithTracksTaskTest : public ConnectWithTracksFixture
{
protected:
    static CConnectWithTracksTask& Task() { return CConnectWithTracksTask::Instance(); }

    static void SetMaxPieces(int pieces)
    {
        VKUPrefsValue::WriteValue("QVMaxConnectTrackItems", Program::Identity().identifier, pieces);
    }

    // Forty pieces: straights of 20 lengths and curves of 20 radii and arcs.
    void AddFortyPieces()
    {
        for (int i = 0; i < 20; ++i) {
            AddStraight(40.0 + 17.0 * i, "S" + std::to_string(i));
            AddCurve(300.0 + 25.0 * i, 7.5 + i % 4 * 7.5, "R" + std::to_string(i));
        }
    }

    // B far ahead of A and a little aside: no chain of four pieces gets there, but many
    // chains come closer.
    void PlaceFarTarget()
    {
        const auto* s188 = AddStraight(188.0, "G188");
        PlaceTargetAfter({s188, s188, s188, s188, s188, s188}, 0.0, 40.0);
    }

    // A gap that a G188 closes, and two G94 as well: two solutions.
    void LayTwoSolutionGap()
    {
        const auto* s188 = AddStraight(188.0, "G188");
        AddStraight(94.0, "G94");
        PlaceTargetAfter({s188});
    }

    // Starts the search and updates until the first solution is shown and the task waits.
    bool ReachFirstSolution(CConnectWithTracksController& controller, int settleTicks = 0)
    {
        controller.SetSettleTicks(settleTicks);
        return controller.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointB) == 0 &&
               UpdateUntil(controller, [&] { return controller.GetShownNumber() == 1 && !Task().IsSearching(); });
    }

    static std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("alert")) {
            texts.push_back(entry.title + ": " + entry.text);
        }
        return texts;
    }
};

TEST_F(CConnectWithTracksTaskTest, PausesAfterEachSolutionUntilNextAndHandsBackTheChosenOne)
{
    LayTwoSolutionGap();
    CConnectWithTracksController controller(Task(), kWaitLimit);
    ASSERT_TRUE(ReachFirstSolution(controller));
    EXPECT_EQ(NamesOf(controller.GetShownSolution()), Names{"G188"});
    EXPECT_TRUE(controller.GetShownSolution()->IsShown());
    EXPECT_EQ(controller.GetPartList().size(), 1u);
    // Waiting for "continue": no second solution however long we look.
    for (int i = 0; i < 20; ++i) {
        controller.Update();
    }
    EXPECT_TRUE(Task().IsRunning());
    EXPECT_EQ(Task().GetCurrentSearch()->GetNumberOfSolutions(), 1);
    EXPECT_TRUE(controller.GetButtons().next);
    EXPECT_FALSE(controller.GetButtons().previous);

    ASSERT_TRUE(controller.Next());
    ASSERT_TRUE(UpdateUntil(controller, [&] { return controller.GetShownNumber() == 2; }));
    EXPECT_EQ(NamesOf(controller.GetShownSolution()), (Names{"G94", "G94"}));
    EXPECT_EQ(controller.GetCountShown(), 2);

    controller.Previous();
    EXPECT_EQ(controller.GetShownNumber(), 1);
    ASSERT_TRUE(controller.Next());
    EXPECT_EQ(controller.GetShownNumber(), 2);

    // No third solution: the task ends, Next is disabled and accepting is allowed.
    ASSERT_TRUE(controller.Next());
    ASSERT_TRUE(UpdateUntil(controller, [&] { return !Task().IsRunning(); }));
    EXPECT_FALSE(controller.GetButtons().next);
    EXPECT_TRUE(controller.GetButtons().accept);

    std::vector<std::unique_ptr<CDDItem>> chain;
    EXPECT_EQ(controller.Finish(true, chain), 1);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0]->GetElement()->GetName(), "G94");
    EXPECT_EQ(Task().GetCurrentSearch()->GetNumberOfSolutions(), 0);
    // The shown chain left the worksheet: start and target remain.
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
}

// Next pressed while the task is on its way out (its search over, its end not yet signalled)
// is answered by "finished" instead of hanging on "resumed".
TEST_F(CConnectWithTracksTaskTest, NextMeetingAFinishingTaskReturns)
{
    const auto* s188 = AddStraight(188.0, "G188");
    PlaceTargetAfter({s188});
    CConnectWithTracksController controller(Task(), kWaitLimit);
    ASSERT_TRUE(ReachFirstSolution(controller, 3));
    ASSERT_TRUE(controller.Next());
    // The search is over now; Next again meets the task in its last pause or already gone.
    ASSERT_TRUE(UpdateUntil(controller, [&] { return !Task().IsSearching(); }));
    EXPECT_TRUE(controller.Next());
    ASSERT_TRUE(UpdateUntil(controller, [&] { return !Task().IsRunning(); }));
    std::vector<std::unique_ptr<CDDItem>> chain;
    EXPECT_EQ(controller.Finish(false, chain), 0);
    EXPECT_TRUE(chain.empty());
}

TEST_F(CConnectWithTracksTaskTest, AbortEndsTheTaskInEveryState)
{
    AddFortyPieces();
    PlaceFarTarget();
    struct Case
    {
        const char* state;
        int settleTicks;
        std::function<bool(CConnectWithTracksController&)> reach;
    };
    const std::vector<Case> cases = {
        {"idle", 0, [](auto&) { return true; }},
        // A long settle pause: the abort must cut it short.
        {"started", 60 * 60,
         [&](auto& c) { return c.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointB) == 0; }},
        {"searching", 0,
         [&](auto& c) {
             return c.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointB) == 0 &&
                    UpdateUntil(c, [&] { return c.GetStatistics()[CConnectWithTracks::kPlacementsTried] > 200; });
         }},
        {"finished", 0,
         [&](auto& c) {
             SetMaxPieces(1);
             const bool started = c.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointB) == 0;
             const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
             while (Task().IsRunning() && std::chrono::steady_clock::now() < deadline) {
                 std::this_thread::sleep_for(1ms);
             }
             SetMaxPieces(4);
             return started && !Task().IsRunning();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CConnectWithTracksController controller(Task(), kWaitLimit);
        controller.SetSettleTicks(c.settleTicks);
        ASSERT_TRUE(c.reach(controller));
        Task().Abort();
        EXPECT_FALSE(Task().IsRunning());
        EXPECT_FALSE(Task().IsSearching());
        if (CConnectWithTracks* search = Task().GetCurrentSearch()) {
            const SInt32 tried = search->GetStatistics()[CConnectWithTracks::kPlacementsTried];
            std::this_thread::sleep_for(5ms);
            EXPECT_EQ(search->GetStatistics()[CConnectWithTracks::kPlacementsTried], tried);
        }
        EXPECT_TRUE(CQVMPSemaphores::Instance().IsAvailable(CQVMPSemaphores::kElementDrawing));
    }
}

TEST_F(CConnectWithTracksTaskTest, AnAbortedSearchGoesWithTheControllerItCountsFor)
{
    AddFortyPieces();
    PlaceFarTarget();
    {
        CConnectWithTracksController controller(Task(), kWaitLimit);
        ASSERT_EQ(controller.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointB), 0);
        Task().Abort();
        ASSERT_NE(Task().GetCurrentSearch(), nullptr);
    }
    // Its statistics went with the controller: nobody may read them through the search.
    EXPECT_EQ(Task().GetCurrentSearch(), nullptr);
}

TEST_F(CConnectWithTracksTaskTest, CancelWhileTheTaskWaitsAfterASolutionEndsIt)
{
    LayTwoSolutionGap();
    CConnectWithTracksController controller(Task(), kWaitLimit);
    ASSERT_TRUE(ReachFirstSolution(controller));
    std::vector<std::unique_ptr<CDDItem>> chain;
    EXPECT_EQ(controller.Finish(false, chain), 0);
    EXPECT_FALSE(Task().IsRunning());
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
}

TEST_F(CConnectWithTracksTaskTest, TheSearchStopsItselfAtTooManyWaitingChains)
{
    AddFortyPieces();
    PlaceFarTarget();
    CConnectWithTracksController controller(Task(), kWaitLimit);
    controller.SetSettleTicks(0);
    controller.SetMaxWaitingChains(50);
    ASSERT_EQ(controller.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointB), 0);
    // Nothing is found: after the warning the no-solution alert closes the dialog.
    EXPECT_TRUE(UpdateUntilClosed(controller));
    EXPECT_FALSE(Task().IsRunning());
    const std::vector<std::string> alerts = AlertTexts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], "Warning: Aborting calculation: Too many potential track connections found (51).\n\n"
                         "Please retry with a smaller gap.");
    EXPECT_NE(alerts[1].find("1-4"), std::string::npos);
    EXPECT_LE(Task().GetCurrentSearch()->GetStatistics()[CConnectWithTracks::kChainsWaiting], 51);
}

TEST_F(CConnectWithTracksTaskTest, NoSolutionNamesTheRangeOfChainLengthsTried)
{
    AddStraight(50.0, "S50");
    PlaceFarTarget();
    for (const auto& [pieces, range] : {std::pair{1, "of 1 piece "}, std::pair{4, "of 1-4 pieces"}}) {
        SCOPED_TRACE(pieces);
        CServiceRecorder::Instance().Clear();
        SetMaxPieces(pieces);
        CConnectWithTracksController controller(Task(), kWaitLimit);
        controller.SetSettleTicks(0);
        ASSERT_EQ(controller.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointB), 0);
        EXPECT_TRUE(UpdateUntilClosed(controller));
        const std::vector<std::string> alerts = AlertTexts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(range), std::string::npos) << alerts[0];
    }
    SetMaxPieces(4);
}

TEST_F(CConnectWithTracksTaskTest, ARefusedSearchReportsItsCodeAndLeavesNoTask)
{
    AddStraight(188.0, "G188");
    CConnectWithTracksController controller(Task(), kWaitLimit);
    controller.SetSettleTicks(0);
    EXPECT_EQ(controller.StartSearch(&Worksheet(), mLibrary.get(), mJointA, mJointA), kConnectRailsNoCurve);
    EXPECT_FALSE(Task().IsRunning());
}

// A new search while the previous one still waits after a solution: the old thread is
// ended and joined before its search object goes.
TEST_F(CConnectWithTracksTaskTest, ANewSearchEndsThePreviousOneFirst)
{
    LayTwoSolutionGap();
    tConnectWithTracksParams params = Params();
    const auto waitForSolution = [] {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!Task().GetCurrentSearch()->HasNewSolution() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return Task().GetCurrentSearch()->HasNewSolution();
    };
    ASSERT_EQ(Task().Run(params), 0);
    ASSERT_TRUE(waitForSolution());
    ASSERT_EQ(Task().Run(params), 0);
    ASSERT_TRUE(waitForSolution());
    EXPECT_EQ(Task().GetCurrentSearch()->GetNumberOfSolutions(), 1);
    EXPECT_EQ(NamesOf(Task().GetCurrentSearch()->GetSolution(0)), Names{"G188"});
    Task().Abort();
    EXPECT_FALSE(Task().IsRunning());
}
