/*
 * Builds left, right, both-hand, curved and three-way turnouts and checks the pieces that come
 * out. Each test fills a value set, calls Build on empty geometries and reads the result back
 * through the support helpers: component types, joint states and joint positions. Positions are
 * measured from the entry joint, because the finished element is moved so that its bounding box
 * starts at the origin. Expected ends come from circle geometry, R sin a ahead and R (1 - cos a)
 * sideways, worked out separately from the generators. The fixture aliases share one base, whose
 * mPrefs decides whether entered values are kept.
 */
#include "GeneratorTestSupport.h"
#include "editor/model/Generators/CMacroCTurnout.h"
#include "editor/model/Generators/CMacroLRTurnout.h"
#include "editor/model/Generators/CMacroTTurnout.h"

#include <gtest/gtest.h>

namespace
{
// Tolerance for points that should coincide; ends worked out through sine and cosine get the
// looser 1e-6.
constexpr double kTurnoutEps = 1e-9;
} // namespace

using PlainTurnout = GeneratorTest;

TEST_F(PlainTurnout, GeometryRelativeToTheEntryJoint)
{
    struct Case
    {
        SInt32 hand;
        double radius;
        double length;
        SInt32 degrees;
        // One-based list position, not the tenths themselves: item 1 adds nothing, and item 10
        // with 15 degrees gives 15 + 0.9 = 15.9, the arc below.
        SInt32 tenthsItem;
        double arc;
    } cases[] = {
        {CMacroLRTurnout::kHandLeft, 360.0, 200.0, 30, 1, 30.0},
        {CMacroLRTurnout::kHandRight, 360.0, 200.0, 30, 1, 30.0},
        {CMacroLRTurnout::kHandLeft, 502.7, 230.0, 15, 10, 15.9},
        {CMacroLRTurnout::kHandRight, 888.0, 100.0, 9, 4, 9.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        CMacroLRTurnout generator;
        CCompositeItemGeometry e1;
        CCompositeItemGeometry e2;
        // Starts as the opposite of the expected result, so the check below fails if Build leaves
        // the flag alone.
        bool both = true;
        ASSERT_TRUE(generator.Build({c.radius, c.length, c.degrees, c.tenthsItem, c.hand}, e1, e2, both));
        EXPECT_FALSE(both);
        EXPECT_EQ(e2.GetNumberOfBIGs(), 0);
        // Fatal on purpose: everything below reads component 0 as the straight and component 1 as
        // the curve.
        ASSERT_EQ(Types(e1), "1 2");
        const bool left = c.hand == CMacroLRTurnout::kHandLeft;
        // The shared end is joint 1 (left) or 0 (right); the curve's is disabled there.
        const int entryJoint = left ? 1 : 0;
        // One pair of digits per component, joint 0 first. For a left turnout "10" is the curve
        // with joint 0 open and joint 1, at the entry, disabled; the right hand mirrors it.
        EXPECT_EQ(JointStates(e1), left ? "11 10" : "11 01");
        const CPoint entry = JointPos(e1, 0, entryJoint);
        const CPoint straightEnd = JointPos(e1, 0, 1 - entryJoint);
        const CPoint curveEntry = JointPos(e1, 1, entryJoint);
        EXPECT_NEAR(curveEntry.x, entry.x, kTurnoutEps);
        EXPECT_NEAR(curveEntry.y, entry.y, kTurnoutEps);
        EXPECT_NEAR(straightEnd.CalcDistance2D(entry), c.length, kTurnoutEps);
        // The diverging joint: R sin a ahead, R (1 - cos a) to the turnout's hand.
        const double a = c.arc * M_PI / 180.0;
        // Measured along the line from the entry to the straight's end, so the result does not
        // depend on how the piece is turned. With R = 360 and 30 degrees the joint lies 180 ahead
        // and about 48.23 to the side, negative for the right hand.
        const tAlongLeft d = Relative(entry, straightEnd, JointPos(e1, 1, 1 - entryJoint));
        EXPECT_NEAR(d.along, c.radius * std::sin(a), 1e-6);
        EXPECT_NEAR(d.left, (left ? 1.0 : -1.0) * c.radius * (1.0 - std::cos(a)), 1e-6);
        // Both track ends point away from the piece at the arc angle to each other.
        EXPECT_NEAR(
            std::fabs(std::remainder(JointAngle(e1, 1, 1 - entryJoint) - JointAngle(e1, 0, 1 - entryJoint), 360.0)),
            c.arc, 1e-6);
        // Whichever hand is built, the bounding box starts at the origin, even though a curve to
        // one side would otherwise reach negative coordinates.
        EXPECT_NEAR(Box(e1).left, 0.0, kTurnoutEps);
        EXPECT_NEAR(Box(e1).top, 0.0, kTurnoutEps);
        EXPECT_DOUBLE_EQ(e1.GetBIGAtIndex(0)->GetGauge(), 16.5);
        EXPECT_DOUBLE_EQ(e1.GetBIGAtIndex(1)->GetTrackbedWidth(), 33.0);
    }
}

// Only the hand is changed, so the other figures are the generator's initial ones. The left hand
// is made by turning the pieces: the straight by 180 degrees, which puts its joint 1 at the entry,
// and the curve to 150, 30 less.
TEST_F(PlainTurnout, InitialLeftHandTurnsTheComponents)
{
    CMacroLRTurnout generator;
    CMacroLRTurnout::tValues values = generator.GetValues();
    values.hand = CMacroLRTurnout::kHandLeft;
    CCompositeItemGeometry e1;
    CCompositeItemGeometry e2;
    bool both = false;
    ASSERT_TRUE(generator.Build(values, e1, e2, both));
    EXPECT_DOUBLE_EQ(e1.GetBIGAtIndex(0)->GetAngle(), 180.0);
    EXPECT_DOUBLE_EQ(e1.GetBIGAtIndex(1)->GetAngle(), 150.0);
    EXPECT_DOUBLE_EQ(e1.GetBIGAtIndex(0)->GetTrackLength(), 200.0);
}

// The suffix has to survive, so the base name gives way: 30 characters are cut to 28 before "/L"
// or "/R" is added, which makes 30 again, while a name of exactly 28 loses nothing. Both
// generators must follow the same rule.
TEST_F(PlainTurnout, BothHandsNamesKeepTheirSuffix)
{
    struct Case
    {
        std::string name;
        std::string left;
        std::string right;
    } cases[] = {
        {"W 15", "W 15/L", "W 15/R"},
        {"123456789012345678901234567890", "1234567890123456789012345678/L", "1234567890123456789012345678/R"},
        {"1234567890123456789012345678", "1234567890123456789012345678/L", "1234567890123456789012345678/R"},
    };
    for (const Case& c : cases) {
        for (const bool curved : {false, true}) {
            CCompositeItemGeometry e1;
            CCompositeItemGeometry e2;
            // Both names are set before Build, which takes the base name from the geometries it is
            // given.
            e1.SetName(c.name);
            e2.SetName(c.name);
            bool both = false;
            if (curved) {
                // Empty braces give the initial values, whose hand is "both"; that is why the
                // second geometry is filled here too.
                ASSERT_TRUE(CMacroCTurnout().Build({}, e1, e2, both));
                EXPECT_EQ(Types(e1), "2 2 1");
                EXPECT_EQ(Types(e2), "2 2 1");
            } else {
                ASSERT_TRUE(CMacroLRTurnout().Build({}, e1, e2, both));
                // The first geometry is the left hand and the second the right, with the same
                // joint patterns as when each is built alone.
                EXPECT_EQ(JointStates(e1), "11 10");
                EXPECT_EQ(JointStates(e2), "11 01");
            }
            EXPECT_TRUE(both);
            EXPECT_EQ(e1.GetName(), c.left);
            EXPECT_EQ(e2.GetName(), c.right);
        }
    }
}

TEST_F(PlainTurnout, ValuesAreKeptOnlyWithThePreference)
{
    CMacroLRTurnout generator;
    const CMacroLRTurnout::tValues entered{500.0, 180.0, 12, 6, CMacroLRTurnout::kHandRight};
    CCompositeItemGeometry e1;
    CCompositeItemGeometry e2;
    bool both = false;
    ASSERT_TRUE(generator.Build(entered, e1, e2, both));
    // The build used the entered values, but the generator still reports its initial ones.
    EXPECT_DOUBLE_EQ(generator.GetValues().radius, 360.0);
    EXPECT_EQ(generator.GetValues().hand, CMacroLRTurnout::kHandBoth);

    // The generator already exists at this point, so the preference has to take effect on a later
    // Build and not just at construction.
    mPrefs->rememberGeneratorValues = true;
    // A new geometry, since e1 already holds the first build. e2 can be passed again because a
    // single-hand build puts nothing in it.
    CCompositeItemGeometry e3;
    ASSERT_TRUE(generator.Build(entered, e3, e2, both));
    EXPECT_DOUBLE_EQ(generator.GetValues().radius, 500.0);
    EXPECT_DOUBLE_EQ(generator.GetValues().straightLength, 180.0);
    EXPECT_EQ(generator.GetValues().arcTenthsItem, 6);
    EXPECT_EQ(generator.GetValues().hand, CMacroLRTurnout::kHandRight);
}

using CurvedTurnout = GeneratorTest;

TEST_F(CurvedTurnout, CurvesShareTheEntryAndTheLeadInIsDrawnOnly)
{
    struct Case
    {
        SInt32 hand;
        // Zero is a valid length: the lead-in is then left out, and the types shrink from "2 2 1"
        // to "2 2".
        double length;
        std::string types;
        std::string joints;
    } cases[] = {
        {CMacroCTurnout::kHandLeft, 50.0, "2 2 1", "11 10 00"},
        {CMacroCTurnout::kHandRight, 50.0, "2 2 1", "11 01 00"},
        {CMacroCTurnout::kHandLeft, 0.0, "2 2", "11 10"},
        {CMacroCTurnout::kHandRight, 0.0, "2 2", "11 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types + " " + c.joints);
        CMacroCTurnout generator;
        CMacroCTurnout::tValues values;
        // The first curve's radius and arc are left at their initial 360 and 30 degrees, which the
        // expected values further down rely on.
        values.straightLength = c.length;
        values.radius2 = 437.5;
        values.arc2Degrees = 24;
        values.hand = c.hand;
        CCompositeItemGeometry e1;
        CCompositeItemGeometry e2;
        bool both = true;
        ASSERT_TRUE(generator.Build(values, e1, e2, both));
        EXPECT_FALSE(both);
        EXPECT_EQ(Types(e1), c.types);
        EXPECT_EQ(JointStates(e1), c.joints);
        // The lead-in pushes only the second curve along x, by the same amount for either hand.
        EXPECT_DOUBLE_EQ(e1.GetBIGAtIndex(1)->GetItemXOffset(), c.length);
        // Curve 1 leaves the entry; curve 2 leaves it too, after the lead-in's length.
        const bool left = c.hand == CMacroCTurnout::kHandLeft;
        const int shared = left ? 1 : 0;
        const CPoint entry = JointPos(e1, 0, shared);
        const CPoint curve2Start = JointPos(e1, 1, shared);
        EXPECT_NEAR(curve2Start.CalcDistance2D(entry), c.length, 1e-9);
        // Component 2 exists only with a lead-in. Its joints are numbered like those of the
        // curves, so it spans from the entry to the start of curve 2.
        if (c.length > 0.0) {
            EXPECT_NEAR(JointPos(e1, 2, shared).CalcDistance2D(entry), 0.0, 1e-9);
            EXPECT_NEAR(JointPos(e1, 2, 1 - shared).CalcDistance2D(curve2Start), 0.0, 1e-9);
        }
        // Each curve's far end: R sin a ahead of its start (along x), R (1 - cos a) to
        // the hand.
        auto ahead = [](const CPoint& p) { return CPoint(p.x + 1.0, p.y, 0.0); };
        const double a1 = 30.0 * M_PI / 180.0;
        const double a2 = 24.0 * M_PI / 180.0;
        const double side = left ? 1.0 : -1.0;
        // There may be no straight to aim along, so a point one unit further in x gives the
        // direction. Curve 1 should end 180 ahead and about 48.23 aside, curve 2 about 177.95
        // ahead of its own start and 37.82 aside.
        const tAlongLeft d1 = Relative(entry, ahead(entry), JointPos(e1, 0, 1 - shared));
        const tAlongLeft d2 = Relative(curve2Start, ahead(curve2Start), JointPos(e1, 1, 1 - shared));
        EXPECT_NEAR(d1.along, 360.0 * std::sin(a1), 1e-6);
        EXPECT_NEAR(d1.left, side * 360.0 * (1.0 - std::cos(a1)), 1e-6);
        EXPECT_NEAR(d2.along, 437.5 * std::sin(a2), 1e-6);
        EXPECT_NEAR(d2.left, side * 437.5 * (1.0 - std::cos(a2)), 1e-6);
    }
}

TEST(TurnoutNames, NameBothHandsCutsTheBaseName)
{
    CCompositeItemGeometry left;
    CCompositeItemGeometry right;
    left.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345");
    // Copies the name as stored, so both sides start equal whatever SetName does with a long one.
    right.SetName(left.GetName());
    CMacroLRTurnout::NameBothHands(left, right);
    EXPECT_EQ(left.GetName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ12/L");
    EXPECT_EQ(right.GetName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ12/R");
}

using ThreeWayTurnout = GeneratorTest;

// A three-way turnout is a single element, so Build takes one geometry and no flag. Curve 1 goes
// left with its entry at joint 1, curve 2 goes right with its entry at joint 0, and both of those
// joints are disabled in favour of the straight's.
TEST_F(ThreeWayTurnout, CurvesLeaveTheEntryToEitherSide)
{
    CMacroTTurnout generator;
    CMacroTTurnout::tValues values;
    values.radius2 = 600.0;
    values.arc2Degrees = 12;
    // Item 6 stands for five tenths, so the second arc is 12.5 degrees.
    values.arc2TenthsItem = 6;
    CCompositeItemGeometry e;
    ASSERT_TRUE(generator.Build(values, e));
    ASSERT_EQ(Types(e), "1 2 2");
    EXPECT_EQ(JointStates(e), "11 10 01");
    const CPoint entry = JointPos(e, 0, 1);
    const CPoint end = JointPos(e, 0, 0);
    EXPECT_NEAR(JointPos(e, 1, 1).CalcDistance2D(entry), 0.0, kTurnoutEps);
    EXPECT_NEAR(JointPos(e, 2, 0).CalcDistance2D(entry), 0.0, kTurnoutEps);
    const double a1 = M_PI / 6.0;
    const double a2 = 12.5 * M_PI / 180.0;
    const tAlongLeft d1 = Relative(entry, end, JointPos(e, 1, 0));
    const tAlongLeft d2 = Relative(entry, end, JointPos(e, 2, 1));
    EXPECT_NEAR(d1.along, 360.0 * std::sin(a1), 1e-6);
    EXPECT_NEAR(d1.left, 360.0 * (1.0 - std::cos(a1)), 1e-6);
    EXPECT_NEAR(d2.along, 600.0 * std::sin(a2), 1e-6);
    // Negative because curve 2 leaves to the right: about 14.22 aside after 129.86 ahead.
    EXPECT_NEAR(d2.left, -600.0 * (1.0 - std::cos(a2)), 1e-6);
    EXPECT_NEAR(Box(e).left, 0.0, kTurnoutEps);
    EXPECT_NEAR(Box(e).top, 0.0, kTurnoutEps);

    // Shifts move each curve along x, seen from the straight.
    values.shift1 = 25.0;
    values.shift2 = -10.0;
    CCompositeItemGeometry shifted;
    ASSERT_TRUE(generator.Build(values, shifted));
    // A shift can change where the box starts and so move the whole piece, hence a new entry point
    // to measure from.
    const CPoint entry2 = JointPos(shifted, 0, 1);
    EXPECT_NEAR(JointPos(shifted, 1, 1).x - entry2.x, 25.0, 1e-9);
    EXPECT_NEAR(JointPos(shifted, 1, 1).y - entry2.y, 0.0, 1e-9);
    EXPECT_NEAR(JointPos(shifted, 2, 0).x - entry2.x, -10.0, 1e-9);
    // The shift runs along x only, so the far end keeps the sideways distance it had in the
    // unshifted build.
    EXPECT_NEAR(JointPos(shifted, 2, 1).y - entry2.y, JointPos(e, 2, 1).y - entry.y, 1e-9);
}
