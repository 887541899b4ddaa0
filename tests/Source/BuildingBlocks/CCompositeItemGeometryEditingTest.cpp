/*
 * Tests the editing operations of an element on its list of components: merging lines, lining up
 * joints and centres, and looking up, removing or replacing a component. Elements are built in
 * memory with the shared builders or with Line and Lines. Results are judged by where things are
 * drawn, not by the stored points: Drawn turns the placed points into text and JointAtOrigin gives
 * a joint's position, so offsets and angles count in the comparison.
 */
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/VKUStr/VKUStr.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ElementBuilders;

namespace
{
// A line as a test case states it. The defaults give an open line without offset or turn, so a
// case names only what matters to it.
struct SEditedLine
{
    std::vector<CPoint> points;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    bool closed = false;
};

std::unique_ptr<CPolyBIG> Line(const SEditedLine& l)
{
    auto p = std::make_unique<CPolyBIG>();
    p->SpecifyPolyGeometry(l.x, l.y, l.points, l.angle, 1, kPolySubTypeLine);
    p->SetPolyCloseFlag(l.closed);
    return p;
}

std::unique_ptr<CCompositeItemGeometry> Lines(const std::vector<SEditedLine>& lines)
{
    auto e = std::make_unique<CCompositeItemGeometry>();
    for (const SEditedLine& l : lines) {
        Append(*e, Line(l));
    }
    return e;
}

// Rounds to three decimals, so small errors from rotation do not reach the text while a gap of
// 0.005 still would. Adding 0.0 turns a negative zero into a plain one, which would otherwise
// print as "-0".
double Tidy(double v)
{
    return std::round(v * 1000.0) / 1000.0 + 0.0;
}

// Every component's points as drawn (offsets and angles applied), "|" between components.
std::string Drawn(CCompositeItemGeometry& e)
{
    std::string out;
    for (int i = 0; i < e.GetNumberOfBIGs(); ++i) {
        // The cast is not checked, so Drawn may be used only on elements whose components are all
        // polygons or derived from them.
        auto* poly = dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(i));
        std::vector<CPoint> points;
        poly->CalculateRotatedPointPositions(points, 1.0, e.GetAngle());
        out += i ? "| " : "";
        for (const CPoint& p : points) {
            out += VKUStr::Format("(%g,%g) ", Tidy(p.x), Tidy(p.y));
        }
    }
    return out;
}

// The element is taken at the origin without rotation, so the position shows just the component's
// own offset and angle. The number n must be a joint the component has.
CPoint JointAtOrigin(CBasicItemGeometry* c, int n)
{
    std::vector<CJoint*> joints;
    c->GetJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, joints, true);
    return joints[static_cast<std::size_t>(n)]->GetAbsolutePos();
}
} // namespace

// Two open lines merge when an end of one is drawn where the other begins, and the shared point is
// then kept once. The cases at 0.005 and 0.02 place the tolerance between those distances, and in
// the closer one the first line's point stays.
TEST(ElementEditing, SimplifyMergesLinesWhoseDrawnEndsMeet)
{
    const std::vector<CPoint> right = {{0, 0, 0}, {10, 0, 0}};
    struct Case
    {
        const char* what;
        std::vector<SEditedLine> lines;
        int merges;
        const char* drawn;
    } cases[] = {
        {"end meets start", {{right}, {{{10, 0, 0}, {10, 5, 0}}}}, 1, "(0,0) (10,0) (10,5) "},
        {"start meets end: the second goes in front",
         {{{{10, 0, 0}, {10, 5, 0}, {10, 9, 0}}}, {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}}},
         1,
         "(0,0) (5,0) (10,0) (10,5) (10,9) "},
        {"a closed rectangle is no line",
         {{{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, 0, 0, 0, true}, {{{10, 5, 0}, {20, 5, 0}}}},
         0,
         "(0,0) (10,0) (10,5) (0,5) | (10,5) (20,5) "},
        {"0.005 apart", {{right}, {{{10.005, 0, 0}, {10, 5, 0}}}}, 1, "(0,0) (10,0) (10,5) "},
        {"0.02 apart", {{right}, {{{10.02, 0, 0}, {10, 5, 0}}}}, 0, "(0,0) (10,0) | (10.02,0) (10,5) "},
        {"three in a chain",
         {{right}, {{{10, 0, 0}, {10, 5, 0}}}, {{{10, 5, 0}, {0, 5, 0}}}},
         2,
         "(0,0) (10,0) (10,5) (0,5) "},
        // The old comparison of the stored points missed these two and merged the next.
        {"meeting through the offset", {{right}, {{{0, 0, 0}, {0, 5, 0}}, 10, 0}}, 1, "(0,0) (10,0) (10,5) "},
        {"meeting through the turn", {{right}, {{{10, 5, 0}, {10, 0, 0}}, 0, 0, 180}}, 1, "(0,0) (10,0) (10,5) "},
        {"stored points meet, drawn ones not",
         {{right}, {{{10, 0, 0}, {20, 0, 0}}, 0, 50}},
         0,
         "(0,0) (10,0) | (10,50) (20,50) "},
    };
    for (const Case& c : cases) {
        auto e = Lines(c.lines);
        // Simplify returns the number of merges, not the lines left: a chain of three lines gives
        // 2.
        EXPECT_EQ(e->Simplify(), c.merges) << c.what;
        EXPECT_EQ(Drawn(*e), c.drawn) << c.what;
    }
}

