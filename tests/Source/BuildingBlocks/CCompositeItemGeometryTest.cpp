/*
 * These tests pin down how a composite element combines its components into one bounding box,
 * track length, joint list and set of attributes, and how moving, turning, scaling and copying
 * treat those components. Elements come from the shared builders or are assembled by appending
 * components, then changed and queried again. Boxes and centres are in the element's own
 * coordinates, while joints also carry absolute positions that include the element's position,
 * angle and grade. The order of appending matters throughout, since component indices and the
 * order of the joints follow it.
 */
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayer.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ElementBuilders;

namespace
{
// An empty box starts inverted, with the low edges at kMax and the high edges at -kMax, so that
// the first component joined by minimum and maximum replaces every edge.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kNear = 1e-9;

std::vector<CJoint*> Joints(CCompositeItemGeometry& e, bool all)
{
    std::vector<CJoint*> joints;
    e.GetJoints(joints, all, true);
    return joints;
}

// The box is relative to the element's origin and ignores its position: a turnout placed at (1000,
// 500) still has its left and top edges at 0.
DRect Box(CCompositeItemGeometry& e, double zoom = 1.0)
{
    DRect box;
    e.CalcBoundingBox(box, zoom);
    return box;
}

CPoint Centre(CCompositeItemGeometry& e)
{
    CPoint c;
    e.GetCenterPt(c, 1.0);
    return c;
}
} // namespace

// With no components the box stays inverted at ±kMax. That must not leak into the centre, which
// has to be (0, 0), nor into the position when the element is aligned, turned or scaled.
TEST(CompositeItemGeometry, AnElementWithoutComponentsGivesSafeDefaults)
{
    CCompositeItemGeometry e;
    e.SetPosition({12.0, 34.0, 5.0});
    const DRect box = Box(e);
    EXPECT_EQ(box.top, kMax);
    EXPECT_EQ(box.left, kMax);
    EXPECT_EQ(box.bottom, -kMax);
    EXPECT_EQ(box.right, -kMax);
    EXPECT_EQ(e.GetTrackLength(0), 0.0);
    EXPECT_EQ(e.GetTrackLength(1), 0.0);
    EXPECT_EQ(e.GetFirstTrackBIG(), nullptr);
    EXPECT_EQ(e.GetBIGAtIndex(0), nullptr);
    EXPECT_EQ(e.GetMidRailFlag(), 1);
    EXPECT_EQ(e.GetLineThickness(), 0);
    EXPECT_TRUE(Joints(e, true).empty());
    const CPoint centre = Centre(e);
    EXPECT_EQ(centre.x, 0.0);
    EXPECT_EQ(centre.y, 0.0);
    // Neither aligning nor turning moves an empty element anywhere.
    DRect old;
    e.AlignComponentsLeftTop(&old);
    // The angle is stored even though there is nothing to turn, so the final check expects 45.
    e.SetAngle(45.0);
    e.Scale(2.0);
    EXPECT_EQ(e.GetPosition().x, 12.0);
    EXPECT_EQ(e.GetPosition().y, 34.0);
    EXPECT_EQ(e.GetAngle(), 45.0);
}

// Text that is too long is cut without an error. The ten letters of the prefix, for example, keep
// their first seven, "ABCDEFG", and the name keeps 31 of its 40 characters.
TEST(CompositeItemGeometry, DefaultsAndAttributesCutToTheirFields)
{
    CCompositeItemGeometry e;
    EXPECT_EQ(e.GetName(), "-");
    EXPECT_EQ(e.GetDescription(), "-");
    EXPECT_EQ(e.GetManufacturer(), "-");
    EXPECT_EQ(e.GetRailsetName(), "-");
    EXPECT_EQ(e.GetPrefix(), "");
    EXPECT_EQ(e.GetAvailability(), 1);
    EXPECT_EQ(e.GetPrice(), 0);
    EXPECT_EQ(e.GetCurrency(), 129);
    EXPECT_EQ(e.GetModelScale(), 16);
    EXPECT_TRUE(e.GetFillMode());
    EXPECT_TRUE(e.GetOutlineFlag());
    EXPECT_EQ(e.GetLayer(), nullptr);
    EXPECT_FALSE(e.GetGrade().IsGraded());

    e.SetName(std::string(40, 'n'));
    e.SetDescription(std::string(70, 'd'));
    e.SetManufacturer(std::string(40, 'm'));
    e.SetRailsetName(std::string(200, 'r'));
    e.SetPrefix("ABCDEFGHIJ");
    EXPECT_EQ(e.GetName().size(), 31u);
    EXPECT_EQ(e.GetDescription().size(), 63u);
    EXPECT_EQ(e.GetManufacturer().size(), 31u);
    EXPECT_EQ(e.GetRailsetName().size(), 127u);
    EXPECT_EQ(e.GetPrefix(), "ABCDEFG");

    // With filling switched off, the getter reports 0xFF00 in every channel instead of the red set
    // just before, so a caller cannot read the chosen colour back in this state.
    e.SetFillColor({0xFFFF, 0, 0});
    e.SetFillMode(false);
    EXPECT_FALSE(e.GetFillMode());
    EXPECT_EQ(e.GetFillColor(), (RGBColor{0xFF00, 0xFF00, 0xFF00}));
}

