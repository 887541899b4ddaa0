#include "editor/model/Templates/CDescriptionTemplate.h"

#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ElementBuilders.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

namespace
{
class CDescriptionTemplateTest : public testing::Test
{
protected:
    void SetUp() override { CServiceRecorder::Instance().Clear(); }

    // A control file of these templates (UTF-8).
    std::filesystem::path TemplateFile(const std::string& templates)
    {
        const std::filesystem::path file = mFolder / "DescriptionTemplate.xml";
        std::ofstream(file) << "<?xml version=\"1.0\"?><Templates><Parameter>" << templates
                            << "</Parameter></Templates>";
        return file;
    }

    static std::vector<CServiceRecorder::Entry> Alerts() { return CServiceRecorder::Instance().EntriesOf("alert"); }

    CTempFolder mFolder;
};

std::string Straight(const std::string& format)
{
    return "<StraightTrackTemplate>" + format + "</StraightTrackTemplate>";
}
} // namespace

TEST_F(CDescriptionTemplateTest, FillsTheDescriptionFromTheTemplateOfTheComponent)
{
    CDescriptionTemplate templates(TemplateFile(
        Straight("Straight %.1f mm") + "<CurvedTrackTemplate>R%.0f / %.0f\xC2\xB0</CurvedTrackTemplate>"
                                       "<FlexTrackTemplate>Flex track %g mm, 100%% flexible</FlexTrackTemplate>"));
    auto straight = ElementBuilders::StraightElement(188.34);
    auto curve = ElementBuilders::Library("R1");
    ElementBuilders::Append(*curve, ElementBuilders::Curve(0, 0, 360, 30));
    auto flex = ElementBuilders::Flex({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    static_cast<CFlexTrackBIG*>(flex->GetBIGAtIndex(0))->SetMaxLength(914);

    const std::pair<CCompositeItemGeometry*, const char*> cases[] = {
        {straight.get(), "Straight 188.3 mm"},
        {curve.get(), "R360 / 30\xA1"}, // the degree sign in Mac Roman
        {flex.get(), "Flex track 914 mm, 100% flexible"},
    };
    for (const auto& [element, description] : cases) {
        EXPECT_TRUE(templates.ApplyToElement(element));
        EXPECT_EQ(element->GetDescription(), description);
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CDescriptionTemplateTest, TemplatesThatAskForOtherValuesAreNotUsed)
{
    const char* refused[] = {
        "%s", "%n", "%d",   "%p",    "%c",      "%*f",        "%.*f",    "%1$f", "%Lf",  "%hf", "%f %f", "none",
        "%",  "%%", "%f %", "%256f", "%.9999f", "%99999999f", "%-+ #0z", "%lld", "%f%n", "%'f", "%I f",
    };
    for (const char* format : refused) {
        CDescriptionTemplate templates(
            TemplateFile(Straight(format) + "<CurvedTrackTemplate>%f</CurvedTrackTemplate>"));
        auto straight = ElementBuilders::StraightElement(100);
        auto curve = ElementBuilders::Library("R1");
        ElementBuilders::Append(*curve, ElementBuilders::Curve(0, 0, 360, 30));
        EXPECT_FALSE(templates.ApplyToElement(straight.get())) << format;
        EXPECT_EQ(straight->GetDescription(), "G1") << format;
        // One value for a curve is too few.
        EXPECT_FALSE(templates.ApplyToElement(curve.get())) << format;
        EXPECT_EQ(curve->GetDescription(), "R1");
    }
    EXPECT_TRUE(Alerts().empty());

    EXPECT_TRUE(CDescriptionTemplate::IsUsableTemplate("%-+ #0255.255lf", 1));
    EXPECT_TRUE(CDescriptionTemplate::IsUsableTemplate("%e and %A", 2));
    EXPECT_FALSE(CDescriptionTemplate::IsUsableTemplate("%e and %A", 1));
}

TEST_F(CDescriptionTemplateTest, LongTextsAreCut)
{
    struct Case
    {
        std::string format;
        std::string description;
    };
    const Case cases[] = {
        // Cut to the 63 characters of the description.
        {"%.60f", "100." + std::string(59, '0')},
        {"%255f", std::string(63, ' ')},
        {"%255.255f" + std::string(200, 'x'), "100." + std::string(59, '0')},
        // A template longer than 255 characters is cut there, its conversion with it.
        {std::string(254, 'y') + "%f", ""},
    };
    for (const Case& c : cases) {
        CDescriptionTemplate templates(TemplateFile(Straight(c.format)));
        auto straight = ElementBuilders::StraightElement(100);
        const bool applied = templates.ApplyToElement(straight.get());
        EXPECT_EQ(applied, !c.description.empty()) << c.format;
        if (applied) {
            EXPECT_EQ(straight->GetDescription(), c.description) << c.format;
        }
    }
}

TEST_F(CDescriptionTemplateTest, NumbersUseTheCLocale)
{
    CDescriptionTemplate templates(TemplateFile(Straight("%.2f")));
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no German locale";
    }
    auto straight = ElementBuilders::StraightElement(64.5);
    templates.ApplyToElement(straight.get());
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(straight->GetDescription(), "64.50");
}

TEST_F(CDescriptionTemplateTest, ElementsWithoutATemplateAreTold)
{
    CDescriptionTemplate templates(TemplateFile(Straight("%f")));
    const char* composite = "Composite elements not yet supported.";
    const char* otherType = "No description available for this type of single component.";
    std::pair<std::unique_ptr<CCompositeItemGeometry>, const char*> cases[] = {
        {ElementBuilders::Turnout(), composite},
        {ElementBuilders::Library("E"), composite},
        {ElementBuilders::Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), otherType},
        {ElementBuilders::Circle(5), otherType},
        {ElementBuilders::Text("T"), otherType},
        // The file has no flex template: nothing is shown.
        {ElementBuilders::Flex({{0, 0, 0}, {100, 0, 0}}), nullptr},
    };
    for (const auto& [element, text] : cases) {
        CServiceRecorder::Instance().Clear();
        const std::string before = element->GetDescription();
        EXPECT_FALSE(templates.ApplyToElement(element.get()));
        EXPECT_EQ(element->GetDescription(), before);
        const auto alerts = Alerts();
        if (!text) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u) << text;
            EXPECT_EQ(alerts[0].title, "Unsupported Element");
            EXPECT_EQ(alerts[0].text, text);
        }
    }
}

TEST_F(CDescriptionTemplateTest, AFileWithoutParameterRootIsAnInternalError)
{
    const std::filesystem::path broken = mFolder / "broken.xml";
    std::ofstream(broken) << "<Parameter><StraightTrackTemplate>%f</StraightTrackTemplate>";
    const std::filesystem::path textOnly = mFolder / "text.xml";
    std::ofstream(textOnly) << "<Root>Parameter</Root>";
    for (const std::filesystem::path& file : {mFolder / "missing.xml", broken, textOnly}) {
        CServiceRecorder::Instance().Clear();
        CDescriptionTemplate templates(file);
        auto straight = ElementBuilders::StraightElement(100);
        EXPECT_FALSE(templates.ApplyToElement(straight.get()));
        EXPECT_EQ(straight->GetDescription(), "G1");
        const auto alerts = Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, VKUAlerts::InternalErrorTitle());
        EXPECT_EQ(alerts[0].text, "No parameter root node.");
    }
}
