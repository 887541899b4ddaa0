/*
 * Exercises UConnectRails on worksheet panes and hand-made joints: the texts of its results, the
 * checks on a pair of joints, placing a piece at a joint, flagging the joints in reach and moving
 * a connected group to a target. Straight lays a piece by one of its joints, so the coordinates in
 * the tests are joint positions from which the expected results can be worked out. Pieces that
 * have to move together are laid first and then connected through SnapCloseJoints or SnapToJoint.
 * For refusals, the layout is recorded beforehand and compared afterwards.
 */
#include "Source/Elements/Algorithms/UConnectRails.h"

#include "FlexJoinFixture.h"
#include "Source/Elements/Utilities/URailConstants.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

using namespace ElementBuilders;

namespace
{
class UConnectRailsTest : public FlexJoinFixture
{
protected:
    // Which joints are connected to which, and where every element lies.
    struct SLayout
    {
        // A free joint is entered with a null peer, so a connection that appears is noticed as
        // well as one that is lost. Joints are compared by address, which makes two layouts
        // comparable only while the same panes exist.
        std::map<const CJoint*, const CJoint*> peers;
        std::vector<std::array<double, 3>> positions;
        std::vector<double> angles;
        // Compares the numbers exactly: a piece moved away and back with a rounding error counts
        // as changed. That suits a refused move, which has to leave the positions untouched.
        bool operator==(const SLayout&) const = default;
    };

    SLayout Layout()
    {
        SLayout layout;
        // Positions and angles are stored in the order of the worksheet's elements, so two layouts
        // also differ when the same pieces merely change their order.
        for (CDDItem* pane : Worksheet().GetElements()) {
            for (CJoint* j : JointsOf(pane)) {
                layout.peers[j] = j->GetConnection();
            }
            const CPoint& p = pane->GetElement()->GetPosition();
            layout.positions.push_back({p.x, p.y, p.z});
            layout.angles.push_back(pane->GetElement()->GetAngle());
        }
        return layout;
    }

    // Three straights in a row from the point, leading to the right, connected.
    std::vector<CDDItem*> Row(const CPoint& from)
    {
        std::vector<CDDItem*> row;
        CPoint at = from;
        for (int i = 0; i < 3; ++i) {
            row.push_back(Straight(0, 0, at));
            // The step is the default length of Straight, which puts joint 1 of one piece on joint
            // 0 of the next. A row from x 1200 has its inner joints at 1300 and 1400 and ends at
            // 1500.
            at.x += 100.0;
        }
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
        return row;
    }

    static void ExpectConnectedInPlace(CDDItem* left, CDDItem* right, const std::string& what)
    {
        // Expects the pieces to run from left to right, joint 1 of the left one on joint 0 of the
        // right one. Link and place are both checked, because a link alone would not show a piece
        // that stayed behind when its neighbour moved.
        CJoint* j = Joint(left, 1);
        CJoint* k = Joint(right, 0);
        EXPECT_EQ(j->GetConnection(), k) << what;
        ExpectAt(j, k->GetAbsolutePos(), what);
    }
};
} // namespace

