/*
 * Tests the lookups on the joints of an element and the walks from element to element through
 * connected joints. Connections are made by hand, joint to joint, so each expected order can be
 * derived from the joint indices. Several output vectors are filled beforehand on purpose, to tell
 * functions that replace their output from the one that appends. The last test repeats the walks
 * on a run long enough to exhaust the stack if each piece cost a nested call.
 */
#include "Source/Layouts/Utilities/UElementJointQueries.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/Utilities/CQueryConnectedItems.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
using tTrackJoint = UElementJointQueries::tTrackJoint;

// A turnout whose curve leaves from the straight's first joint: three joints.
std::unique_ptr<CCompositeItemGeometry> ThreeWayTurnout()
{
    auto t = Turnout();
    // The curve's own first joint drops out of the joint list, which leaves three entries instead
    // of four.
    t->GetBIGAtIndex(1)->DisableJoint(0);
    return t;
}

class UElementJointQueriesTest : public WorksheetFixture
{
protected:
    static void Connect(CDDItem* a, int ja, CDDItem* b, int jb)
    {
        JointsOf(a)[static_cast<std::size_t>(ja)]->ConnectToJoint(JointsOf(b)[static_cast<std::size_t>(jb)]);
    }

    static CCompositeItemGeometry* E(CDDItem* pane) { return pane->GetElement(); }

    // Reads and empties the recorder in one step, so the next call sees only alerts raised in
    // between.
    static std::vector<CServiceRecorder::Entry> TakeAlerts()
    {
        auto alerts = Alerts();
        CServiceRecorder::Instance().Clear();
        return alerts;
    }
};

