// The print-settings and the image-export dialog through their real widgets: the zoom
// pop-up with the printer's presets, the printed or pixel size shown, and the choices kept for
// the next run.
#include "app/PrefsDialogFixture.h"

#include "app/Dialogs/CGraphicExportDialog.h"
#include "app/Dialogs/CPrintSettingsDialog.h"
#include "app/Dialogs/UZoomDialogs.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Print/CPixelSizePane.h"
#include "platform/framework/LPopupButton.h"
#include "platform/qt/CQtControlImp.h"

#include <QComboBox>

#include <cmath>

namespace PrintSettingsDialogTesting
{
using Z = UZoomDialogs;

// A page of 2400 x 3300 dots, as 8 x 11 inches at 300 dpi.
constexpr SRect32 kPage{0, 0, 3300, 2400};
constexpr double k300 = 300.0;

std::string ItemText(LWindow& dialog, std::int32_t item)
{
    // The cast to a reference throws std::bad_cast when the pane is of another class, so a wrong
    // ID cannot pass as an empty text.
    return dynamic_cast<LPopupButton&>(*dialog.FindPaneByID(Z::kZoomPopup)).GetMenuItemText(item);
}

CPixelSizePane& SizePane(LWindow& dialog)
{
    return dynamic_cast<CPixelSizePane&>(*dialog.FindPaneByID(Z::kSizePane));
}

// The pop-up item of a percentage.
std::int32_t ItemOfPercent(int percent)
{
    // Menu items count from 1, and the first match wins.
    for (std::int32_t item = 1; item <= Z::kPercentItems; ++item) {
        if (Z::PercentOfItem(item) == percent) {
            return item;
        }
    }
    // As items start at 1, 0 means that no item has the percentage.
    return 0;
}

// Runs the two dialogs on scripted steps. Each test queues its steps first; they are played when
// Execute opens the dialog, so the checks inside a Do run in the middle of the later Print call.
class PrintSettingsDialogTest : public CAppDialogFixture
{
protected:
    // Both dialogs are shared instances that carry their choices from one run to the next. Without
    // the Reset a zoom chosen in one test would be the starting zoom of another.
    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        CPrintSettingsDialog::Instance().Reset();
        CGraphicExportDialog::Instance().Reset();
    }
    void TearDown() override
    {
        CPrintSettingsDialog::Instance().Reset();
        CGraphicExportDialog::Instance().Reset();
        CAppDialogFixture::TearDown();
    }

    // One call serves several runs: the tests that print twice queue further steps for the second
    // run without scripting the dialog again.
    void ScriptPrint()
    {
        Script([] { return CPrintSettingsDialog::Instance().GetDialog(); });
    }
    void ScriptExport()
    {
        Script([] { return CGraphicExportDialog::Instance().GetDialog(); });
    }
    // Takes the number of a menu item, not a percentage; ItemOfPercent finds the number for a
    // percentage.
    void Choose(std::int32_t item)
    {
        Do([item](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, Z::kZoomPopup, item, false); });
    }

    // A print run of a layout of width x height millimetres.
    bool Print(double& width, double& height, double resolution = k300, const SRect32& page = kPage)
    {
        // Width and height go in as millimetres of the layout and come back multiplied by the zoom
        // after OK. A Cancel leaves them as they were, so a test that prints again after OK has to
        // fill them in anew.
        return CPrintSettingsDialog::Instance().Execute(&App(), width, height, resolution, UUnits::kMillimetre, page,
                                                        mOptions);
    }

    // Stays filled from one Print to the next. A test clears it between runs where a value left
    // over from the first could hide a missing one in the second.
    tQVPrintOptions mOptions;
};