TEST_F(UConnectRailsTest, EachResultHasItsText)
{
    // Codes 0 and 1 share a text, as do 2 and 11. The values 42, in the gap between 11 and 100,
    // and -1, below the range, have to give the fallback text.
    const struct
    {
        int code;
        const char* text;
    } cases[] = {
        {0, "Joints connected"},
        {1, "Joints connected"},
        {2, "Nothing was connected"},
        {3, "No single flex track can join these joints"},
        {4, "The flex track would bend too sharply"},
        {5, "The track ends are too close together for a flex track"},
        {6, "The joints point in directions that cannot be joined"},
        {7, "The joints lie at different heights"},
        {8, "One of the joints is already connected"},
        {9, "The pieces belong to different model scales"},
        {10, "The track library holds no tracks"},
        {11, "Nothing was connected"},
        {100, "The pieces to be moved already include the target piece"},
        {101, "The pieces could not be moved there"},
        {102, "The joint does not belong to its piece"},
        {42, "INTERNAL ERROR:  Unkown error code  (None of <tConnectRailsRes>)"},
        {-1, "INTERNAL ERROR:  Unkown error code  (None of <tConnectRailsRes>)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UConnectRails::GetResultText(c.code), c.text) << c.code;
    }
}

TEST_F(UConnectRailsTest, AJointPairIsTestedInOrder)
{
    CDDItem h0(StraightElement(100.0));
    CDDItem n(StraightElement(100.0));
    n.GetElement()->SetModelScale(kModelScaleN);
    // Has no owner and takes no part in the test itself; it is there to be the peer that makes b a
    // connected joint.
    CJoint elsewhere;
    struct Case
    {
        const char* name;
        // The angle of b. With a at 180, an angle of 0 is exactly opposite, so the deviation is
        // this angle after whole turns are taken off: 820 - 720 = 100 is refused, while -725 + 720
        // = -5 passes. The limit lies between 90.005 and 90.02 degrees.
        double angle;
        double z;
        bool connected;
        CDDItem* owner;
        tConnectRailsRes result;
    };
    // a: angle 180, height 5, owned by an H0 piece.
    const Case cases[] = {
        {"opposite", 0, 5, false, &h0, kConnectRailsOK},
        {"90 degrees from opposite", 90, 5, false, &h0, kConnectRailsOK},
        {"-90 degrees from opposite", -90, 5, false, &h0, kConnectRailsOK},
        // A quarter turn with the rounding of a turned layout, either way, is a quarter turn.
        {"90 degrees and a rounding error from opposite", 90.000000000000057, 5, false, &h0, kConnectRailsOK},
        {"-90 degrees and a rounding error from opposite", -90.000000000000057, 5, false, &h0, kConnectRailsOK},
        {"90.005 degrees from opposite", 90.005, 5, false, &h0, kConnectRailsOK},
        {"90.02 degrees from opposite", 90.02, 5, false, &h0, kConnectRailsBadAngle},
        {"100 degrees from opposite", 100, 5, false, &h0, kConnectRailsBadAngle},
        {"100 degrees from opposite, two turns on", 820, 5, false, &h0, kConnectRailsBadAngle},
        // The angles of joints reach past a whole turn; reduced fully they still oppose.
        {"opposite, two turns on", 720, 5, false, &h0, kConnectRailsOK},
        {"opposite, two turns back", -725, 5, false, &h0, kConnectRailsOK},
        {"0.01 higher", 0, 5.01, false, &h0, kConnectRailsOK},
        {"0.02 higher", 0, 5.02, false, &h0, kConnectRailsHeightsDiffer},
        {"higher and connected: the height decides", 0, 6, true, &h0, kConnectRailsHeightsDiffer},
        {"connected", 0, 5, true, &h0, kConnectRailsAlreadyConnected},
        {"connected and of another scale", 0, 5, true, &n, kConnectRailsAlreadyConnected},
        {"another scale", 0, 5, false, &n, kConnectRailsScalesDiffer},
    };
    for (const Case& c : cases) {
        // Both joints are made anew for each case, since a connection left on b would decide the
        // cases after it.
        CJoint a;
        a.SetAngle(180);
        a.SetAbsolutePos({0, 0, 5});
        a.SetOwner(&h0);
        CJoint b;
        b.SetAngle(c.angle);
        b.SetAbsolutePos({100, 0, c.z});
        b.SetOwner(c.owner);
        if (c.connected) {
            b.ConnectToJoint(&elsewhere);
        }
        // The answer may not depend on which joint comes first. Where a pair has two faults, the
        // table fixes which one is reported: height before connection, and connection before
        // scale.
        EXPECT_EQ(UConnectRails::TestJointPair(&a, &b), c.result) << c.name;
        EXPECT_EQ(UConnectRails::TestJointPair(&b, &a), c.result) << c.name << ", the other way";
        // The same joint fails before every other test.
        EXPECT_EQ(UConnectRails::TestJointPair(&b, &b), kConnectRailsNoCurve) << c.name;
    }
}

TEST_F(UConnectRailsTest, APieceIsPlacedAtAJointOutsideTheWorksheet)
{
    CDDItem* base = Straight(0, 1, {600, 500, 0});
    base->SetZPosition(7.0);
    base->SetColor({0x1000, 0x2000, 0x3000});
    // The joints are defined again after the height is set, and the end is fetched after that; the
    // pieces placed at it are expected to take over its height of 7.
    base->GetElement()->DefineAllJoints();
    CJoint* end = Joint(base, 1);
    const auto turnout = Turnout();
    // Differs from the colour of the base, so the result shows the source: the base's colour when
    // takeColour is set, and this current colour otherwise.
    EData.edColor = {0xAAAA, 0, 0};

    struct Case
    {
        const char* name;
        const CCompositeItemGeometry* piece;
        int index;
        bool takeColour;
        RGBColor colour;
    };
    const auto straight = StraightElement(50.0);
    const Case cases[] = {
        {"a straight by its joint 1", straight.get(), 1, true, {0x1000, 0x2000, 0x3000}},
        {"a turnout by its joint 2", turnout.get(), 2, false, {0xAAAA, 0, 0}},
        {"a turnout by its joint 0", turnout.get(), 0, false, {0xAAAA, 0, 0}},
    };
    for (const Case& c : cases) {
        // The caller owns the returned pane, which is gone at the end of each round, so the three
        // cases can use the same end joint one after the other.
        const std::unique_ptr<CDDItem> pane = UConnectRails::AppendItem(end, c.index, c.piece, c.takeColour);
        ASSERT_TRUE(pane) << c.name;
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, false);
        const CJoint* attached = joints[static_cast<std::size_t>(c.index)];
        ExpectAt(attached, end->GetAbsolutePos(), c.name);
        EXPECT_NEAR(attached->GetAbsolutePos().z, 7.0, 1e-9) << c.name;
        EXPECT_TRUE(attached->AppropriateAngleForConnection(end)) << c.name;
        EXPECT_EQ(pane->GetColor(), c.colour) << c.name;
        // AppendItem places the piece without building it in: its joints are not registered, it
        // has no super view, and the end it was fitted to stays free.
        EXPECT_FALSE(pane->HasRegisteredJoints()) << c.name;
        EXPECT_EQ(pane->GetSuperView(), nullptr) << c.name;
        EXPECT_EQ(end->GetConnection(), nullptr) << c.name;
    }
    EXPECT_EQ(Worksheet().GetElements().size(), 1u);
}

