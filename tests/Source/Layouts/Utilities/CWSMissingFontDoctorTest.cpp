/*
 * Checks what happens to texts whose font family is not installed, on loading a layout and when
 * the doctor is built directly. A measurer that denies having two families is installed for each
 * test, so the result does not depend on the fonts of the machine. The load test saves a sheet,
 * reads it into a fresh worksheet and compares alerts, positions and fonts. The direct test builds
 * the doctor over the live elements and reads its findings from its getters.
 */
#include "Source/Layouts/Utilities/CWSMissingFontDoctor.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "platform/framework/ITextMeasurer.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace ElementBuilders;
namespace fs = std::filesystem;

namespace
{
// Headless metrics on a machine that lacks the named families.
class CLackingMeasurer : public CHeadlessTextMeasurer
{
public:
    explicit CLackingMeasurer(std::set<std::string, std::less<>> missing) : mMissing(std::move(missing)) {}
    // The transparent comparator of the set lets contains take the string_view without building a
    // std::string.
    bool IsFamilyInstalled(std::string_view family) override { return !mMissing.contains(family); }

private:
    std::set<std::string, std::less<>> mMissing;
};

class CWSMissingFontDoctorTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        TextMeasurer::Install(&mMeasurer);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it must be withdrawn before
        // the fixture is destroyed.
        TextMeasurer::Install(nullptr);
        WorksheetFixture::TearDown();
    }

    static CDDItem* AddText(const char* text, const char* font, double x, double y, SInt32 size = 18)
    {
        auto e = Text(text, size);
        dynamic_cast<CTextBIG*>(e->GetBIGAtIndex(0))->SetFontName(font);
        return Add(*e, x, y);
    }

    static CTextBIG* TextOf(const CDDItem* pane)
    {
        return dynamic_cast<CTextBIG*>(pane->GetElement()->GetBIGAtIndex(0));
    }

    static double Width(CDDItem* pane)
    {
        // Takes the width from the bounding box, so it follows whatever font metrics are in force
        // at the time of the call.
        DRect box;
        pane->GetElement()->CalcBoundingBox(box, 1.0);
        return box.right - box.left;
    }

    CLackingMeasurer mMeasurer{{"Frutiger", "Optima"}};
    CTempFolder mFolder;
};

TEST_F(CWSMissingFontDoctorTest, OpeningNamesEachMissingFontOnceAndPullsTextsBackInside)
{
    // Worksheet 3000 x 2000 mm. Three texts in two missing fonts, one in an installed font.
    const double right = Worksheet().GetExtent().right;
    AddText("Station", "Frutiger", 100.0, 100.0);
    // Starts 10 mm before the right edge, so with right at 3000 it begins at 2990 and sticks out
    // as soon as it is wider than 10 mm.
    AddText("Beyond the edge", "Optima", right - 10.0, 300.0);
    AddText("Yard", "Optima", 200.0, 100.0);
    CDDItem* wide = AddText("A label far wider than the layout", "Frutiger", 50.0, 500.0, 400);
    AddText("Shed", "Gill Sans", 400.0, 100.0);
    // Guards the premise: were this text to fit, the check for the left edge below would test
    // nothing.
    ASSERT_GT(Width(wide), right);
    const fs::path file = mFolder / "fonts.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    // Drops what was recorded during the set-up, so that the alerts counted below come from the
    // load alone.
    CServiceRecorder::Instance().Clear();

    // The old worksheet is destroyed here. Panes added above, wide included, must not be used from
    // now on, which is why the checks fetch the elements anew.
    EData.edWorksheet = std::make_unique<CWorksheet>();
    ASSERT_EQ(Worksheet().Load(file), CWorksheet::ELoadResult::kLoaded);

    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].title, "Missing Fonts");
    EXPECT_NE(alerts[0].text.find(" - Frutiger"), std::string::npos) << alerts[0].text;
    EXPECT_NE(alerts[0].text.find(" - Optima"), std::string::npos) << alerts[0].text;
    // Equal first and last positions mean a single occurrence; the check before it rules out that
    // both are npos.
    EXPECT_EQ(alerts[0].text.find("Optima"), alerts[0].text.rfind("Optima")) << "each font named once";
    EXPECT_EQ(alerts[0].text.find("Gill Sans"), std::string::npos);
    EXPECT_EQ(alerts[1].title, "Texts Moved");
    EXPECT_EQ(alerts[1].text, "Texts of the layout: 5. No longer fitting in the worksheet in the substitute font and "
                              "moved inside it: 2. Removed: 0.");

    // Nothing removed; every font name and size kept.
    const auto& elements = Worksheet().GetElements();
    ASSERT_EQ(elements.size(), 5u);
    const char* fonts[] = {"Frutiger", "Optima", "Optima", "Frutiger", "Gill Sans"};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(TextOf(elements[i])->GetFontName(), fonts[i]) << i;
    }
    EXPECT_EQ(TextOf(elements[3])->GetTextSize(), 400);
    // The text beyond the right edge ends 5 mm inside it; the one wider than the layout
    // starts 5 mm inside its left edge; the others stay where they were.
    EXPECT_NEAR(elements[1]->GetElement()->GetPosition().x + Width(elements[1]), right - 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(elements[1]->GetElement()->GetPosition().y, 300.0);
    EXPECT_DOUBLE_EQ(elements[3]->GetElement()->GetPosition().x, 5.0);
    EXPECT_DOUBLE_EQ(elements[0]->GetElement()->GetPosition().x, 100.0);
    // Moved texts differ from the file.
    EXPECT_TRUE(EData.edModified);
}

TEST_F(CWSMissingFontDoctorTest, InstalledFontsOrTextsThatFitSayNothingMore)
{
    AddText("Station", "Gill Sans", 100.0, 100.0);
    {
        // The constructor does the whole examination, alerts included; the getters only report it.
        const CWSMissingFontDoctor doctor(Worksheet().GetElements(), Worksheet().GetStatistics());
        EXPECT_EQ(doctor.GetNumberOfTextElements(), 1);
        EXPECT_TRUE(doctor.GetMissingFonts().empty());
        EXPECT_TRUE(Alerts().empty());
    }
    AddText("Yard", "Optima", 200.0, 100.0);
    const CWSMissingFontDoctor doctor(Worksheet().GetElements(), Worksheet().GetStatistics());
    EXPECT_EQ(doctor.GetMissingFonts(), std::vector<std::string>{"Optima"});
    EXPECT_EQ(doctor.GetNumberOfMovedTexts(), 0);
    // Only the missing font is told: nothing had to move.
    EXPECT_EQ(Alerts().size(), 1u);
}
} // namespace