TEST(CompositeItemGeometry, TurnoutJointsLengthsAndBox)
{
    auto e = Turnout();
    e->SetPosition({1000.0, 500.0, 0.0});
    EXPECT_EQ(e->GetNumberOfTrackBIGs(), 2);
    EXPECT_EQ(e->GetFirstTrackBIG(), e->GetBIGAtIndex(0));
    // Track lengths count from 1, with 0 standing for the sum, whereas GetBIGAtIndex counts from
    // 0. Here 1 gives the straight's 188, and 0 adds the arc of radius 437.5 over 15 degrees,
    // about 114.54, for about 302.54.
    EXPECT_DOUBLE_EQ(e->GetTrackLength(1), 188.0);
    EXPECT_NEAR(e->GetTrackLength(0), 188.0 + 437.5 * M_PI * 15.0 / 180.0, 1e-6);

    const DRect box = Box(*e);
    EXPECT_NEAR(box.top, 0.0, kNear);
    EXPECT_NEAR(box.left, 0.0, kNear);
    EXPECT_NEAR(box.right, 188.0, kNear);
    // The straight alone reaches down to 33; the diverging curve must push the lower edge beyond
    // it.
    EXPECT_GT(box.bottom, 33.0);
    const DRect doubled = Box(*e, 2.0);
    EXPECT_NEAR(doubled.right, 376.0, kNear);
    EXPECT_NEAR(doubled.bottom, 2.0 * box.bottom, 1e-6);

    // Four joints; both pieces start at the same end, in the same direction.
    std::vector<CJoint*> joints = Joints(*e, false);
    ASSERT_EQ(joints.size(), 4u);
    EXPECT_NEAR(joints[0]->GetAbsolutePos().x, 1000.0, kNear);
    // Joints sit on the track's centre line, so y is the element's 500 plus 16.5, half the
    // straight's height of 33.
    EXPECT_NEAR(joints[0]->GetAbsolutePos().y, 516.5, kNear);
    EXPECT_NEAR(joints[1]->GetAbsolutePos().x, 1188.0, kNear);
    // Joints are listed component by component: 0 and 1 belong to the straight, 2 and 3 to the
    // curve. The curve's first joint therefore has to coincide with joint 0.
    EXPECT_NEAR(joints[2]->GetAbsolutePos().CalcDistance2D(joints[0]->GetAbsolutePos()), 0.0, 1e-6);
    EXPECT_NEAR(joints[2]->GetAngle(), joints[0]->GetAngle(), 1e-9);

    // A connected joint is left out unless all joints are asked for.
    CJoint other;
    joints[1]->ConnectToJoint(&other);
    EXPECT_EQ(Joints(*e, false).size(), 3u);
    EXPECT_EQ(Joints(*e, true).size(), 4u);
    joints[1]->DisconnectJoint();
}

TEST(CompositeItemGeometry, JointsOfShapesAreNeverListed)
{
    // The elements of a braced list are const, so each unique_ptr can be used here but not moved
    // out.
    for (auto& e : {Rectangle(50, 20), Circle(10), Polygon({{0, 0, 0}, {10, 0, 0}, {5, 8, 0}})}) {
        EXPECT_TRUE(Joints(*e, false).empty());
        EXPECT_TRUE(Joints(*e, true).empty());
    }
}