TEST_F(UConnectRailsTest, APieceWithOneFreeJointIsAttachedByItWhateverIsAsked)
{
    CJoint* end = Joint(Straight(0, 1, {600, 500, 0}), 1);
    auto piece = StraightElement(50.0);
    // Leaves the straight with joint 1 alone. Index 0 then names the disabled joint and 5 none at
    // all, yet both have to lead to the same joint as index 1.
    piece->GetBIGAtIndex(0)->DisableJoint(0);
    for (int index : {0, 1, 5}) {
        const std::unique_ptr<CDDItem> pane = UConnectRails::AppendItem(end, index, piece.get(), false);
        ASSERT_TRUE(pane) << index;
        std::vector<CJoint*> free;
        pane->GetJoints(free, false);
        ASSERT_EQ(free.size(), 1u);
        ExpectAt(free[0], end->GetAbsolutePos(), "index " + std::to_string(index));
    }
}

TEST_F(UConnectRailsTest, APieceThatCannotBePlacedIsNone)
{
    CDDItem* base = Straight(0, 1, {600, 500, 0});
    CJoint* end = Joint(base, 1);
    // Joint 0 sits on the left edge at x 0 and leads to the left, so a 50 mm piece attached here
    // would cover x from -50 to 0.
    CJoint* atEdge = Joint(Straight(0, 0, {0, 1200, 0}), 0);
    CJoint* busy = Joint(Straight(0, 0, {600, 500, 0}), 0);
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    ASSERT_EQ(busy->GetConnection(), end);

    // Uses the free end of the base, so that the refusal comes from the circle and not from a
    // connected joint. Alerts add up over the test, hence the counts 1, 2 and again 2.
    EXPECT_FALSE(UConnectRails::AppendItem(Joint(base, 0), 0, Circle(10.0).get(), false));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, "Can't Attach Piece");
    EXPECT_FALSE(UConnectRails::AppendItem(end, 0, StraightElement(50.0).get(), false));
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[1].text, "Attempted to attach at inactive joint");
    // Beyond the left edge of the worksheet: no alert.
    EXPECT_FALSE(UConnectRails::AppendItem(atEdge, 0, StraightElement(50.0).get(), false));
    EXPECT_EQ(Alerts().size(), 2u);
}

