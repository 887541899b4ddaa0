/*
 * Tests the element tools on small elements built in memory: scaling an element or a polygon,
 * merging lines, and putting joints of components onto a reference joint. The scale tool works in
 * steps: Begin takes the element, the edit calls change the factor, and End(true) applies it,
 * while End(false) leaves the element as it was. The other tools do their work in one call.
 * Results are read back through bounding boxes, points and joint positions.
 */
#include "Source/BuildingBlocks/CJoint.h"
#include "editor/model/CAlignIndividual.h"
#include "editor/model/CElementScale.h"
#include "editor/model/CElementSimplify.h"
#include "editor/model/CPolyToolScale.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ElementBuilders;

namespace
{
DRect Box(CCompositeItemGeometry& e)
{
    DRect box;
    e.CalcBoundingBox(box, 1.0);
    return box;
}

// Zero position, angle and grade are passed in, so the joints of two components of one element can
// be compared directly. n must be below the number of joints the component has.
CPoint JointAtOrigin(CBasicItemGeometry* c, int n)
{
    std::vector<CJoint*> joints;
    c->GetJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, joints, true);
    return joints[static_cast<std::size_t>(n)]->GetAbsolutePos();
}
} // namespace

TEST(ElementScale, ModeAndFieldsGiveTheFactor)
{
    CElementScale tool;
    auto rect = Rectangle(100.0, 50.0);
    tool.Begin(*rect);
    // 200 / 100 gives the factor 2, and the height field follows: 50 * 2 = 100.
    EXPECT_TRUE(tool.WidthEdited(200.0));
    EXPECT_DOUBLE_EQ(tool.GetFactor(), 2.0);
    EXPECT_DOUBLE_EQ(tool.Fields().height, 100.0);
    EXPECT_TRUE(tool.End(true));
    EXPECT_DOUBLE_EQ(Box(*rect).right - Box(*rect).left, 200.0);

    // H0 at full size: 100 mm show as 8700; 4350 is half of it.
    auto h0 = Rectangle(100.0, 20.0);
    h0->SetModelScale(16);
    tool.SetPrototypeMode(true);
    tool.Begin(*h0);
    EXPECT_NEAR(tool.Fields().width, 8700.0, 1e-6);
    EXPECT_TRUE(tool.WidthEdited(4350.0));
    EXPECT_NEAR(tool.GetFactor(), 0.5, 1e-12);
    // The sign of a typed factor is dropped, and the new factor replaces the 0.5 that came from
    // the width.
    EXPECT_TRUE(tool.FactorEdited(-2.0));
    EXPECT_DOUBLE_EQ(tool.GetFactor(), 2.0);
    // A cancelled scaling returns false and leaves the 100 mm, although the factor stood at 2. The
    // mode outlasts it.
    EXPECT_FALSE(tool.End(false));
    EXPECT_DOUBLE_EQ(Box(*h0).right - Box(*h0).left, 100.0);
    EXPECT_TRUE(tool.GetPrototypeMode());
}

TEST(ElementScale, AZeroWidthOrHeightOrAnEndlessValueIsRefused)
{
    CElementScale tool;
    auto line = Polygon({{0, 0, 0}, {80, 0, 0}}, kPolySubTypeLine);
    tool.Begin(*line);
    // A level line has no height to divide by, so no factor can come from this field. Its width
    // still works below: 40 / 80 = 0.5.
    EXPECT_FALSE(tool.HeightEdited(10.0));
    EXPECT_DOUBLE_EQ(tool.GetFactor(), 1.0);
    EXPECT_FALSE(tool.WidthEdited(HUGE_VAL));
    EXPECT_FALSE(tool.FactorEdited(std::nan("")));
    EXPECT_DOUBLE_EQ(tool.GetFactor(), 1.0);
    EXPECT_TRUE(tool.WidthEdited(40.0));
    EXPECT_DOUBLE_EQ(tool.GetFactor(), 0.5);

    // Without components there is neither width nor height, yet ending with OK still succeeds.
    CCompositeItemGeometry empty;
    tool.Begin(empty);
    EXPECT_FALSE(tool.WidthEdited(10.0));
    EXPECT_FALSE(tool.HeightEdited(10.0));
    EXPECT_TRUE(tool.End(true));
}

