// A layout with a text in the program's default family, saved and opened again with the
// machine's fonts, which lack that family: no font is reported missing.
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "platform/qt/CQtTextMeasurer.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace
{
// Runs each test with Qt's text measurer installed as the global one, so that fonts are looked up
// among those of the machine.
class DefaultTextFamilyTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        // The previous measurer is kept because the new one is a member and dies with the fixture;
        // TearDown must put the old one back before that, or the global would dangle.
        mPrevious = &TextMeasurer::Get();
        TextMeasurer::Install(&mMeasurer);
    }
    void TearDown() override
    {
        TextMeasurer::Install(mPrevious);
        WorksheetFixture::TearDown();
    }

    CQtTextMeasurer mMeasurer;
    ITextMeasurer* mPrevious = nullptr;
    CTempFolder mFolder;
};

TEST_F(DefaultTextFamilyTest, ATextInTheDefaultFamilyOpensWithoutAMissingFontAlert)
{
    // Where the family is installed the test could not tell anything, so it stops here.
    ASSERT_FALSE(QFontDatabase::hasFamily(QString::fromLatin1(kDefaultTextFamily))) << "the machine has it after all";
    auto text = ElementBuilders::Text("Station");
    const auto* component = dynamic_cast<const CTextBIG*>(text->GetBIGAtIndex(0));
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->GetFontName(), kDefaultTextFamily);
    Add(*text, 100.0, 100.0);
    const std::filesystem::path file = mFolder / "texts.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    // Alerts recorded while building or saving are dropped; what is counted below comes from the
    // load alone.
    CServiceRecorder::Instance().Clear();

    // A fresh worksheet, so the one element found after loading can only have come from the file.
    EData.edWorksheet = std::make_unique<CWorksheet>();
    ASSERT_EQ(Worksheet().Load(file), CWorksheet::ELoadResult::kLoaded);
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
    ASSERT_EQ(Worksheet().GetElements().size(), 1u);
    const auto* loaded = dynamic_cast<const CTextBIG*>(Worksheet().GetElements()[0]->GetElement()->GetBIGAtIndex(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFontName(), kDefaultTextFamily) << "the file keeps the family's name";
}
} // namespace