TEST_F(UElementJointQueriesTest, NextConnectedJointFollowsTheOnlyConnectedOne)
{
    // Serves as the partner in each case below. It has two joints, so a case can connect two at
    // most.
    CDDItem* other = Add(*StraightElement(100.0), 1000.0, 1000.0);
    const struct
    {
        const char* what;
        bool turnout;
        std::vector<int> connected;
        // The joint after the connected one, counted round: joint 1 of 3 gives 2, joint 2 of 3
        // gives (2 + 1) % 3 = 0. With none or several connected there is no clear answer and -1 is
        // expected.
        int next;
        const char* alert;
    } cases[] = {
        {"straight, joint 0", false, {0}, 1, nullptr},
        {"straight, joint 1 wraps", false, {1}, 0, nullptr},
        {"straight, both", false, {0, 1}, -1, "More than 1 connected joint found ?"},
        {"straight, none", false, {}, -1, "No connected joint found ?"},
        {"turnout, joint 1", true, {1}, 2, nullptr},
        {"turnout, joint 2 wraps", true, {2}, 0, nullptr},
    };
    for (const auto& c : cases) {
        CDDItem* pane = Add(c.turnout ? *ThreeWayTurnout() : *StraightElement(100.0), 100.0, 100.0);
        std::vector<CJoint*> joints = JointsOf(pane);
        std::size_t partner = 0;
        for (int j : c.connected) {
            joints[static_cast<std::size_t>(j)]->ConnectToJoint(JointsOf(other)[partner++]);
        }
        // Discards anything recorded while the pane was set up, so only the query is judged.
        TakeAlerts();
        EXPECT_EQ(UElementJointQueries::GetNextConnectedJointIdx(E(pane)), c.next) << c.what;
        const auto alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u) << c.what;
        if (c.alert) {
            EXPECT_EQ(alerts[0].text, c.alert);
        }
        EXPECT_EQ(UElementJointQueries::GetNumberOfConnectedJoints(E(pane)), static_cast<int>(c.connected.size()));
        EXPECT_EQ(UElementJointQueries::GetNumberOfJoints(E(pane)), c.turnout ? 3 : 2);
        EXPECT_EQ(UElementJointQueries::GetFirstConnectedJoint(E(pane)),
                  c.connected.empty() ? nullptr : joints[static_cast<std::size_t>(c.connected.front())]);
        // Destroying the pane gives the joints of other back for the next case.
        Worksheet().RemoveItem(pane).reset();
    }
    // An element without joints: -1 and no alert.
    CDDItem* text = Add(*Text("T"), 10.0, 10.0);
    EXPECT_EQ(UElementJointQueries::GetNextConnectedJointIdx(E(text)), -1);
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(UElementJointQueriesTest, JointListLookups)
{
    CDDItem* a = Add(*ThreeWayTurnout(), 100.0, 100.0);
    CDDItem* b = Add(*StraightElement(100.0), 400.0, 100.0);
    const std::vector<CJoint*> ja = JointsOf(a);
    const std::vector<CJoint*> jb = JointsOf(b);
    ASSERT_EQ(ja.size(), 3u);

    for (std::size_t i = 0; i < ja.size(); ++i) {
        EXPECT_EQ(UElementJointQueries::GetIndexOfJointInElementJointVector(E(a), ja[i]), static_cast<int>(i));
    }
    // A joint of another element is not found, which is reported as -1 rather than as an alert.
    EXPECT_EQ(UElementJointQueries::GetIndexOfJointInElementJointVector(E(a), jb[0]), -1);

    EXPECT_EQ(UElementJointQueries::GetOppositeJoint(jb[0]), jb[1]);
    EXPECT_EQ(UElementJointQueries::GetOppositeJoint(jb[1]), jb[0]);
    // A joint that belongs to no element has no opposite one.
    CJoint loose;
    EXPECT_EQ(UElementJointQueries::GetOppositeJoint(&loose), nullptr);

    EXPECT_EQ(UElementJointQueries::GetJointWithMinX(jb), jb[0]);
    EXPECT_EQ(UElementJointQueries::GetJointWithMaxX(jb), jb[1]);
    // Of equal ones the first wins.
    CJoint p;
    CJoint q;
    p.SetAbsolutePos({5, 1, 0});
    q.SetAbsolutePos({5, 2, 0});
    // Both x values are 5 and the differing y values play no part. Swapping the order in the next
    // check swaps the winner, so the position in the list decides.
    EXPECT_EQ(UElementJointQueries::GetJointWithMaxX({&p, &q}), &p);
    EXPECT_EQ(UElementJointQueries::GetJointWithMinX({&q, &p}), &q);

    // The entry put in beforehand must vanish. From the five joints passed, jb[0] goes in all
    // three places and the other two keep their order.
    std::vector<CJoint*> rest = {ja[0]};
    UElementJointQueries::ExcludeJointFromJointVector({jb[0], jb[1], jb[0], ja[1], jb[0]}, jb[0], rest);
    EXPECT_EQ(rest, (std::vector<CJoint*>{jb[1], ja[1]}));

    // Connected in the order 2, 0 on purpose: the results below still come in the order of the
    // element's joint list.
    Connect(a, 2, b, 0);
    Connect(a, 0, b, 1);
    // This function appends: jb[1] stays in front and the joints found follow it. The peers run
    // parallel to the joints found, so with one earlier entry peers[0] belongs to joints[1].
    std::vector<CJoint*> joints = {jb[1]};
    std::vector<CJoint*> peers;
    UElementJointQueries::GetJointConnections(E(a), joints, peers);
    EXPECT_EQ(joints, (std::vector<CJoint*>{jb[1], ja[0], ja[2]}));
    EXPECT_EQ(peers, (std::vector<CJoint*>{jb[1], jb[0]}));
    std::vector<CJoint*> connected;
    UElementJointQueries::GetConnectedJoints(E(a), connected);
    EXPECT_EQ(connected, (std::vector<CJoint*>{ja[0], ja[2]}));
}

