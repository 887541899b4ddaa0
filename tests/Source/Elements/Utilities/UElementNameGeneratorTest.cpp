/*
 * Checks the names made up for elements. Generic shapes are named by their kind and their size in
 * the chosen unit, and other elements by a prefix, an infix character and their own name. The
 * prefix and infix come either from the arguments or, when these are left out, from the stored
 * preferences. The fixture loads the English texts first, since the expected names are English.
 */
#include "Source/Elements/Utilities/UElementNameGenerator.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/Program.h"
#include "support/CEnglishTexts.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
class UElementNameGeneratorTest : public testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so absent texts are not reported
    // as wrong names.
    void SetUp() override { ASSERT_TRUE(mTexts.Loaded()); }

    CEnglishTexts mTexts;
};
} // namespace

TEST_F(UElementNameGeneratorTest, GenericShapesAreNamedWithTheirDimensions)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<CCompositeItemGeometry> element;
        SInt32 unit;
        const char* expected;
    };
    const Case cases[] = {
        {"rectangle in cm", Rectangle(120, 85), UUnits::kCentimetre, "Rectangle 12.0 x 8.5 cm"},
        {"rectangle in mm", Rectangle(120, 85), UUnits::kMillimetre, "Rectangle 120.0 x 85.0 mm"},
        {"circle in inch", Circle(25.4), UUnits::kInch, "Circle, radius 1.0 \""},
        {"polygon", Polygon({{0, 0, 0}, {10, 0, 0}, {5, 8, 0}}), UUnits::kMillimetre, "Polygon, 3 points"},
        {"line", Polygon({{0, 0, 0}, {10, 0, 0}, {20, 5, 0}, {30, 0, 0}}, kPolySubTypeLine), UUnits::kMillimetre,
         "Line, 4 points"},
        {"text", Text("Station"), UUnits::kMillimetre, "Text"},
        {"straight track", StraightElement(188), UUnits::kMillimetre, "???"},
        {"flex track", Flex({{0, 0, 0}, {100, 0, 0}}), UUnits::kMillimetre, "Polygon, 2 points"},
        {"no components", std::make_unique<CCompositeItemGeometry>(), UUnits::kMillimetre, "???"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UElementNameGenerator::GetGenericGraphicElementName(c.unit, c.element.get()), c.expected) << c.name;
    }
    EXPECT_EQ(UElementNameGenerator::GetGenericFlexElementName(UUnits::kCentimetre, 500.0), "Flex Track, max. 50.0 cm");
    // A foot is 304.8 mm, so 609.6 gives 2.0.
    EXPECT_EQ(UElementNameGenerator::GetGenericFlexElementName(UUnits::kFoot, 609.6), "Flex Track, max. 2.0 ft");
}

TEST_F(UElementNameGeneratorTest, PrefixedNames)
{
    auto e = StraightElement(188, "6101");
    e->SetPrefix("TR");
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get(), true, '-'), "TR-6101");
    // Two letters, the infix and four digits make seven, so the string holds no extra character.
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get(), true, '-').size(), 7u);
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get(), true, '/'), "TR/6101");
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get(), false, '-'), "6101");
    // An empty prefix also drops the infix, otherwise the name would start with a hyphen.
    e->SetPrefix("");
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get(), true, '-'), "6101");

    // Without settings of its own the preferences decide, prefix and hyphen by default.
    e->SetPrefix("TR");
    const std::string& domain = Program::Identity().identifier;
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get()), "TR-6101");
    // The preferences are read on each call, so a written value shows in the very next name.
    VKUPrefsValue::WriteValue("QVDefaultElmNameInfixChar", domain, '_');
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get()), "TR_6101");
    VKUPrefsValue::WriteValue("QVDefaultWSShowPrefix", domain, false);
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get()), "6101");
    // The stored preferences outlive this test, so the values that count as defaults are written
    // back for those that run later.
    VKUPrefsValue::WriteValue("QVDefaultWSShowPrefix", domain, true);
    VKUPrefsValue::WriteValue("QVDefaultElmNameInfixChar", domain, '-');
}
