/*
 * Checks helices built from one curved piece or one bent flex track, appended piece by piece at an
 * open start joint. Both calculators are used through the base CTrackHelixCalculator, which gives
 * the pieces, counts, lengths and grade angle; the curve supplies its own arc angle, while the
 * flex calculator is told it. The fixture's start straight stands at height 250, and CheckChain
 * follows the pieces from its right end. Further tests cover descent, colour, ownership of the
 * copies, and input that builds nothing: figures out of range, too little room on the worksheet,
 * or a joint already connected.
 */
#include "Source/Elements/Algorithms/CCurvedTrackHelixCalculator.h"
#include "Source/Elements/Algorithms/CFlexTrackHelixCalculator.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace ElementBuilders;

namespace
{
constexpr double kHelixNaN = std::numeric_limits<double>::quiet_NaN();

std::unique_ptr<CCompositeItemGeometry> HelixCurveElement(double radius, double arc)
{
    auto e = Library("R" + std::to_string(arc));
    Append(*e, Curve(0.0, 0.0, radius, arc));
    e->AlignComponentsLeftTop(nullptr);
    return e;
}

// A flex track bent along an arc of the radius and angle: its control points are the arc's
// ends and the meeting point of the arc's end directions.
std::unique_ptr<CCompositeItemGeometry> BentFlex(double radius, double arc)
{
    // The middle point lies radius * tan(a / 2) from both ends, where the two tangents cross. For
    // radius 300 and 30 degrees the points are (0, 0), (80.4, 0) and (150, 40.2).
    const double a = arc * std::numbers::pi / 180.0;
    return Flex(
        {{0, 0, 0}, {radius * std::tan(a / 2.0), 0, 0}, {radius * std::sin(a), radius * (1.0 - std::cos(a)), 0}});
}

class CTrackHelixCalculatorTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        mStart = Add(*StraightElement(100.0), 1300.0, 1000.0);
        // The joints are defined again after the height is set, since the chain is checked against
        // the height of the start joint.
        mStart->SetZPosition(kStartHeight);
        mStart->GetElement()->DefineAllJoints();
    }

    // The start element's right end, open.
    CJoint* StartJoint() const
    {
        std::vector<CJoint*> joints;
        mStart->GetJoints(joints, true);
        return UElementJointQueries::GetJointWithMaxX(joints);
    }

    // Each piece's attached end lies on the end it was appended at (the start joint first),
    // facing it, at its height; returns the height of the last piece's free end.
    static double CheckChain(const CTrackHelixCalculator& helix, CJoint* start, bool attachJoint)
    {
        const CJoint* previous = start;
        for (const auto& piece : helix.GetElements()) {
            std::vector<CJoint*> joints;
            piece->GetJoints(joints, true);
            // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and
            // do not compile in a function that returns a double.
            EXPECT_EQ(joints.size(), 2u);
            // attachJoint picks the end that was appended: joint 0 when false, joint 1 when true.
            // The other end is free and becomes the one the next piece must meet.
            const CJoint* attached = joints[attachJoint ? 1 : 0];
            EXPECT_NEAR(attached->GetAbsolutePos().x, previous->GetAbsolutePos().x, 1e-6);
            EXPECT_NEAR(attached->GetAbsolutePos().y, previous->GetAbsolutePos().y, 1e-6);
            EXPECT_NEAR(attached->GetAbsolutePos().z, previous->GetAbsolutePos().z, 1e-6);
            EXPECT_TRUE(attached->AppropriateAngleForConnection(previous));
            EXPECT_TRUE(attached->IsActive());
            // However many turns the helix has made, a piece's angle stays within one turn.
            EXPECT_GT(piece->GetElement()->GetAngle(), -180.0);
            EXPECT_LE(piece->GetElement()->GetAngle(), 180.0);
            previous = joints[attachJoint ? 0 : 1];
        }
        return previous->GetAbsolutePos().z;
    }

    static constexpr double kStartHeight = 250.0;
    CDDItem* mStart = nullptr;
};

