#include "Source/Stock/UElementNameDescriptionHelper.h"

#include "foundation/UUnits/UUnits.h"
#include "platform/system/CLanguageResources.h"
#include "support/CEnglishTexts.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

TEST(UElementNameDescriptionHelper, NamesAndDescriptionsOfEachKind)
{
    const CEnglishTexts texts;
    ASSERT_TRUE(texts.Loaded());

    auto piece = StraightElement(188, "G231");
    piece->SetDescription("Straight 230.9 mm");
    auto flex = Flex({{0, 0, 0}, {100, 0, 0}});
    flex->SetName("F1000");
    auto rectangle = Rectangle(120, 85);
    rectangle->SetName("R");
    struct Case
    {
        const char* name;
        const CCompositeItemGeometry* element;
        const char* shownName;
        const char* description;
    };
    auto text = Text("Upper Station\rPlatform 1\nand a long tail");
    auto shortText = Text("Yard");
    const Case cases[] = {
        {"catalogue piece", piece.get(), "G231", "Straight 230.9 mm"},
        {"flex track", flex.get(), "F1000", "Flex Track"},
        {"rectangle", rectangle.get(), "Rectangle 12.0 x 8.5 cm", "R"},
        {"long text", text.get(), "Text", "Upper Station Platform 1 and a "},
        {"short text", shortText.get(), "Text", "Yard"},
    };
    for (const Case& c : cases) {
        std::string name;
        std::string description;
        UElementNameDescriptionHelper::GetNameAndDescription(c.element, UUnits::kCentimetre, name, description);
        EXPECT_EQ(name, c.shownName) << c.name;
        EXPECT_EQ(description, c.description) << c.name;
    }
    CLanguageResources::SetCurrent(nullptr);
}
