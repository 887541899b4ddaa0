/*
 * Checks which chains of library pieces the search finds between joint A on the start straight and
 * joint B on a target, in what order, and when it refuses to search at all. A typical test adds
 * pieces to the library, places the target behind a known row of them so that the right answer is
 * known beforehand, and compares the names of the pieces in the chains found. Tests that loop over
 * several gaps remove the target after each round, because the next round places a new one. Others
 * read the search's counts, insert a found chain into the worksheet, or look only at the pieces
 * the search selects.
 */
#include "tests/Source/Layouts/ConnectWithTracks/ConnectWithTracksFixture.h"

#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

#include <algorithm>

#include <gtest/gtest.h>

using Names = std::vector<std::string>;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class CConnectWithTracksSearch : public ConnectWithTracksFixture
{
};

TEST_F(CConnectWithTracksSearch, SolutionsComeShortestFirstAndInQueueOrder)
{
    const auto* s188 = AddStraight(188.0, "G188");
    AddStraight(94.0, "G94");
    const auto* curve = AddCurve(437.5, 15.0, "R15");
    struct Case
    {
        const char* what;
        std::vector<const CCompositeItemGeometry*> gap;
        std::vector<Names> expected;
    };
    // Two G94 measure exactly one G188, so each gap with a G188 has a second answer that is one
    // piece longer and must come later. The curve alone has no such substitute and yields one
    // chain.
    const std::vector<Case> cases = {
        {"one straight closes the gap", {s188}, {{"G188"}, {"G94", "G94"}}},
        {"a curve turns onto B", {curve}, {{"R15"}}},
        {"a straight and a curve", {s188, curve}, {{"G188", "R15"}, {"G94", "G94", "R15"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceTargetAfter(c.gap);
        EXPECT_EQ(SearchAll(Params()), c.expected);
        // Destroys this round's target, so the next one starts with the start straight alone.
        mTarget->RemoveFromWorksheet(2).reset();
    }
}

// Joint angles of a turned layout lie anywhere in a whole turn; the search's direction tests
// reduce their differences fully.
TEST_F(CConnectWithTracksSearch, TurnedLayoutsGiveTheSameChains)
{
    const auto* s188 = AddStraight(188.0, "G188");
    AddStraight(94.0, "G94");
    const auto* curve = AddCurve(437.5, 15.0, "R15");
    ASSERT_TRUE(mStart->MoveTo(1400.0, 900.0, true, 1));
    // The angles lie on both sides of zero and close to the half turn, where plain differences
    // leave the usual range: half a turn back from -179 is -359, which is really 1 degree.
    for (double angle : {170.0, -100.0, 45.0, -179.0}) {
        SCOPED_TRACE(angle);
        // Outside a view the element turns about its origin.
        mStart->RotateTo(angle, true, 1);
        // Shows that the angle was set and not added to the previous one, so the four rounds
        // really test four different directions.
        ASSERT_DOUBLE_EQ(mStart->GetElement()->GetAngle(), angle);
        PlaceTargetAfter({s188, curve});
        EXPECT_EQ(SearchAll(Params()), (std::vector<Names>{{"G188", "R15"}, {"G94", "G94", "R15"}}));
        mTarget->RemoveFromWorksheet(2).reset();
    }
}

// The gap is 200, and the limit of two pieces rules out longer fillings such as 50 + 50 + 100. The
// pieces are added as 100, 150, 50, so the expected order cannot come from the order of adding.
TEST_F(CConnectWithTracksSearch, ChainsOfOneLengthComeInTheOrderOfThePieces)
{
    const auto* s100 = AddStraight(100.0, "S100");
    AddStraight(150.0, "S150");
    AddStraight(50.0, "S50");
    PlaceTargetAfter({s100, s100});
    const auto all = SearchAll(Params(2));
    // Longest piece first at every end.
    EXPECT_EQ(all, (std::vector<Names>{{"S150", "S50"}, {"S100", "S100"}, {"S50", "S150"}}));
}

// From A the target is 94 away. A G188 would end 94 beyond B, which is no nearer than before, so
// it has to be rejected and counted as such. The G94 alone reaches B.
TEST_F(CConnectWithTracksSearch, AChainIsNotExtendedByAPieceThatEndsFartherFromB)
{
    AddStraight(188.0, "G188");
    const auto* s94 = AddStraight(94.0, "G94");
    PlaceTargetAfter({s94});
    CConnectWithTracks search(Params());
    ASSERT_EQ(search.ConnectTracks(), kConnectRailsOK);
    ASSERT_EQ(search.GetNumberOfSolutions(), 1);
    EXPECT_EQ(NamesOf(search.GetSolution(0)), Names{"G94"});
    EXPECT_GT(search.GetStatistics()[CConnectWithTracks::kRejectedNotCloser], 0);
    EXPECT_EQ(search.GetStatistics()[CConnectWithTracks::kSolutionsFound], 1);
}

// A chain whose last piece belongs to another model scale than B may reach B, but it is not
// extended further: its end cannot be joined to B's.
TEST_F(CConnectWithTracksSearch, AChainEndingInAPieceOfAnotherScaleIsNotExtended)
{
    const auto* s94 = AddStraight(94.0, "G94");
    // Same length as the G94, so only the scale can make a difference. N94 is accepted as the last
    // piece, but a chain that starts with it is missing from the expected result.
    AddStraight(94.0, "N94")->SetModelScale(kModelScaleN);
    PlaceTargetAfter({s94, s94});
    auto all = SearchAll(Params(2));
    // Both chains have equal lengths throughout, so their order is not part of what is tested;
    // sorting makes the comparison independent of it.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<Names>{{"G94", "G94"}, {"G94", "N94"}}));
}

// The search accepts an end within the distance at which the joint registry connects; a
// looser tolerance reported chains that stayed open at B once inserted.
TEST_F(CConnectWithTracksSearch, AReportedChainEndsUpConnectedAtBothEnds)
{
    const auto* s188 = AddStraight(188.0, "G188");
    const double connects = CWSJointsManager::GetConnectionTolerance(s188);
    struct Case
    {
        double gapLeft;
        bool found;
    };
    // The gaps lie at 0, just inside the registry's distance, clearly outside it, and just below a
    // tenth of the gauge. The last two must find nothing, so a search that accepted ends up to a
    // tenth of the gauge would fail here.
    for (const Case& c : {Case{0.0, true}, Case{connects * 0.95, true}, Case{connects * 1.3, false},
                          Case{ElementBuilders::kGauge / 10.0 * 0.99, false}}) {
        SCOPED_TRACE(c.gapLeft);
        PlaceTargetAfter({s188}, c.gapLeft);
        CConnectWithTracks search(Params(1));
        ASSERT_EQ(search.ConnectTracks(), kConnectRailsOK);
        // Also guards the block below, which reads solution 0 only where exactly one was expected
        // and found.
        ASSERT_EQ(search.GetNumberOfSolutions(), c.found ? 1 : 0);
        if (c.found) {
            std::vector<std::unique_ptr<CDDItem>> chain;
            search.GetSolution(0)->CopySolution(chain);
            // Connections are a matter of the worksheet, so the chain has to be inserted before A
            // and B can be asked for theirs.
            Worksheet().InsertItemVec(chain, true, false);
            EXPECT_NE(mJointA->GetConnection(), nullptr);
            EXPECT_NE(mJointB->GetConnection(), nullptr);
            // The inserted pieces are found again through the selection, so this relies on the
            // insertion leaving them selected. They must go before the next round, or A would
            // still be connected.
            std::vector<CDDItem*> inserted;
            UElementSelection::GetSelectedElements(Worksheet().GetElements(), inserted);
            Worksheet().DeleteItemVec(inserted);
        }
        mTarget->RemoveFromWorksheet(2).reset();
    }
}

TEST_F(CConnectWithTracksSearch, PlainPiecesOnlyUnlessAskedOtherwise)
{
    const auto* s188 = AddStraight(188.0, "G188");
    AddPiece(ElementBuilders::Turnout("WL"));
    // A straight as long as the G188 with a polygon beside it: usable as track, but not plain.
    // Only the setting decides whether it is offered, while the turnout is left out in both cases.
    auto decorated = ElementBuilders::Library("G188D");
    ElementBuilders::Append(*decorated, ElementBuilders::Straight(0.0, 0.0, 188.0));
    auto sign = std::make_unique<CPolyBIG>();
    sign->SpecifyPolyGeometry(0.0, 0.0, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0.0, 1, kPolySubTypePolygon);
    ElementBuilders::Append(*decorated, std::move(sign));
    decorated->AlignComponentsLeftTop(nullptr);
    AddPiece(std::move(decorated));
    PlaceTargetAfter({s188});
    struct Case
    {
        bool usePlain;
        std::vector<std::string> pieces;
    };
    for (const Case& c : {Case{true, {"G188"}}, Case{false, {"G188", "G188D"}}}) {
        SCOPED_TRACE(c.usePlain);
        // The pieces are read without starting the search, so the selection must already be
        // complete once the object is constructed.
        CConnectWithTracks search(Params(1, c.usePlain));
        std::vector<std::string> pieces;
        for (const auto& piece : search.GetPieces()) {
            pieces.push_back(piece->GetName());
        }
        std::sort(pieces.begin(), pieces.end());
        EXPECT_EQ(pieces, c.pieces);
    }
}

// Each case spoils one condition, expects its own code, and restores the condition for the next.
// The first case changes nothing and proves that the layout is joinable to begin with.
TEST_F(CConnectWithTracksSearch, PreconditionsRefuseWhatCannotBeJoined)
{
    const auto* s188 = AddStraight(188.0, "G188");
    PlaceTargetAfter({s188});
    struct Case
    {
        const char* what;
        std::function<void(tConnectWithTracksParams&)> change;
        std::function<void()> undo;
        tConnectRailsRes expected;
    };
    // Declared outside the cases because B is connected to one of its joints; it has to live until
    // that case's undo has disconnected them.
    auto other = ElementBuilders::StraightElement(50.0, "Other");
    CCompositeItemGeometry* target = mTarget->GetElement();
    const std::vector<Case> cases = {
        {"joinable", [](auto&) {}, [] {}, kConnectRailsOK},
        {"not a library of tracks", [&](auto&) { mLibrary->SetContentType(kRSContentAccessories); },
         [&] { mLibrary->SetContentType(kRSContentTracks); }, kConnectRailsNoTrackLibrary},
        {"the same joint", [&](auto& p) { p.jointB = mJointA; }, [] {}, kConnectRailsNoCurve},
        {"at different heights",
         [&](auto&) {
             mTarget->SetZPosition(5.0);
             // The joints are defined again after each change of height, here and in the undo, so
             // that B is compared at the target's current height.
             target->DefineAllJoints();
         },
         [&] {
             mTarget->SetZPosition(0.0);
             target->DefineAllJoints();
         },
         kConnectRailsHeightsDiffer},
        {"B connected",
         [&](auto&) {
             std::vector<CJoint*> joints;
             other->GetJoints(joints, true, true);
             mJointB->ConnectToJoint(joints[0]);
         },
         [&] { mJointB->DisconnectJoint(); }, kConnectRailsAlreadyConnected},
        {"different scales", [&](auto&) { target->SetModelScale(kModelScaleN); },
         [&] { target->SetModelScale(kModelScaleH0); }, kConnectRailsScalesDiffer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tConnectWithTracksParams params = Params();
        // Comes before the search is constructed, since a case may alter the parameters
        // themselves, as the one that makes B the same joint as A does.
        c.change(params);
        CConnectWithTracks search(params);
        EXPECT_EQ(search.CheckPreconditions(), c.expected);
        EXPECT_EQ(search.ConnectTracks(), c.expected);
        if (c.expected != kConnectRailsOK) {
            // A refusal has to come before any work: no piece may have been tried when the code is
            // returned.
            EXPECT_EQ(search.GetStatistics()[CConnectWithTracks::kPlacementsTried], 0);
        }
        // The checks above are not fatal, so this is reached even after a failure and one bad case
        // does not spoil those that follow.
        c.undo();
    }
}