TEST_F(UConnectRailsTest, APieceAppendedToTheWorksheetIsConnected)
{
    CJoint* end = Joint(Straight(0, 1, {600, 500, 0}), 1);
    // The piece passed in is a temporary that ends with this statement, so the checks below rest
    // on the returned pane. Unlike AppendItem, this call leaves the pane with the worksheet, and a
    // plain pointer comes back.
    CDDItem* pane = UConnectRails::AppendItemToWorksheet(end, 0, StraightElement(50.0).get(), false);
    ASSERT_TRUE(pane);
    EXPECT_EQ(Worksheet().GetElements().size(), 2u);
    EXPECT_EQ(Worksheet().GetElements().back(), pane);
    EXPECT_TRUE(pane->IsSelected());
    EXPECT_EQ(Joint(pane, 0)->GetConnection(), end);
}

TEST_F(UConnectRailsTest, TheJointsAFlexTrackCanReachAreHighlighted)
{
    CDDItem* start = Straight(0, 1, {600, 500, 0});
    CDDItem* ahead = Straight(0, 0, {900, 500, 0});
    // Joint 0 leads up from (800, 700) and meets the line of a at (800, 500), ahead of a. For the
    // next piece, the lines meet at (400, 500), behind a, which leads to the right from x 600.
    CDDItem* corner = Straight(90, 0, {800, 700, 0});
    CDDItem* behind = Straight(90, 0, {400, 700, 0});
    // A quarter turn from facing A but for the rounding a turned layout leaves.
    CDDItem* rounded = Straight(90.000000000000057, 0, {1000, 700, 0});
    CJoint* a = Joint(start, 1);
    // Shows that highlighting also resets the joints it does not accept; otherwise this one would
    // still carry 2 afterwards.
    Joint(behind, 1)->SetFlag(2);
    std::vector<CDDItem*> panes = Worksheet().GetElements();
    UConnectRails::HighlightConnectableJoints(panes, a);
    const struct
    {
        const char* name;
        CJoint* joint;
        tJointOpFlag flag;
    } cases[] = {
        {"the start", a, 1},
        {"the start's other end", Joint(start, 0), 0},
        {"facing it", Joint(ahead, 0), 2},
        {"facing it, beyond", Joint(ahead, 1), 0},
        {"round the corner", Joint(corner, 0), 2},
        {"round the corner, beyond", Joint(corner, 1), 0},
        {"round the corner, turned a rounding error further", Joint(rounded, 0), 2},
        {"behind it, flagged before", Joint(behind, 1), 0},
        {"behind it", Joint(behind, 0), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.joint->GetFlag(), c.flag) << c.name;
    }
    for (CDDItem* pane : panes) {
        for (CJoint* j : JointsOf(pane)) {
            j->ClearFlag();
        }
    }
}