TEST(PolyToolScale, FactorWithoutSignAndZeroChangesNothing)
{
    CPolyToolScale tool;
    CPolyBIG poly;
    poly.SpecifyPolyGeometry(10.0, 5.0, {{0, 0, 0}, {4, 2, 0}}, 0.0, 1, kPolySubTypePolygon);
    // Zero counts as success, but neither the point nor the stored position option changes,
    // although true is passed for the option.
    EXPECT_TRUE(tool.Apply(poly, 0.0, true));
    EXPECT_EQ(poly.GetPoint(1)->x, 4.0);
    EXPECT_FALSE(tool.GetMovePosition());
    EXPECT_FALSE(tool.Apply(poly, HUGE_VAL, true));
    // -2 works as 2: the point (4, 2) goes to (8, 4), and with the position option on, the x
    // offset goes from 10 to 20.
    EXPECT_TRUE(tool.Apply(poly, -2.0, true));
    EXPECT_EQ(tool.GetFactor(), 2.0);
    EXPECT_TRUE(tool.GetMovePosition());
    EXPECT_EQ(poly.GetPoint(1)->x, 8.0);
    EXPECT_EQ(poly.GetPoint(1)->y, 4.0);
    EXPECT_EQ(poly.GetItemXOffset(), 20.0);
}

TEST(ElementSimplify, MergesOnlyWithTheOptionOnAndOK)
{
    // The first line ends at (10, 0), where the second begins, so the two can become one.
    const auto twoLines = [] {
        auto e = Polygon({{0, 0, 0}, {10, 0, 0}}, kPolySubTypeLine);
        auto second = std::make_unique<CPolyBIG>();
        second->SpecifyPolyGeometry(0.0, 0.0, {{10, 0, 0}, {10, 5, 0}}, 0.0, 1, kPolySubTypeLine);
        second->SetPolyCloseFlag(false);
        Append(*e, std::move(second));
        return e;
    };
    CElementSimplify tool;
    auto e = twoLines();
    EXPECT_FALSE(tool.End(false, *e));
    EXPECT_EQ(e->GetNumberOfBIGs(), 2);
    tool.SetMergeLines(false);
    // True means that the dialog was accepted, not that something was merged: both lines are still
    // there.
    EXPECT_TRUE(tool.End(true, *e));
    EXPECT_EQ(e->GetNumberOfBIGs(), 2);
    tool.SetMergeLines(true);
    EXPECT_TRUE(tool.End(true, *e));
    EXPECT_EQ(e->GetNumberOfBIGs(), 1);
}

TEST(AlignIndividual, PutsChosenJointsOnTheReferenceJoint)
{
    auto e = Library("W");
    Append(*e, Straight(0, 0, 100.0));
    Append(*e, std::make_unique<CPolyBIG>());
    Append(*e, Curve(300, 200, 360.0, 30.0, 70.0));
    // The empty polygon at index 1 is left out, and the others keep their indices in the element.
    EXPECT_EQ(CAlignIndividual::AlignableComponents(*e), (std::vector<int>{0, 2}));

    using EChoice = CAlignIndividual::EChoice;
    // Refused are a reference component that cannot be aligned (1) and a joint number that the
    // straight does not have (2).
    EXPECT_FALSE(CAlignIndividual::AlignOnReference(*e, {1, 0, {}}));
    EXPECT_FALSE(CAlignIndividual::AlignOnReference(*e, {0, 2, {}}));

    // Leaving everything only aligns left-top.
    ASSERT_TRUE(CAlignIndividual::AlignOnReference(*e, {0, 1, {{2, EChoice::Leave}}}));
    DRect box = Box(*e);
    EXPECT_NEAR(box.left, 0.0, 1e-9);
    EXPECT_NEAR(box.top, 0.0, 1e-9);

    // The reference keeps its place although its own (disabled) choice says otherwise.
    ASSERT_TRUE(CAlignIndividual::AlignOnReference(*e, {0, 1, {{0, EChoice::Joint0}, {2, EChoice::Joint0}}}));
    // Both joints are read after the call, so the comparison holds wherever the element as a whole
    // ends up.
    const CPoint reference = JointAtOrigin(e->GetBIGAtIndex(0), 1);
    const CPoint moved = JointAtOrigin(e->GetBIGAtIndex(2), 0);
    EXPECT_NEAR(moved.x, reference.x, 1e-9);
    EXPECT_NEAR(moved.y, reference.y, 1e-9);
}