TEST_F(PrintSettingsDialogTest, ThePresetsShowTheirZoomForThePrinterAndTheFitForThePage)
{
    ScriptPrint();
    Do([](LWindow& dialog) {
        // Items 1 to 14 are the percentages in falling order, 15 is the separator and 16 to 19 are
        // the presets.
        EXPECT_EQ(ItemText(dialog, 1), "500 %");
        EXPECT_EQ(ItemText(dialog, 14), "5 %");
        EXPECT_EQ(ItemText(dialog, 15), "-");
        // 300 dpi is 11.81 dots a millimetre.
        EXPECT_EQ(ItemText(dialog, 16), "Actual size  (1181 %)");
        // The percentage is cut, not rounded: half of 1181.1 is 590.55 and shows as 590.
        EXPECT_EQ(ItemText(dialog, 17), "Half size  (590 %)");
        EXPECT_EQ(ItemText(dialog, 18), "Tenth size  (118 %)");
        // 2000 mm across 2400 dots: the width limits.
        EXPECT_EQ(ItemText(dialog, 19), "Whole layout on one page  (120 %)");
        EXPECT_EQ(dialog.GetDescriptor(), "Print Settings");
        EXPECT_TRUE(dialog.FindPaneByID(Z::kPrintGroup)->IsVisible());
        // 100 % to start with: 2000 dots at 300 dpi are 169.3 mm.
        EXPECT_EQ(VKUPP::GetPopupItemText(&dialog, Z::kZoomPopup), "100 %");
        // At 100 % a millimetre of the layout takes one dot, so 2000 mm become 2000 dots, and 2000
        // / 300 inches are 169.33 mm on paper.
        EXPECT_NEAR(SizePane(dialog).GetWidth(), 2000.0 * 25.4 / 300.0, 1e-9);
        // A printed size is shown with decimals; the pixel size of the export sets this flag.
        EXPECT_FALSE(SizePane(dialog).GetIntegerFlag());
    });
    Choose(CPrintSettingsDialog::kFirstPresetItem);
    // Actual size uses as many dots for a millimetre as the printer has, so the printed size
    // equals the layout's 2000 x 1000 mm.
    Do([](LWindow& dialog) {
        EXPECT_NEAR(SizePane(dialog).GetWidth(), 2000.0, 1e-9);
        EXPECT_NEAR(SizePane(dialog).GetHeight(), 1000.0, 1e-9);
    });
    // In both dialogs 901 is Cancel and 900 is OK.
    ClickOn(901);
    double width = 2000.0;
    double height = 1000.0;
    // The preset had already changed the size shown, yet after Cancel the sizes, the options and
    // the zoom mode are those from before the run.
    EXPECT_FALSE(Print(width, height));
    EXPECT_TRUE(CPrintSettingsDialog::Instance().IsCancelled());
    EXPECT_EQ(width, 2000.0);
    EXPECT_EQ(mOptions.poZoom, 0.0);
    EXPECT_EQ(CPrintSettingsDialog::Instance().GetZoomMode(), kMetaZoomFak_Percent);
}

TEST_F(PrintSettingsDialogTest, FitZoomIsLimitedByWidthOrHeight)
{
    // The smaller of the two ratios wins: 2400 / 2000 = 1.2 against 3300 / 1000 = 3.3.
    EXPECT_DOUBLE_EQ(CPrintSettingsDialog::FitZoom(2000.0, 1000.0, kPage), 1.2);
    // Turned round, the height limits: 3300 / 2000 = 1.65 against 2400 / 1000 = 2.4.
    EXPECT_DOUBLE_EQ(CPrintSettingsDialog::FitZoom(1000.0, 2000.0, kPage), 1.65);
    // The page lies 100 dots off the origin but has the same extent, so only the differences of
    // its edges may count.
    EXPECT_DOUBLE_EQ(CPrintSettingsDialog::FitZoom(1000.0, 2000.0, SRect32{100, 100, 3400, 2500}), 1.65);
}