// All edges of the straights' x range are negative: -300 to -200 and -150 to -130. A maximum that
// started from 0 instead of -kMax would report a right edge of 0 rather than -130.
TEST(CompositeItemGeometry, BoxIsTheUnionOfTheComponentsAtAnySign)
{
    CCompositeItemGeometry e;
    Append(e, Straight(-300.0, -100.0, 100.0));
    Append(e, Straight(-150.0, -50.0, 20.0));
    const DRect box = Box(e);
    EXPECT_NEAR(box.left, -300.0, kNear);
    EXPECT_NEAR(box.right, -130.0, kNear);
    EXPECT_NEAR(box.top, -100.0, kNear);
    EXPECT_NEAR(box.bottom, -50.0 + kTrackbed, kNear);

    DRect old;
    // The out parameter receives the box as it was before the shift. Afterwards the union starts
    // at (0, 0) with its width unchanged: -130 - (-300) = 170.
    e.AlignComponentsLeftTop(&old);
    EXPECT_NEAR(old.left, -300.0, kNear);
    EXPECT_NEAR(old.top, -100.0, kNear);
    const DRect aligned = Box(e);
    EXPECT_NEAR(aligned.left, 0.0, kNear);
    EXPECT_NEAR(aligned.top, 0.0, kNear);
    EXPECT_NEAR(aligned.right, 170.0, kNear);
}

TEST(CompositeItemGeometry, BoxesAreNotLimitedToSixteenBits)
{
    // 20 metres at zoom 4: 80000 pixels, far beyond what 16-bit rectangles held.
    auto e = Rectangle(20000.0, 12000.0);
    // Both results exceed 32767, the largest signed 16-bit value, so narrowing either edge on the
    // way would show.
    const DRect box = Box(*e, 4.0);
    EXPECT_NEAR(box.right, 80000.0, 1e-6);
    EXPECT_NEAR(box.bottom, 48000.0, 1e-6);
}

TEST(CompositeItemGeometry, SetAngleKeepsTheCentreAndTheComponentsOwnAngles)
{
    struct Case
    {
        double angle;
        double stored;
    };
    // Whole turns are dropped but the sign is kept: 370 becomes 10 and 725.5 becomes 5.5, while
    // -30 stays -30 and is not turned into 330.
    const Case cases[] = {{90.0, 90.0}, {370.0, 10.0}, {-30.0, -30.0}, {725.5, 5.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // A cross of two straights: symmetric, so its box keeps its centre at any angle.
        CCompositeItemGeometry e;
        Append(e, Straight(0.0, 0.0, 200.0));
        Append(e, Straight(0.0, 0.0, 200.0, 90.0));
        e.AlignComponentsLeftTop(nullptr);
        const CPoint before = Centre(e);
        e.SetAngle(c.angle);
        EXPECT_EQ(e.GetAngle(), c.stored);
        const CPoint after = Centre(e);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
        // The element's turn is kept apart from the components' own angles. Adding it to them as
        // well would turn the pieces twice.
        EXPECT_EQ(e.GetBIGAtIndex(0)->GetAngle(), 0.0);
        EXPECT_EQ(e.GetBIGAtIndex(1)->GetAngle(), 90.0);
    }
}

TEST(CompositeItemGeometry, SetAngleTurnsAllComponentsAsOneBody)
{
    auto e = Turnout();
    e->AlignComponentsLeftTop(nullptr);
    // Positions are copied by value, because the joints themselves move with the turn and pointers
    // to them would then show the new places.
    std::vector<CPoint> before;
    for (CJoint* j : Joints(*e, true)) {
        before.push_back(j->GetAbsolutePos());
    }
    // The pivot has to be read before the turn, as the expected positions are worked out from it.
    const CPoint centre = Centre(*e);
    e->SetAngle(90.0);
    std::vector<CJoint*> after = Joints(*e, true);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Each joint went a quarter turn about the old centre (y points down).
        CPoint expected = before[i];
        expected.Rotate(centre, 90.0);
        EXPECT_NEAR(after[i]->GetAbsolutePos().x, expected.x, 1e-9) << i;
        EXPECT_NEAR(after[i]->GetAbsolutePos().y, expected.y, 1e-9) << i;
    }
    // The straight lies at 0 degrees within the turnout, so its first joint shows just the
    // element's 90.
    EXPECT_NEAR(after[0]->GetAngle(), 90.0, 1e-9);
}

