/*
 * Checks the counting of straights, curves and joints in an element, and the extraction that moves
 * elements with matching counts from one list to another. The expected counts are compared as one
 * SCounts value. The extraction works on lists of plain pointers, while a separate vector owns the
 * elements, so a move between lists changes no ownership.
 */
#include "Source/Elements/Utilities/UComponentCounts.h"

#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
struct SCounts
{
    int straights;
    int curves;
    int joints;
    // Lets EXPECT_EQ compare the three counts in one step.
    friend bool operator==(const SCounts&, const SCounts&) = default;
};

SCounts Counts(CCompositeItemGeometry& e)
{
    return {UComponentCounts::GetNumberOfStraightComponents(&e), UComponentCounts::GetNumberOfCurveComponents(&e),
            UComponentCounts::GetNumberOfJoints(&e)};
}

std::unique_ptr<CCompositeItemGeometry> Curved(const std::string& name, double radius, double arc)
{
    auto e = Library(name);
    Append(*e, Curve(0, 0, radius, arc));
    return e;
}

std::vector<std::string> Names(const std::vector<CCompositeItemGeometry*>& elements)
{
    std::vector<std::string> names;
    for (auto* e : elements) {
        names.push_back(e->GetName());
    }
    return names;
}
} // namespace

TEST(UComponentCounts, CountsComponentsByClass)
{
    // A double crossover: two straights, two curves; two joints of each curve not allowed.
    CCompositeItemGeometry cross;
    Append(cross, Straight(0, 0, 200));
    Append(cross, Straight(0, 40, 200));
    Append(cross, Curve(0, 0, 600, 10));
    Append(cross, Curve(0, 40, 600, 10));
    cross.GetBIGAtIndex(2)->DisableJoint(0);
    cross.GetBIGAtIndex(2)->DisableJoint(1);
    cross.GetBIGAtIndex(3)->DisableJoint(0);
    cross.GetBIGAtIndex(3)->DisableJoint(1);
    // Four components with two joints each make eight; the four disabled ones on the curves are
    // left out, which leaves 4.
    EXPECT_EQ(Counts(cross), (SCounts{2, 2, 4}));

    auto flex = Flex({{0, 0, 0}, {100, 0, 0}});
    // A flex track counts as one straight, even though it can be bent.
    EXPECT_EQ(Counts(*flex), (SCounts{1, 0, 2}));
    EXPECT_EQ(Counts(*Turnout()), (SCounts{1, 1, 4}));
    EXPECT_EQ(Counts(*Rectangle(10, 10)), (SCounts{0, 0, 0}));
    CCompositeItemGeometry empty;
    EXPECT_EQ(Counts(empty), (SCounts{0, 0, 0}));
}

TEST(UComponentCounts, ExtractMovesMatchesLongestFirst)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> owned;
    owned.push_back(StraightElement(64, "G1/4"));
    owned.push_back(Curved("R2", 437.5, 30));
    owned.push_back(StraightElement(188, "G1"));
    owned.push_back(Turnout("W15"));
    owned.push_back(Curved("R1", 360, 30));
    owned.push_back(StraightElement(94, "G1/2"));
    std::vector<CCompositeItemGeometry*> input;
    for (auto& e : owned) {
        input.push_back(e.get());
    }
    std::vector<CCompositeItemGeometry*> output;

    // The numbers ask for 1 straight, 0 curves and 2 joints. The input order is 64, 188, 94, and
    // the output has to be 188, 94, 64.
    EXPECT_EQ(UComponentCounts::ExtractByComponentCounts(input, output, 1, 0, 2), 3);
    EXPECT_EQ(Names(output), (std::vector<std::string>{"G1", "G1/2", "G1/4"}));
    // New matches go behind those already in the output, and only they are ordered by length: R2
    // is about 229 long and R1 about 188, yet both follow the shorter G1/4.
    EXPECT_EQ(UComponentCounts::ExtractByComponentCounts(input, output, 0, 1, 2), 2);
    EXPECT_EQ(Names(output), (std::vector<std::string>{"G1", "G1/2", "G1/4", "R2", "R1"}));
    // What stays is sorted by name.
    EXPECT_EQ(Names(input), (std::vector<std::string>{"W15"}));

    std::vector<CCompositeItemGeometry*> empty;
    EXPECT_EQ(UComponentCounts::ExtractByComponentCounts(empty, output, -1, -1, -1), 0);
    EXPECT_EQ(output.size(), 5u);
    // With -1 a count is left open, so the turnout matches although it has a straight, a curve and
    // four joints.
    EXPECT_EQ(UComponentCounts::ExtractByComponentCounts(input, output, -1, -1, -1), 1);
    EXPECT_TRUE(input.empty());
    EXPECT_EQ(output.back()->GetName(), "W15");
}