TEST_F(PrintSettingsDialogTest, APercentChosenAfterAPresetIsPrintedAndShownAgainNextTime)
{
    ScriptPrint();
    // The preset comes first so that the percentage has a preset mode to replace; the mode checked
    // below must be back at percent.
    Choose(CPrintSettingsDialog::kFirstPresetItem);
    Choose(ItemOfPercent(50));
    ClickOn(900);
    double width = 2000.0;
    double height = 1000.0;
    ASSERT_TRUE(Print(width, height));
    EXPECT_EQ(mOptions.poZoom, 0.5);
    EXPECT_EQ(width, 1000.0);
    EXPECT_EQ(height, 500.0);
    EXPECT_EQ(CPrintSettingsDialog::Instance().GetZoomMode(), kMetaZoomFak_Percent);

    Do([](LWindow& dialog) { EXPECT_EQ(VKUPP::GetPopupItemText(&dialog, Z::kZoomPopup), "50 %"); });
    ClickOn(900);
    width = 2000.0;
    height = 1000.0;
    // Cleared so that the 0.5 below has to come from the zoom the dialog kept, not from the first
    // run.
    mOptions = {};
    ASSERT_TRUE(Print(width, height));
    EXPECT_EQ(mOptions.poZoom, 0.5);
}

TEST_F(PrintSettingsDialogTest, APresetIsWorkedOutAgainForTheNextPrinter)
{
    ScriptPrint();
    Choose(CPrintSettingsDialog::kFirstPresetItem);
    ClickOn(900);
    double width = 100.0;
    double height = 50.0;
    ASSERT_TRUE(Print(width, height));
    EXPECT_DOUBLE_EQ(mOptions.poZoom, 300.0 / 25.4);
    // The size comes back in whole dots, 100 x 11.811 = 1181.1 cut to 1181, while the zoom above
    // keeps its full precision.
    EXPECT_EQ(width, 1181.0);
    EXPECT_EQ(CPrintSettingsDialog::Instance().GetZoomMode(), kMetaZoomFak_ScaleFull);

    // The whole layout on the page, then a tenth, each on a printer of 600 dpi.
    Do([](LWindow& dialog) {
        // What is kept is the preset and not its percentage. At 600 dpi the same item works out as
        // 600 / 25.4 = 23.622, shown as 2362 %.
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, Z::kZoomPopup), CPrintSettingsDialog::kFirstPresetItem);
        EXPECT_EQ(ItemText(dialog, CPrintSettingsDialog::kFirstPresetItem), "Actual size  (2362 %)");
    });
    ClickOn(900);
    width = 100.0;
    height = 50.0;
    ASSERT_TRUE(Print(width, height, 600.0));
    EXPECT_DOUBLE_EQ(mOptions.poZoom, 600.0 / 25.4);

    // The fourth preset fits the whole layout on one page.
    Choose(CPrintSettingsDialog::kFirstPresetItem + 3);
    ClickOn(900);
    width = 2000.0;
    height = 1000.0;
    ASSERT_TRUE(Print(width, height, 600.0));
    // The fit depends on the page's dots alone. The page is still 2400 dots wide, so doubling the
    // resolution leaves 2400 / 2000 = 1.2.
    EXPECT_DOUBLE_EQ(mOptions.poZoom, 1.2);
    EXPECT_EQ(width, 2400.0);
    EXPECT_EQ(CPrintSettingsDialog::Instance().GetZoomMode(), kMetaZoomFak_PaperSize);

    // The separator is no choice: the zoom stays.
    Choose(CPrintSettingsDialog::kFirstPresetItem + 2);
    // This is item 15, the separator. The tenth chosen just before has to survive it.
    Choose(CPrintSettingsDialog::kFirstPresetItem - 1);
    ClickOn(900);
    // An assignment yields the variable itself, so the sizes are refilled and still passed by
    // reference. The resolution falls back to 300 dpi, and a tenth of 11.811 is 1.1811.
    ASSERT_TRUE(Print(width = 100.0, height = 50.0));
    EXPECT_DOUBLE_EQ(mOptions.poZoom, 300.0 / 25.4 * 0.1);
    EXPECT_EQ(CPrintSettingsDialog::Instance().GetZoomMode(), kMetaZoomFak_Scale10);
}