TEST(ElementEditing, SimplifyKeepsTheDrawingOfATurnedElementAndLeavesFlexTracksAlone)
{
    auto turned = Lines({{{{0, 0, 0}, {10, 0, 0}}}, {{{10, 5, 0}, {10, 0, 0}}, 0, 0, 180}});
    CCompositeItemGeometry& e = *turned;
    e.SetAngle(30.0);
    std::string before = Drawn(e);
    ASSERT_EQ(e.Simplify(), 1);
    // The shared point once: the second line's first drawn point goes.
    const std::size_t cut = before.find("| ");
    // Builds the expected text from the drawing before the merge. From "A B | B C " the part up to
    // the separator gives "A B ", then the search skips the first point after it, so "A B C "
    // remains.
    const std::size_t secondFirstEnd = before.find(") ", cut) + 2;
    EXPECT_EQ(Drawn(e), before.substr(0, cut) + before.substr(secondFirstEnd));

    auto flex = Flex({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    std::vector<CPoint> drawn;
    // The drawn ends of the flex track are used for the two new lines, one starting at its back
    // and one ending at its front. They meet it exactly, so only its type can keep Simplify from
    // merging.
    dynamic_cast<CPolyBIG*>(flex->GetBIGAtIndex(0))->CalculateRotatedPointPositions(drawn, 1.0, 0.0);
    Append(*flex, Line({{drawn.back(), {drawn.back().x, 40, 0}}}));
    Append(*flex, Line({{{drawn.front().x, -40, 0}, drawn.front()}}));
    EXPECT_EQ(flex->Simplify(), 0);
    EXPECT_EQ(flex->GetNumberOfBIGs(), 3);
    EXPECT_TRUE(flex->HasFlexTrack());
    EXPECT_FALSE(e.HasFlexTrack());
}

// Components are found by identity, so a straight that is not in the element gives -1, as does a
// null pointer.
TEST(ElementEditing, ComponentIndex)
{
    auto turnout = Turnout();
    CStraightBIG stranger;
    EXPECT_EQ(turnout->GetBIGIndex(turnout->GetBIGAtIndex(0)), 0);
    EXPECT_EQ(turnout->GetBIGIndex(turnout->GetBIGAtIndex(1)), 1);
    EXPECT_EQ(turnout->GetBIGIndex(&stranger), -1);
    EXPECT_EQ(turnout->GetBIGIndex(nullptr), -1);
}

TEST(ElementEditing, JoinComponentsPutsJointsTogetherAndDisablesThem)
{
    CCompositeItemGeometry e;
    Append(e, Curve(0, 0, 360.0, 30.0));
    Append(e, Curve(200, 50, 400.0, 15.0, 45.0));
    Append(e, Curve(-80, 300, 500.0, 10.0, 90.0));
    // Switched off beforehand to show that joining turns joint 1 of the first component on again.
    // It stays as the one open joint at the place where the others are disabled.
    e.GetBIGAtIndex(0)->DisableJoint(1);
    e.JoinComponents(1, true);
    // Read after the join, not before, because the whole element is also shifted until its
    // bounding box starts at (0, 0).
    const CPoint target = JointAtOrigin(e.GetBIGAtIndex(0), 1);
    for (int i = 1; i < 3; ++i) {
        const CPoint p = JointAtOrigin(e.GetBIGAtIndex(i), 1);
        EXPECT_NEAR(p.x, target.x, 1e-9) << i;
        EXPECT_NEAR(p.y, target.y, 1e-9) << i;
        EXPECT_FALSE(e.GetBIGAtIndex(i)->IsJointAllowed(1)) << i;
        EXPECT_TRUE(e.GetBIGAtIndex(i)->IsJointAllowed(0)) << i;
    }
    EXPECT_TRUE(e.GetBIGAtIndex(0)->IsJointAllowed(1));
    DRect box;
    e.CalcBoundingBox(box, 1.0);
    EXPECT_NEAR(box.left, 0.0, 1e-9);
    EXPECT_NEAR(box.top, 0.0, 1e-9);
}

TEST(ElementEditing, AlignOnAJointAndOnTheFirstComponent)
{
    CCompositeItemGeometry e;
    e.AlignComponentJointTo(0, 0, {1, 1, 0}); // no components: nothing
    Append(e, Straight(30, 40, 100.0, 20.0));
    Append(e, Curve(300, 10, 360.0, 30.0));
    // Component 1 is moved until its joint 1 lies on the target. The position is checked before
    // the next step, since AlignComponentsOnFirst moves the components again.
    e.AlignComponentJointTo(1, 1, {100, 50, 0});
    const CPoint moved = JointAtOrigin(e.GetBIGAtIndex(1), 1);
    EXPECT_NEAR(moved.x, 100.0, 1e-9);
    EXPECT_NEAR(moved.y, 50.0, 1e-9);

    e.AlignComponentsOnFirst();
    CPoint a;
    CPoint b;
    // Only the centres have to coincide. The first component need not stay where it was, because
    // the element is moved to the origin afterwards.
    e.GetBIGAtIndex(0)->GetCenter(a, 1.0, 0.0);
    e.GetBIGAtIndex(1)->GetCenter(b, 1.0, 0.0);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    DRect box;
    e.CalcBoundingBox(box, 1.0);
    EXPECT_NEAR(box.left, 0.0, 1e-9);
    EXPECT_NEAR(box.top, 0.0, 1e-9);
}

TEST(ElementEditing, ComponentsAreTakenOutAndReplacedInPlaceOnlyWithinTheElement)
{
    auto e = std::make_unique<CCompositeItemGeometry>();
    Append(*e, Straight(0, 0, 100));
    Append(*e, Curve(0, 0, 500, 15));
    Append(*e, Straight(0, 0, 300));
    CBasicItemGeometry* last = e->GetBIGAtIndex(2);

    // An index just past the end or below zero gives null and must leave the list alone, as the
    // later count of 2 depends on it.
    EXPECT_EQ(e->RemoveBIGAt(3), nullptr);
    EXPECT_EQ(e->RemoveBIGAt(-1), nullptr);
    // The removed component passes to the caller, and those behind it move up: the straight from
    // index 2 is found at 1 afterwards.
    std::unique_ptr<CBasicItemGeometry> curve = e->RemoveBIGAt(1);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetType(), CBasicItemGeometry::kCurve);
    EXPECT_EQ(e->GetNumberOfBIGs(), 2);
    EXPECT_EQ(e->GetBIGAtIndex(1), last);

    std::unique_ptr<CBasicItemGeometry> replacement = Straight(0, 0, 42);
    CBasicItemGeometry* placed = replacement.get();
    // Two components are left, so 2 is now out of range. The pointer is passed by reference and
    // emptied only on success, which lets the caller go on using a refused component.
    EXPECT_FALSE(e->ReplaceBIGAt(2, replacement));
    EXPECT_NE(replacement, nullptr) << "a refused component stays the caller's";
    EXPECT_TRUE(e->ReplaceBIGAt(0, replacement));
    EXPECT_EQ(replacement, nullptr);
    EXPECT_EQ(e->GetBIGAtIndex(0), placed);
    std::unique_ptr<CBasicItemGeometry> none;
    // An empty pointer is refused even at a valid index, so a replacement cannot leave a gap in
    // the list.
    EXPECT_FALSE(e->ReplaceBIGAt(0, none));
    EXPECT_EQ(e->GetBIGAtIndex(0), placed);
}
