// Every window and dialog of the library editor's layout file, built with the English and
// with the German texts, offscreen at the default font: each text a control shows, the
// values the program fills in at their longest among them, fits the frame it is shown in,
// and no two controls shown together overlap (the planner's check, support/LayoutTextFit.h).
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "kitbench/KitbenchClasses.h"
#include "support/LayoutTextFit.h"

#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "editor/app/KitbenchIds.h"
#include "editor/dialogs/Generators/CTableDialogs.h"
#include "editor/dialogs/Tools/CElementToolDialogs.h"
#include "editor/model/Generators/CMacroTurntable.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/Program.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace
{
using namespace LayoutTextFit;

// What the editor fills in at its longest: in the main window the library's count of
// elements, scale, gauge (up to 650 mm) and currency, the element view's zoom, a component's
// joints within the work area and a curve's length; the turntable's track count, the
// prototype scale of the element-scale dialog.
std::vector<SValues> ProgramValues()
{
    const auto joints = [] { return TTexts{UDisplayFormat::Format("%4.2f / %4.2f", -3500.0, -3500.0)}; };
    return {
        {win_MainWindow, pane_LibElementCount, [] { return TTexts{"99999"}; }},
        {win_MainWindow, pane_LibScale,
         [] {
             TTexts scales{VKUStr::GetCStrFromIndString(txt_CustomScale)};
             for (tModelScale scale = kModelScaleZ; scale <= kModelScale00; ++scale) {
                 scales.push_back(URailConstants::GetModelScaleTxt(scale, false));
             }
             return scales;
         }},
        {win_MainWindow, pane_LibGauge, [] { return TTexts{UDisplayFormat::Format("%3.1fmm", 650.0)}; }},
        {win_MainWindow, pane_LibCurrency,
         [] {
             TTexts symbols;
             for (tCurrencyCode currency = kCurrencyEuro; currency <= kCurrencyDanishKrone; ++currency) {
                 symbols.push_back(GetCurrencySymbol(currency));
             }
             return symbols;
         }},
        {win_MainWindow, pane_Zoom, [] { return TTexts{"500%"}; }},
        {win_MainWindow, pane_JointA, joints},
        {win_MainWindow, pane_JointB, joints},
        {win_MainWindow, pane_CurveLength, [] { return TTexts{UDisplayFormat::Format("%.3f", 99999.999)}; }},
        {win_TurntableGenerator, CTurntableDialog::kTrackCount,
         [] { return TTexts{CMacroTurntable::TrackCountText(3.0)}; }},
        {win_ElementScale, CElementScaleDialog::kScaleText,
         [] { return TTexts{VKUStr::FormatIndString(txt_PrototypeScale, 22.5)}; }},
    };
}

using KitbenchLayoutTextFitTest = TKitbenchClasses<CLayoutTextFitFixture>;
} // namespace

TEST_F(KitbenchLayoutTextFitTest, EveryEnglishTextFitsItsControl)
{
    CheckEveryWindow("en.kbe", VKUResources::kEditorLayoutFile, ProgramValues(), 20);
}

TEST_F(KitbenchLayoutTextFitTest, EveryGermanTextFitsItsControl)
{
    CheckEveryWindow("de.kbe", VKUResources::kEditorLayoutFile, ProgramValues(), 20);
}

// The fields and displays show numbers in the program's language, a decimal point in English
// and a comma in German; the texts of each language write them so too, not "2.0 mm" beside a
// German field showing "16,500".
TEST(KitbenchLanguageFiles, TheTextsWriteNumbersAsTheFieldsShowThem)
{
    struct SLanguage
    {
        const char* file;
        const char* otherSeparator;
    };
    for (const SLanguage language : {SLanguage{"en.kbe", ","}, SLanguage{"de.kbe", "\\."}}) {
        SCOPED_TRACE(language.file);
        QFile file(QString::fromStdString((Program::BundleDir() / "Language Support" / language.file).string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        const QRegularExpression otherSeparator(QStringLiteral("[0-9]%1[0-9]").arg(language.otherSeparator));
        // A printf conversion ("%5.2f") writes no number itself; what it fills in follows the language.
        const QRegularExpression conversion(QStringLiteral("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z]"));
        int texts = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"item") {
                const QString text = xml.readElementText().remove(conversion);
                ++texts;
                EXPECT_FALSE(otherSeparator.match(text).hasMatch()) << text.toStdString();
            }
        }
        EXPECT_FALSE(xml.hasError());
        EXPECT_GT(texts, 300);
    }
}

// The comparison's previews are captioned with the names of the list's columns, whole.
TEST(KitbenchLanguageFiles, TheComparisonsPreviewsAreCaptionedAsItsColumns)
{
    for (const char* language : {"en.kbe", "de.kbe"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / language));
        for (std::int16_t caption : {4, 5}) {
            EXPECT_EQ(VKUStr::GetCStrFromIndString(14000, caption),
                      VKUStr::GetCStrFromIndString(14000, std::int16_t(caption + 17)));
        }
    }
    VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / "en.kbe");
}