// 360 / arc gives the pieces per turn, and without a full last turn half a turn's pieces come off:
// at 30 degrees 2 turns make 24, or 24 - 6 = 18. A remainder is dropped, as 360 / 25 = 14.4 counts
// 14, but a near miss is not: 360 / 15.0000001 is just under 24 and still counts 24.
TEST_F(CTrackHelixCalculatorTest, PieceCountsFollowTheAngleTurnsAndLastHalfTurn)
{
    const struct
    {
        double arc;
        int turns;
        bool full;
        double height;
        // Depends on the angle alone: 0 for an angle out of range, but still 12 when only the
        // turns or the height are refused.
        int perTurn;
        int pieces;
    } cases[] = {
        {30.0, 2, true, 120.0, 12, 24},
        {30.0, 2, false, 120.0, 12, 18},
        {30.0, 1, false, 120.0, 12, 6},
        {7.5, 1, true, 120.0, 48, 48},
        {25.0, 1, true, 120.0, 14, 14}, // does not close exactly
        // An angle read back with seven decimals still closes a turn.
        {15.0000001, 1, true, 120.0, 24, 24},
        {14.9999999, 1, true, 120.0, 24, 24},
        {360.0, 3, true, 120.0, 1, 3},
        // Nothing to build: no whole piece in a half turn, angles outside (0, 360], turns
        // and heights outside the dialog's limits.
        {360.0, 1, false, 120.0, 1, 0},
        {0.0, 2, true, 120.0, 0, 0},
        {-30.0, 2, true, 120.0, 0, 0},
        {400.0, 2, true, 120.0, 0, 0},
        {kHelixNaN, 2, true, 120.0, 0, 0},
        {30.0, 0, true, 120.0, 12, 0},
        {30.0, 100, true, 120.0, 12, 0},
        {30.0, 2, true, 2.4, 12, 0},
        {30.0, 2, true, 5000.1, 12, 0},
        {30.0, 2, true, kHelixNaN, 12, 0},
    };
    const auto curve = HelixCurveElement(300.0, 30.0);
    for (const auto& c : cases) {
        // The bend stays at 30 degrees in every case; the counts follow the angle passed in, not
        // the shape of the track.
        const auto flex = BentFlex(300.0, 30.0);
        const CFlexTrackHelixCalculator helix(flex.get(), c.arc, StartJoint(), c.turns, false, c.full, true, c.height);
        const std::string what = std::to_string(c.arc) + " x " + std::to_string(c.turns);
        EXPECT_EQ(helix.GetPiecesPerTurn(), c.perTurn) << what;
        EXPECT_EQ(helix.GetNumberOfPieces(), c.pieces) << what;
        EXPECT_EQ(static_cast<int>(helix.GetElements().size()), c.pieces) << what;
        EXPECT_TRUE(std::isfinite(helix.GetGradeAngle())) << what;
        EXPECT_TRUE(std::isfinite(helix.GetTotalLength())) << what;
    }
    // A curved piece turns through its own angle.
    const CCurvedTrackHelixCalculator helix(curve.get(), StartJoint(), 2, false, false, true, 120.0);
    EXPECT_EQ(helix.GetArcAngle(), 30.0);
    EXPECT_EQ(helix.GetNumberOfPieces(), 18);
    EXPECT_EQ(helix.GetElements().size(), 18u);
}

TEST_F(CTrackHelixCalculatorTest, FiguresAndHeightsOfACurvedHelix)
{
    // 30 degrees over 200 mm of track.
    const auto curve = HelixCurveElement(200.0 * 180.0 / (30.0 * std::numbers::pi), 30.0);
    for (const bool attachJoint : {false, true}) {
        const CCurvedTrackHelixCalculator helix(curve.get(), StartJoint(), 2, attachJoint, true, true, 120.0);
        ASSERT_EQ(helix.GetElements().size(), 24u);
        EXPECT_NEAR(helix.GetLengthPerTurn(), 2400.0, 1e-9);
        EXPECT_NEAR(helix.GetTotalLength(), 4800.0, 1e-9);
        EXPECT_NEAR(std::tan(helix.GetGradeAngle() * std::numbers::pi / 180.0), 0.025, 1e-12);
        const CDDItem* first = helix.GetElements().front().get();
        // A climbing piece has its lower end at the joint it is attached to, so the first z is the
        // start height itself.
        EXPECT_DOUBLE_EQ(first->GetElement()->GetPosition().z, kStartHeight);
        EXPECT_NEAR(first->GetElement()->GetGrade().GetHeightDiff(), 5.0, 1e-12);
        EXPECT_NEAR(CheckChain(helix, StartJoint(), attachJoint), kStartHeight + 120.0, 1e-9);
        // Two turns of 12 pieces come back round to the start.
        std::vector<CJoint*> joints;
        helix.GetElements().back()->GetJoints(joints, true);
        const CJoint* end = joints[attachJoint ? 0 : 1];
        EXPECT_NEAR(end->GetAbsolutePos().x, StartJoint()->GetAbsolutePos().x, 1e-6);
        EXPECT_NEAR(end->GetAbsolutePos().y, StartJoint()->GetAbsolutePos().y, 1e-6);
    }
    // The two senses of rotation turn to opposite sides of the start joint.
    const CCurvedTrackHelixCalculator left(curve.get(), StartJoint(), 1, false, false, true, 120.0);
    const CCurvedTrackHelixCalculator right(curve.get(), StartJoint(), 1, true, false, true, 120.0);
    const double y = StartJoint()->GetAbsolutePos().y;
    // A negative product means that the two last pieces lie on different sides of the start
    // joint's y, whichever sense takes which side.
    EXPECT_LT((left.GetElements().back()->GetElement()->GetPosition().y - y) *
                  (right.GetElements().back()->GetElement()->GetPosition().y - y),
              0.0);
}

