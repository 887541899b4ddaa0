#include "editor/model/UKBEClipboard.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "editor/EditorTestSupport.h"
#include "support/ElementBuilders.h"

using namespace ElementBuilders;
using Bytes = std::vector<std::uint8_t>;

namespace
{
using UKBEClipboardTest = EditorTest;

std::unique_ptr<CBasicItemGeometry> TakeFirst(std::unique_ptr<CCompositeItemGeometry> e)
{
    return UBIGFactory::NewCopy(*e->GetBIGAtIndex(0));
}
} // namespace

TEST_F(UKBEClipboardTest, ElementsAndComponentsRoundTrip)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> elements;
    elements.push_back(Turnout());
    elements.push_back(Rectangle(30, 20, 3));
    elements.push_back(Circle(12.5));
    elements.push_back(Flex({{0, 0, 0}, {60, 10, 0}, {120, 0, 0}}));
    elements.push_back(Text("Bahnhof"));
    for (const auto& e : elements) {
        const Bytes record = UKBEClipboard::ElementRecord(*e);
        const auto back = UKBEClipboard::ElementFromRecord(record);
        ASSERT_TRUE(back) << e->GetDescription();
        EXPECT_EQ(UKBEClipboard::ElementRecord(*back), record) << e->GetDescription();
    }
    std::vector<std::unique_ptr<CBasicItemGeometry>> components;
    components.push_back(Straight(5, 6, 188.0, 30.0));
    components.push_back(Curve(0, 0, 437.5, 15.0));
    components.push_back(TakeFirst(Polygon({{0, 0, 0}, {10, 0, 0}, {5, 8, 0}})));
    components.push_back(TakeFirst(Circle(7.0)));
    components.push_back(TakeFirst(Flex({{0, 0, 0}, {50, 20, 0}})));
    for (const auto& c : components) {
        const Bytes record = UKBEClipboard::ComponentRecord(*c);
        SInt32 type = 0;
        const auto back = UKBEClipboard::ComponentFromRecord(record, &type);
        ASSERT_TRUE(back) << c->GetType();
        EXPECT_EQ(type, c->GetType());
        EXPECT_EQ(UKBEClipboard::ComponentRecord(*back), record) << c->GetType();
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(UKBEClipboardTest, DamagedOrForeignRecordsAreRefusedWithOneAlert)
{
    const Bytes element = UKBEClipboard::ElementRecord(*Turnout());
    const Bytes straight = UKBEClipboard::ComponentRecord(*Straight(0, 0, 100.0));
    const Bytes text = UKBEClipboard::ComponentRecord(*TakeFirst(Text("A")));
    Bytes unknown = straight;
    unknown[0] ^= 0x0C; // type 9 or 0x09000000 in either byte order
    const auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.end() - static_cast<long>(n)); };
    const auto longer = [](Bytes b) {
        b.push_back(0);
        return b;
    };
    const std::string internal = "Internal Error\r(Please report to support@quorvel.org)|";
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool isElement;
        std::string alert;
    } cases[] = {
        {"empty element", {}, true, internal + "Copy/Paste operation failed due to damaged element data."},
        {"element cut short", cut(element, 1), true,
         internal + "Copy/Paste operation failed due to damaged element data."},
        {"element with a byte after it", longer(element), true,
         internal + "Copy/Paste operation failed due to damaged element data."},
        {"empty component", {}, false, internal + "Copy/Paste operation failed due to damaged component data."},
        {"three bytes", Bytes(straight.begin(), straight.begin() + 3), false,
         internal + "Copy/Paste operation failed due to damaged component data."},
        {"component cut short", cut(straight, 1), false,
         internal + "Copy/Paste operation failed due to damaged component data."},
        {"component with a byte after it", longer(straight), false,
         internal + "Copy/Paste operation failed due to damaged component data."},
        {"text component", text, false,
         internal + "Paste operation failed due to an unsupported component type (0x0004)."},
    };
    for (const Case& c : cases) {
        CServiceRecorder::Instance().Clear();
        if (c.isElement) {
            EXPECT_FALSE(UKBEClipboard::ElementFromRecord(c.bytes)) << c.what;
        } else {
            EXPECT_FALSE(UKBEClipboard::ComponentFromRecord(c.bytes)) << c.what;
        }
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert}) << c.what;
    }
    CServiceRecorder::Instance().Clear();
    EXPECT_FALSE(UKBEClipboard::ComponentFromRecord(unknown));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find("unsupported component type"), std::string::npos);
}