TEST(CompositeItemGeometry, GradeGivesTheJointsTheirHeights)
{
    auto e = StraightElement(100.0);
    e->SetPosition({0.0, 0.0, 10.0});
    // The grade line follows the track's centre at y 16.5 and rises 2 over 100. Heights add to the
    // element's z of 10, giving 10 at the start and 12 at the end.
    e->SetGrade(CGradeVector({0, 16.5, 0}, {100, 16.5, 0}, 2.0));
    std::vector<CJoint*> joints = Joints(*e, true);
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_NEAR(joints[0]->GetAbsolutePos().z, 10.0, 1e-9);
    // The wider tolerance covers either reading of the 100, as slope length or as level length:
    // 100 * tan(asin(0.02)) is about 2.0004, still within 0.001 of 2.
    EXPECT_NEAR(joints[1]->GetAbsolutePos().z, 12.0, 1e-3);
}

// AppendBIG takes the unique_ptr by reference and empties it only on success, so ownership passes
// exactly when the call returns true. The curve is given no flag of its own here, yet must report
// the 2 set on the first piece.
TEST(CompositeItemGeometry, AppendTakesTheMidRailFlagAndStopsAtTheLimit)
{
    CCompositeItemGeometry e;
    std::unique_ptr<CBasicItemGeometry> first = Straight(0, 0, 10);
    first->SetMidRailFlag(2);
    e.AppendBIG(first);
    EXPECT_EQ(first, nullptr);
    std::unique_ptr<CBasicItemGeometry> second = Curve(0, 0, 300, 10);
    ASSERT_TRUE(e.AppendBIG(second));
    EXPECT_EQ(e.GetBIGAtIndex(1)->GetMidRailFlag(), 2);

    while (e.GetNumberOfBIGs() < CCompositeItemGeometry::kMaxComponents) {
        std::unique_ptr<CBasicItemGeometry> more = Straight(0, 0, 10);
        // ASSERT leaves the test on a refusal. With EXPECT the count would stop growing and the
        // loop would never end.
        ASSERT_TRUE(e.AppendBIG(more));
    }
    std::unique_ptr<CBasicItemGeometry> refused = Straight(0, 0, 10);
    EXPECT_FALSE(e.AppendBIG(refused));
    // The caller still owns it (and frees it).
    EXPECT_NE(refused, nullptr);
    EXPECT_EQ(e.GetNumberOfBIGs(), 500);
}

// The values set here differ from the defaults, such as availability 3 instead of 1 and currency
// 132 instead of 129, so an attribute left out of the copy shows up as its default.
TEST(CompositeItemGeometry, CopyIsDeepAndCarriesEveryAttribute)
{
    auto e = Turnout();
    CLayer layer("Tracks");
    e->SetPrefix("T");
    e->SetManufacturer("Maker");
    e->SetAvailability(3);
    e->SetPrice(2450);
    e->SetCurrency(132);
    e->SetModelScale(12);
    e->SetLibraryFlag(true);
    e->SetFillColor({1, 2, 3});
    e->SetSecondColor({4, 5, 6});
    e->SetOutlineFlag(false);
    e->SetFillMode(false);
    e->SetPosition({1, 2, 3});
    e->SetAngle(30.0);
    e->SetGrade(CGradeVector({0, 0, 0}, {10, 0, 0}, 1.0));
    e->SetLayer(&layer);

    CCompositeItemGeometry copy(e.get());
    ASSERT_EQ(copy.GetNumberOfBIGs(), 2);
    // Components are duplicated, but the layer is shared: further down the copy must point to the
    // very same CLayer.
    EXPECT_NE(copy.GetBIGAtIndex(0), e->GetBIGAtIndex(0));
    EXPECT_EQ(copy.GetBIGAtIndex(1)->GetType(), CBasicItemGeometry::kCurve);
    EXPECT_DOUBLE_EQ(copy.GetTrackLength(0), e->GetTrackLength(0));
    EXPECT_EQ(copy.GetName(), e->GetName());
    EXPECT_EQ(copy.GetPrefix(), "T");
    EXPECT_EQ(copy.GetManufacturer(), "Maker");
    EXPECT_EQ(copy.GetAvailability(), 3);
    EXPECT_EQ(copy.GetPrice(), 2450);
    EXPECT_EQ(copy.GetCurrency(), 132);
    EXPECT_EQ(copy.GetModelScale(), 12);
    EXPECT_TRUE(copy.GetLibraryFlag());
    // This compares with the source's getter and not with {1, 2, 3}, because filling is off and
    // the getter then reports a substitute colour.
    EXPECT_EQ(copy.GetFillColor(), e->GetFillColor());
    EXPECT_EQ(copy.GetSecondColor(), (RGBColor{4, 5, 6}));
    EXPECT_FALSE(copy.GetOutlineFlag());
    EXPECT_FALSE(copy.GetFillMode());
    EXPECT_EQ(copy.GetPosition().z, 3.0);
    EXPECT_EQ(copy.GetAngle(), 30.0);
    EXPECT_EQ(copy.GetGrade().GetHeightDiff(), 1.0);
    EXPECT_EQ(copy.GetLayer(), &layer);
    EXPECT_TRUE(copy.IsSameLibraryItem(e.get()));
    // The railset name is part of what identifies a library item, so changing it alone breaks the
    // match.
    copy.SetRailsetName("Other");
    EXPECT_FALSE(copy.IsSameLibraryItem(e.get()));
}