TEST_F(CTrackHelixCalculatorTest, DescendingHelixEndsTheHeightBelowTheStart)
{
    const auto curve = HelixCurveElement(300.0, 30.0);
    const auto flex = BentFlex(300.0, 30.0);
    // Dropping by the full start height must end at 0. The curve makes a half last turn, 18 pieces
    // of 250 / 18 = 13.89; the flex makes two full turns, 24 pieces of 10.42.
    const CCurvedTrackHelixCalculator curved(curve.get(), StartJoint(), 2, false, false, false, kStartHeight);
    const CFlexTrackHelixCalculator bent(flex.get(), 30.0, StartJoint(), 2, true, true, false, kStartHeight);
    // The casts give the list one element type; from two different pointer types it could not be
    // deduced.
    for (const CTrackHelixCalculator* helix :
         {static_cast<const CTrackHelixCalculator*>(&curved), static_cast<const CTrackHelixCalculator*>(&bent)}) {
        ASSERT_FALSE(helix->GetElements().empty());
        const bool attachJoint = helix == &bent;
        EXPECT_NEAR(CheckChain(*helix, StartJoint(), attachJoint), 0.0, 1e-9);
        // Each piece's z is its lower end, and its grade points uphill.
        const double step = kStartHeight / helix->GetNumberOfPieces();
        const CCompositeItemGeometry* first = helix->GetElements().front()->GetElement();
        EXPECT_NEAR(first->GetPosition().z, kStartHeight - step, 1e-9);
        EXPECT_NEAR(first->GetGrade().GetHeightDiff(), step, 1e-12);
    }
}

TEST_F(CTrackHelixCalculatorTest, PiecesTakeTheColourOfTheStartElement)
{
    // The colour goes on the start element only, not on the curve the pieces are made from.
    mStart->GetElement()->SetFillColor({0x1000, 0x2000, 0x3000});
    const auto curve = HelixCurveElement(300.0, 30.0);
    const CCurvedTrackHelixCalculator helix(curve.get(), StartJoint(), 1, false, true, true, 50.0);
    ASSERT_EQ(helix.GetElements().size(), 12u);
    for (const auto& piece : helix.GetElements()) {
        EXPECT_EQ(piece->GetElement()->GetFillColor().green, 0x2000);
    }
}

TEST_F(CTrackHelixCalculatorTest, HelixElementsAreIndependentCopies)
{
    const auto curve = HelixCurveElement(300.0, 30.0);
    std::vector<std::unique_ptr<CDDItem>> first;
    std::vector<std::unique_ptr<CDDItem>> second;
    {
        const CCurvedTrackHelixCalculator helix(curve.get(), StartJoint(), 1, false, false, true, 50.0);
        EXPECT_EQ(helix.GetHelixElements(first), 6);
        EXPECT_EQ(helix.GetHelixElements(second), 6);
        EXPECT_EQ(helix.GetHelixElements(second), 6); // replaces what it held
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_NE(first[i].get(), helix.GetElements()[i].get());
            EXPECT_NE(first[i]->GetElement(), second[i]->GetElement());
            EXPECT_EQ(first[i]->GetElement()->GetPosition().z, helix.GetElements()[i]->GetElement()->GetPosition().z);
        }
    }
    // The calculator is gone; its copies stay.
    ASSERT_EQ(second.size(), 6u);
    // The last of 6 pieces begins after five rises of 50 / 6, so its lower end is at 250 + 41.67 =
    // 291.67.
    EXPECT_NEAR(second.back()->GetElement()->GetPosition().z, kStartHeight + 50.0 * 5.0 / 6.0, 1e-9);
}

TEST_F(CTrackHelixCalculatorTest, HelixThatWouldLeaveTheWorksheetBuildsNothing)
{
    // A circle of 1.2 m diameter fits below the start, not above it (the sheet is 2 m high).
    ASSERT_TRUE(mStart->MoveTo(1300.0, 500.0, true, 1));
    const auto curve = HelixCurveElement(600.0, 30.0);
    // The names up and down mean the side in the plane; both helices climb by 50. One side would
    // reach y 500 - 1200 = -700, the other 500 + 1200 = 1700 of 2000.
    const CCurvedTrackHelixCalculator up(curve.get(), StartJoint(), 1, false, true, true, 50.0);
    const CCurvedTrackHelixCalculator down(curve.get(), StartJoint(), 1, true, true, true, 50.0);
    // Which sense fails is left open: exactly one must be empty, and the other must hold a whole
    // turn of 12.
    EXPECT_NE(up.GetElements().empty(), down.GetElements().empty());
    EXPECT_EQ(up.GetElements().size() + down.GetElements().size(), 12u);
}

TEST_F(CTrackHelixCalculatorTest, HelixAtAConnectedJointBuildsNothing)
{
    CDDItem* other = Add(*StraightElement(100.0), 1400.0, 1000.0);
    std::vector<CJoint*> joints;
    other->GetJoints(joints, true);
    // Connecting the start joint makes it inactive, which is the state the alert below reports.
    StartJoint()->ConnectToJoint(joints[0]);
    const auto curve = HelixCurveElement(300.0, 30.0);
    const CCurvedTrackHelixCalculator helix(curve.get(), StartJoint(), 1, false, true, true, 50.0);
    EXPECT_TRUE(helix.GetElements().empty());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "Attempted to attach at inactive joint");
}
} // namespace