TEST_F(PrintSettingsDialogTest, TypingTheFootlineTextChoosesItAndTheChoicesComeBack)
{
    ScriptPrint();
    Do([](LWindow& dialog) {
        // The defaults: footline on, nothing in the middle, page numbers, empty pages left
        // out, no marks (two a page edge when on); the layout's footline text.
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kShowFootline), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kFootlineNothing), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kFootlineText), 0);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kPageNumber), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kOmitEmptyPages), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kAssemblyMarks), 0);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kTwoMarks), 1);
        EXPECT_EQ(TextOf(dialog, Z::kFootlineTextField), "Station yard");
    });
    // Typing is the only step here; nothing clicks the radio button. The checks that follow show
    // that the text's button goes on and the one for nothing goes off.
    TypeInto(Z::kFootlineTextField, "Shelf 2");
    Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kFootlineText), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kFootlineNothing), 0);
        VKUPP::SetCtrlValue(&dialog, Z::kRowAndColumn, 1, false);
        VKUPP::SetCtrlValue(&dialog, Z::kOmitEmptyPages, 0, false);
        VKUPP::SetCtrlValue(&dialog, Z::kAssemblyMarks, 1, false);
        VKUPP::SetCtrlValue(&dialog, Z::kOneMark, 1, false);
    });
    ClickOn(900);
    // Stands for the text the layout brings along, which the typed one must replace.
    mOptions.poFootlineText = "Station yard";
    double width = 2000.0;
    double height = 1000.0;
    ASSERT_TRUE(Print(width, height));
    EXPECT_EQ(mOptions.poFootlineText, "Shelf 2");
    // The dialog's buttons come back as numbers: 3 is the footline's own text, and 2 in the page
    // numbering is row and column.
    EXPECT_EQ(mOptions.poFootlineInfo, 3);
    EXPECT_EQ(mOptions.poPageNumbering, 2);
    EXPECT_TRUE(mOptions.poShowFootline);
    EXPECT_FALSE(mOptions.poOmitEmptyPages);
    EXPECT_TRUE(mOptions.poAssemblyMarks);
    EXPECT_FALSE(mOptions.poTwoAssemblyMarks);
    // Nobody touched the zoom, so it is the 100 % of the start, and the sizes come back as 2000
    // and 1000. The later runs can therefore use them again.
    EXPECT_EQ(mOptions.poZoom, 1.0);

    // The next run starts from these; a Cancel there keeps them.
    Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kFootlineText), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kRowAndColumn), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kOneMark), 1);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kOmitEmptyPages), 0);
        // Chosen only to be thrown away by the Cancel; the third run must show the text's button
        // on again.
        VKUPP::SetCtrlValue(&dialog, Z::kFootlineDate, 1, false);
    });
    ClickOn(901);
    // Emptied except for the text, so the footline choice can only come back from the dialog
    // itself.
    mOptions = {};
    mOptions.poFootlineText = "Shelf 2";
    EXPECT_FALSE(Print(width, height));
    Do([](LWindow& dialog) { EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, Z::kFootlineText), 1); });
    ClickOn(900);
    ASSERT_TRUE(Print(width, height));
    EXPECT_EQ(mOptions.poFootlineInfo, 3);
}

// The presets' names come with the zoom of the printer: at 2400 dpi four digits of percent.
TEST_F(PrintSettingsDialogTest, TheLongestPresetFitsThePopupInEitherLanguage)
{
    const auto folder = Program::BundleDir() / "Language Support";
    for (const char* language : {"de.qv", "en.qv"}) {
        // English comes last, so the loop leaves the English texts loaded for whatever runs
        // afterwards.
        ASSERT_TRUE(VKUStr::LoadLanguageResources(folder / language));
        ScriptPrint();
        Do([language](LWindow& dialog) {
            auto& popup = dynamic_cast<LControlPane&>(*dialog.FindPaneByID(Z::kZoomPopup));
            QWidget* widget = dynamic_cast<CQtControlImp&>(popup.GetControlImp()).GetWidget();
            // The control's widget may be the combo box itself or a frame around it, so both are
            // tried.
            auto* combo = qobject_cast<QComboBox*>(widget);
            if (combo == nullptr) {
                combo = widget->findChild<QComboBox*>();
            }
            // An ASSERT inside the lambda leaves only the lambda; the Cancel and the next language
            // still run.
            ASSERT_NE(combo, nullptr);
            // The separator counts as an item too, which makes 19.
            ASSERT_EQ(combo->count(), CPrintSettingsDialog::kFirstPresetItem + 3);
            // With this policy the size hint covers the widest entry, so comparing it with the
            // real width tells whether every text fits.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            EXPECT_LE(combo->sizeHint().width(), combo->width())
                << language << ": " << combo->itemText(CPrintSettingsDialog::kFirstPresetItem + 2).toStdString();
        });
        ClickOn(901);
        double width = 2000.0;
        double height = 1000.0;
        // Actual size is 2400 / 25.4 = 94.49, shown as 9448 %. The large page raises the fit as
        // well: 200000 / 2000 = 100, that is 10000 %.
        EXPECT_FALSE(Print(width, height, 2400.0, SRect32{0, 0, 300000, 200000}));
    }
}

