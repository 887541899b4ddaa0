/*
 * Checks the yes-or-no questions asked about an element: what shape or track it is, whether it is
 * generic, and what may be done with it. One table runs sixteen questions over small elements and
 * compares the answers as a string of digits. The remaining tests change one condition at a time
 * on a single element: its railset name, the state of its layer, or the connection of a joint.
 */
#include "Source/Elements/Utilities/UElementInspector.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayer.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ElementBuilders;

namespace
{
using Builder = std::function<std::unique_ptr<CCompositeItemGeometry>()>;

// A railset name of two or more characters is what turns a generic element into a library one, so
// the same shape can be tested both ways.
std::unique_ptr<CCompositeItemGeometry> InLibrary(std::unique_ptr<CCompositeItemGeometry> e)
{
    e->SetRailsetName("H0 Test");
    return e;
}

std::unique_ptr<CCompositeItemGeometry> StraightFlex()
{
    return Flex({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
}

std::unique_ptr<CCompositeItemGeometry> CurveElement()
{
    auto e = Library("R2");
    Append(*e, Curve(0, 0, 437.5, 30));
    return e;
}

std::unique_ptr<CCompositeItemGeometry> Triangle()
{
    return Polygon({{0, 0, 0}, {10, 0, 0}, {5, 8, 0}});
}

// The answers in this order.
using Question = bool (*)(const CCompositeItemGeometry*);
// The position in this array is the position of the digit in the answers below. A question added
// or moved here needs the same change in the answer strings and in the list above them.
const Question kQuestions[] = {
    UElementInspector::IsGenericElement,  UElementInspector::IsFlexElement,  UElementInspector::IsCircleElement,
    UElementInspector::IsRectElement,     UElementInspector::IsLineElement,  UElementInspector::IsPolyElement,
    UElementInspector::IsTextElement,     UElementInspector::IsTrackElement, UElementInspector::IsSingleTrackElement,
    UElementInspector::HasFlexComponent,  UElementInspector::IsCurvedTrack,  UElementInspector::IsStraightTrack,
    UElementInspector::IsGenericFlex,     UElementInspector::HasPolyHandles, UElementInspector::IsAdjustableLineWidth,
    UElementInspector::IsEditableElement,
};
} // namespace

TEST(UElementInspector, AnswersByComponentsAndLibrary)
{
    struct Case
    {
        const char* name;
        Builder make;
        // generic flex circle rect line poly text track single hasFlex curved straight
        // genericFlex handles lineWidth editable
        const char* answers;
    };
    // Read a string by position: the library straight has ones at places 8, 9 and 12, so it is a
    // track, a single track and a straight one. The same flex track loses only the generic and the
    // genericFlex digit once it has a railset name.
    const Case cases[] = {
        {"library turnout", [] { return Turnout(); }, "0000000100000000"},
        {"library straight", [] { return StraightElement(188); }, "0000000110010000"},
        {"library curve", CurveElement, "0000000110100000"},
        {"generic flex track", StraightFlex, "1100010111001101"},
        {"library flex track", [] { return InLibrary(StraightFlex()); }, "0100010111000101"},
        {"generic rectangle", [] { return Rectangle(30, 20); }, "1001000000000011"},
        {"generic line",
         [] {
             // The subtype alone makes this a line; without it the same kind of component answers
             // as a polygon.
             return Polygon({{0, 0, 0}, {10, 10, 0}}, kPolySubTypeLine);
         },
         "1000100000000111"},
        {"generic polygon", Triangle, "1000010000000111"},
        {"library polygon", [] { return InLibrary(Triangle()); }, "0000010000000000"},
        {"generic circle", [] { return Circle(5); }, "1010000000000011"},
        {"generic text", [] { return Text("Station"); }, "1000001000000001"},
        {"library text", [] { return InLibrary(Text("Station")); }, "0000001000000000"},
        {"empty generic element", [] { return std::make_unique<CCompositeItemGeometry>(); }, "1000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = c.make();
        std::string answers;
        for (Question test : kQuestions) {
            answers += test(e.get()) ? '1' : '0';
        }
        EXPECT_EQ(answers, c.answers);
    }
    // Null is a valid argument for all the questions, and the answer is no.
    for (Question test : kQuestions) {
        EXPECT_FALSE(test(nullptr));
    }
}

TEST(UElementInspector, GenericMeansARailsetNameShorterThanTwo)
{
    auto e = StraightElement(100);
    // The limit lies between one and two characters: "-" is still generic, "H0" is not. The
    // element itself stays the same throughout.
    for (auto [railset, generic] :
         std::vector<std::pair<const char*, bool>>{{"", true}, {"-", true}, {"H0", false}, {"Some library", false}}) {
        e->SetRailsetName(railset);
        EXPECT_EQ(UElementInspector::IsGenericElement(e.get()), generic) << railset;
    }
}

TEST(UElementInspector, SelectableFollowsTheLayer)
{
    auto e = StraightElement(100);
    // An element without a layer cannot be selected.
    EXPECT_FALSE(UElementInspector::IsSelectable(e.get()));
    CLayer layer("Tracks");
    e->SetLayer(&layer);
    EXPECT_TRUE(UElementInspector::IsSelectable(e.get()));
    layer.SetLocked(true);
    EXPECT_FALSE(UElementInspector::IsSelectable(e.get()));
    // Unlocked again before the layer is hidden, so that only the visibility can explain the last
    // answer.
    layer.SetLocked(false);
    layer.SetVisible(false);
    EXPECT_FALSE(UElementInspector::IsSelectable(e.get()));
}

TEST(UElementInspector, ConnectedWhenAnAllowedJointIsConnected)
{
    auto e = Turnout();
    e->DefineAllJoints();
    EXPECT_FALSE(UElementInspector::IsConnected(e.get()));
    CJoint other;
    // The connected joint is the second one of the second component, so looking at the first
    // component alone would miss it.
    e->GetBIGAtIndex(1)->GetJoint(1)->ConnectToJoint(&other);
    EXPECT_TRUE(UElementInspector::IsConnected(e.get()));
    // The connection is undone from the other side, and the element has to notice: disconnecting
    // one joint frees both.
    other.DisconnectJoint();
    EXPECT_FALSE(UElementInspector::IsConnected(e.get()));
}
