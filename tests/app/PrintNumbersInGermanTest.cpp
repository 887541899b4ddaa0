// The numbers of the print settings' size picture and of the page setup's fields in German:
// written with the decimal comma the rest of the German interface writes, and read back so.
#include "app/PrefsDialogFixture.h"

#include "app/Dialogs/CPrintSettingsDialog.h"
#include "app/Dialogs/UZoomDialogs.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Print/CPixelSizePane.h"
#include "ui/toolkit/printing/CPageSetupDialog.h"
#include "ui/toolkit/printing/LPrintSetup.h"

#include <map>
#include <string>

namespace
{
class PrintNumbersInGermanTest : public CAppDialogFixture
{
protected:
    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        CPrintSettingsDialog::Instance().Reset();
        ASSERT_TRUE(VKUStr::LoadLanguageResources(Folder() / "de.qv"));
    }

    void TearDown() override
    {
        VKUStr::LoadLanguageResources(Folder() / "en.qv");
        CPrintSettingsDialog::Instance().Reset();
        CAppDialogFixture::TearDown();
    }

    static std::filesystem::path Folder() { return Program::BundleDir() / "Language Support"; }
};

TEST_F(PrintNumbersInGermanTest, AreWrittenAndReadWithADecimalComma)
{
    using D = CPageSetupDialog;
    std::map<std::string, std::string> shown;
    // A layout of 2000 x 1000 mm printed at 100 % on 300 dpi: 169.3 x 84.7 mm.
    Script([] { return CPrintSettingsDialog::Instance().GetDialog(); });
    Do([&shown](LWindow& dialog) {
        const auto& size = dynamic_cast<CPixelSizePane&>(*dialog.FindPaneByID(UZoomDialogs::kSizePane));
        shown["printed width"] = size.WidthText();
        shown["printed height"] = size.HeightText();
    });
    ClickOn(msg_Cancel);
    double width = 2000.0;
    double height = 1000.0;
    tQVPrintOptions options;
    EXPECT_FALSE(CPrintSettingsDialog::Instance().Execute(&App(), width, height, 300.0, UUnits::kMillimetre,
                                                          SRect32{0, 0, 3300, 2400}, options));

    // A4 with a left margin of 12.5 mm; a top margin typed the German way is read so.
    SPageFormat format;
    format.marginLeftMM = 12.5;
    App().PrintSetup().SetPageFormat(format);
    Script([] { return D::Instance().GetDialog(); });
    Do([&shown](LWindow& dialog) {
        shown["paper width"] = VKUPP::GetLEditTextValue(&dialog, D::kPaperWidth);
        shown["left margin"] = VKUPP::GetLEditTextValue(&dialog, D::kMarginLeft);
    });
    TypeInto(D::kMarginTop, "7,5");
    ClickOn(msg_OK);
    ASSERT_TRUE(D::Instance().Execute(&App(), App().PrintSetup()));
    EXPECT_NEAR(App().PrintSetup().GetPageFormat().marginTopMM, 7.5, 1e-9);
    EXPECT_NEAR(App().PrintSetup().GetPageFormat().marginLeftMM, 12.5, 1e-9);

    const std::map<std::string, std::string> expected{
        {"printed width", "169,3 "}, {"printed height", " 84,7"}, {"paper width", "210,0"}, {"left margin", "12,5"}};
    EXPECT_EQ(shown, expected);
}
} // namespace