TEST_F(PrintSettingsDialogTest, TheExportShowsThePixelSizeAtTheChosenZoomAndKeepsIt)
{
    ScriptExport();
    Do([](LWindow& dialog) {
        EXPECT_EQ(dialog.GetDescriptor(), "Export Image");
        EXPECT_FALSE(dialog.FindPaneByID(Z::kPrintGroup)->IsVisible());
        EXPECT_EQ(VKUPP::GetPopupItemText(&dialog, Z::kZoomPopup), "100 %");
        // An image has no printer or page to fit, so the separator and the presets are absent.
        EXPECT_EQ(dynamic_cast<LPopupButton&>(*dialog.FindPaneByID(Z::kZoomPopup)).CountMenuItems(), Z::kPercentItems);
        EXPECT_EQ(SizePane(dialog).GetUnitText(), "Pixel");
        EXPECT_TRUE(SizePane(dialog).GetIntegerFlag());
        EXPECT_EQ(SizePane(dialog).GetWidth(), 3000.0);
        // Without the print controls the window is smaller, its buttons still inside.
        EXPECT_EQ(dialog.GetFrameSize().width, dialog.GetInfo().minimumSize.width);
        EXPECT_LT(dialog.GetFrameSize().width, dialog.GetInfo().maximumSize.width);
        // The button's frame is taken in the window's coordinates, so it can be compared directly
        // with the window's size.
        const SRect32 ok = dialog.FindPaneByID(900)->CalcPortFrameRect();
        EXPECT_LE(ok.right, dialog.GetFrameSize().width);
        EXPECT_LE(ok.bottom, dialog.GetFrameSize().height);
    });
    Choose(ItemOfPercent(250));
    Do([](LWindow& dialog) {
        // The blank after the width belongs to the text; the height has none.
        EXPECT_EQ(SizePane(dialog).WidthText(), "7500 ");
        EXPECT_EQ(SizePane(dialog).HeightText(), "5000");
    });
    ClickOn(900);
    double width = 3000.0;
    double height = 2000.0;
    ASSERT_TRUE(CGraphicExportDialog::Instance().Execute(&App(), width, height));
    EXPECT_EQ(width, 7500.0);
    EXPECT_EQ(height, 5000.0);
    // The zoom is kept as a factor, 250 % as 2.5, and 3000 x 2.5 gives the 7500 pixels.
    EXPECT_EQ(CGraphicExportDialog::Instance().GetZoom(), 2.5);

    // Kept for the next export; a Cancel changes neither the sizes nor the zoom.
    Do([](LWindow& dialog) { EXPECT_EQ(VKUPP::GetPopupItemText(&dialog, Z::kZoomPopup), "250 %"); });
    Choose(ItemOfPercent(5));
    ClickOn(901);
    // The first export overwrote both sizes with the enlarged ones, so they are set back before
    // the Cancel is tried.
    width = 3000.0;
    height = 2000.0;
    EXPECT_FALSE(CGraphicExportDialog::Instance().Execute(&App(), width, height));
    EXPECT_TRUE(CGraphicExportDialog::Instance().IsCancelled());
    EXPECT_EQ(width, 3000.0);
    EXPECT_EQ(CGraphicExportDialog::Instance().GetZoom(), 2.5);
}
} // namespace PrintSettingsDialogTesting