// Four straights joined in a ring (T1-T2, T2-T3, T3-T4, T4-T1), and a chain of three.
TEST_F(UElementJointQueriesTest, WalksAlongConnectedTrack)
{
    const auto piece = StraightElement(100.0);
    CDDItem* t[4];
    for (int i = 0; i < 4; ++i) {
        t[i] = Add(*piece, 100.0 * i, 100.0);
    }
    for (int i = 0; i < 4; ++i) {
        // Joint 1 of each piece meets joint 0 of the next; for i = 3 the index (3 + 1) % 4 is 0,
        // which closes the ring.
        Connect(t[i], 1, t[(i + 1) % 4], 0);
    }
    std::vector<CDDItem*> items;
    // Depth first, joints in list order: T1's joint 0 leads to T4 first.
    CQueryConnectedItems(t[0]).GetConnectedItems(items);
    EXPECT_EQ(items, (std::vector<CDDItem*>{t[0], t[3], t[2], t[1]}));
    items.clear();
    CQueryConnectedItems(t[1]).GetConnectedItems(items);
    // The same rule from T2: its joint 0 leads back to T1, from there to T4 and then to T3.
    EXPECT_EQ(items, (std::vector<CDDItem*>{t[1], t[0], t[3], t[2]}));

    // The entry with the null joint is there to be replaced; it does not appear in the result.
    std::vector<tTrackJoint> track = {{t[0], nullptr}};
    UElementJointQueries::GetAllTracksWithJointsConnectedToJoint(JointsOf(t[0])[1], track);
    // Each track is paired with the joint through which the walk entered it. The starting track is
    // left out, and reaching it again ends the walk round the ring.
    EXPECT_EQ(track, (std::vector<tTrackJoint>{
                         {t[1], JointsOf(t[1])[0]}, {t[2], JointsOf(t[2])[0]}, {t[3], JointsOf(t[3])[0]}}));

    // Open the ring between T4 and T1: a chain T1, T2, T3 (and T4).
    Worksheet().RemoveItem(t[3]).reset();
    UElementJointQueries::GetAllTracksWithJointsConnectedToJoint(JointsOf(t[0])[1], track);
    EXPECT_EQ(track, (std::vector<tTrackJoint>{{t[1], JointsOf(t[1])[0]}, {t[2], JointsOf(t[2])[0]}}));
    // Joint 0 of T1 led to the removed T4, so nothing lies beyond it and the old content of track
    // is cleared.
    UElementJointQueries::GetAllTracksWithJointsConnectedToJoint(JointsOf(t[0])[0], track);
    EXPECT_TRUE(track.empty());

    // An element with no connections is alone.
    CDDItem* lone = Add(*piece, 1000.0, 1000.0);
    items.clear();
    CQueryConnectedItems(lone).GetConnectedItems(items);
    EXPECT_EQ(items, (std::vector<CDDItem*>{lone}));
}

// A run of track far longer than any call stack is deep.
TEST_F(UElementJointQueriesTest, LongRunsAreWalkedWithoutRecursion)
{
    constexpr int kPieces = 100000;
    const auto piece = StraightElement(10.0);
    // These pieces are owned by this vector and are not added to the worksheet, so run has to
    // outlive both walks.
    std::vector<std::unique_ptr<CDDItem>> run;
    for (int i = 0; i < kPieces; ++i) {
        run.push_back(std::make_unique<CDDItem>(nullptr, 10.0 * i, 0.0, piece.get()));
        if (i > 0) {
            Connect(run[static_cast<std::size_t>(i - 1)].get(), 1, run.back().get(), 0);
        }
    }
    std::vector<CDDItem*> items;
    CQueryConnectedItems(run.front().get()).GetConnectedItems(items);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kPieces));
    EXPECT_EQ(items.back(), run.back().get());
    std::vector<tTrackJoint> track;
    UElementJointQueries::GetAllTracksWithJointsConnectedToJoint(JointsOf(run.front().get())[1], track);
    // One less than the number of pieces, because the piece that owns the starting joint is not
    // counted.
    EXPECT_EQ(track.size(), static_cast<std::size_t>(kPieces - 1));
}
} // namespace