TEST_F(UConnectRailsTest, SnapConnectReLaysAConnectedGroupAtTheTarget)
{
    CDDItem* target = Straight(0, 1, {600, 500, 0});
    const std::vector<CDDItem*> row = Row({1200, 900, 0});
    ASSERT_EQ(Joint(row[0], 1)->GetConnection(), Joint(row[1], 0));
    // Turned, so that the group has to turn as a whole.
    CDDItem* turned = Straight(30, 0, {1500, 1300, 0});
    CJoint* free = Joint(row[2], 1);
    // Extends the group to four pieces, the last one linked by SnapToJoint and not by
    // SnapCloseJoints.
    ASSERT_TRUE(turned->SnapToJoint(free, 0, 0));

    // The first joint is the target and stays; the piece of the second joint moves and takes along
    // what is connected to it.
    EXPECT_EQ(UConnectRails::ConnectJoints(Joint(target, 1), Joint(row[0], 0)), kConnectRailsOK);
    EXPECT_EQ(Joint(row[0], 0)->GetConnection(), Joint(target, 1));
    ExpectAt(Joint(row[0], 0), Joint(target, 1)->GetAbsolutePos(), "at the target");
    ExpectConnectedInPlace(row[0], row[1], "first to second");
    ExpectConnectedInPlace(row[1], row[2], "second to third");
    ExpectConnectedInPlace(row[2], turned, "third to the last");
    // The row is 300 mm long, so a small error in its angle would show at the far end as a
    // different y.
    EXPECT_NEAR(Joint(row[2], 1)->GetAbsolutePos().y, Joint(target, 1)->GetAbsolutePos().y, 1e-6);
    const auto sounds = CServiceRecorder::Instance().EntriesOf("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().text, "0");
}

TEST_F(UConnectRailsTest, ARefusedSnapConnectLeavesEveryConnection)
{
    CDDItem* target = Straight(0, 1, {600, 500, 0});
    // Near the right edge of the 3000 mm worksheet: the group would not fit behind it.
    CDDItem* nearEdge = Straight(0, 1, {2950, 300, 0});
    const std::vector<CDDItem*> row = Row({1200, 900, 0});
    // Names row[0] as its owner without being one of that element's joints.
    CJoint stray;
    stray.SetOwner(row[0]);
    // Taken once for the three cases: as each refusal has to restore this state, the next case
    // starts from it too.
    const SLayout before = Layout();

    const struct
    {
        const char* name;
        CJoint* a;
        CJoint* b;
        tConnectRailsRes result;
    } cases[] = {
        {"the target is in the group", Joint(row[2], 1), Joint(row[0], 0), kConnectRailsTargetInGroup},
        {"the joint is not its element's", Joint(target, 1), &stray, kConnectRailsJointNotInElement},
        {"the first move is refused", Joint(nearEdge, 1), Joint(row[0], 0), kConnectRailsMoveRefused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UConnectRails::ConnectJoints(c.a, c.b), c.result) << c.name;
        EXPECT_TRUE(Layout() == before) << c.name;
    }
}

TEST_F(UConnectRailsTest, ConnectionsOfOnePaneAreRemovedFromBothVectors)
{
    CDDItem* p = Straight(0, 0, {600, 500, 0});
    CDDItem* q = Straight(0, 0, {900, 500, 0});
    CJoint* p0 = Joint(p, 0);
    CJoint* p1 = Joint(p, 1);
    CJoint* q0 = Joint(q, 0);
    // Entry i of the two vectors forms a pair. Entries 0 and 2 have a joint of p in the first
    // vector and go from both; entries 1 and 3 stay, although their peers belong to p, because the
    // first vector alone decides.
    std::vector<CJoint*> joints = {p0, q0, p1, q0};
    std::vector<CJoint*> peers = {q0, p0, q0, p1};
    UConnectRails::RemoveConnectionsOfOwner(joints, peers, p);
    EXPECT_EQ(joints, (std::vector<CJoint*>{q0, q0}));
    EXPECT_EQ(peers, (std::vector<CJoint*>{p0, p1}));
}