// The source has straight, curve, unknown, straight. Copying ends at the third, so the last
// straight is missing too although its type is known; the name is still carried over and one alert
// is raised.
TEST(CompositeItemGeometry, CopyStopsAtAComponentOfUnknownType)
{
    auto e = Turnout();
    Append(*e, std::make_unique<CUnknownComponent>());
    Append(*e, Straight(0, 0, 10));
    // The recorder is shared by all tests, so it is emptied right before the copy to count only
    // the copy's alert.
    CServiceRecorder::Instance().Clear();
    CCompositeItemGeometry copy(e.get());
    EXPECT_EQ(copy.GetNumberOfBIGs(), 2);
    EXPECT_EQ(copy.GetName(), e->GetName());
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Failed to create element:\rUnknown type requested");
}

// For the circle and the polygon both the offset and the shape double, for example x offset 20 to
// 40 and radius 5 to 10. The straight keeps its offset 10 and length 100, as track pieces of fixed
// size must.
TEST(CompositeItemGeometry, ScaleTouchesPolygonsCirclesAndFlexTracksOnly)
{
    CCompositeItemGeometry e;
    Append(e, Straight(10, 10, 100));
    auto circle = std::make_unique<COvalBIG>();
    circle->SpecifyOvalGeometry(20.0, 30.0, 5.0, 1);
    Append(e, std::move(circle));
    auto poly = std::make_unique<CPolyBIG>();
    poly->SpecifyPolyGeometry(4.0, 6.0, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0.0, 1, 1);
    Append(e, std::move(poly));
    e.Scale(2.0);
    EXPECT_EQ(e.GetBIGAtIndex(0)->GetItemXOffset(), 10.0);
    EXPECT_EQ(dynamic_cast<CStraightBIG*>(e.GetBIGAtIndex(0))->GetLength(), 100.0);
    EXPECT_EQ(e.GetBIGAtIndex(1)->GetItemXOffset(), 40.0);
    EXPECT_EQ(dynamic_cast<COvalBIG*>(e.GetBIGAtIndex(1))->GetRadX(), 10.0);
    EXPECT_EQ(e.GetBIGAtIndex(2)->GetItemYOffset(), 12.0);
    EXPECT_EQ(dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(2))->GetPoints()[1].x, 20.0);
}

// The straights report 0 and are skipped. The oval's 3 wins even with another straight after it,
// so neither the first nor the last component decides by position alone.
TEST(CompositeItemGeometry, LineThicknessIsTheFirstPositiveOne)
{
    CCompositeItemGeometry e;
    Append(e, Straight(0, 0, 10));
    EXPECT_EQ(e.GetLineThickness(), 0);
    auto circle = std::make_unique<COvalBIG>();
    circle->SpecifyOvalGeometry(0, 0, 5, 3);
    Append(e, std::move(circle));
    Append(e, Straight(0, 0, 10));
    EXPECT_EQ(e.GetLineThickness(), 3);
    e.SetLineThickness(4);
    EXPECT_EQ(e.GetLineThickness(), 4);
    // Setting the flag on the element passes it on to components already appended, here checked on
    // the last one.
    e.SetMidRailFlag(2);
    EXPECT_EQ(e.GetBIGAtIndex(2)->GetMidRailFlag(), 2);
}
