// Every window and dialog of the planner's layout file, built with the English and with the
// German texts, offscreen at the default font: each text a control shows, the values the
// program fills in at their longest among them, fits the frame it is shown in
// (support/LayoutTextFit.h).
#include "support/LayoutTextFit.h"
#include "support/ProgramLayouts.h"

#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "app/AppQuorvel.h"
#include "app/Dialogs/CElementInfoDialog.h"
#include "app/Dialogs/CGraphicExportDialog.h"
#include "app/Dialogs/CPreferencesDialog.h"
#include "app/Dialogs/CPrintSettingsDialog.h"
#include "app/Dialogs/CSelectionInfoDialog.h"
#include "app/Dialogs/CWorksheetInfoDialog.h"
#include "app/Dialogs/CWorksheetPropertiesDialog.h"
#include "app/Palette/CRSPalette.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/MacRoman.h"
#include "ui/canvas/Editors/CCircleEditor.h"
#include "ui/canvas/Editors/CFlexTrackEditor.h"
#include "ui/canvas/Editors/CMoveElementsDialog.h"
#include "ui/canvas/Editors/CRectangleEditor.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/TrackDialogs/CCreateHelixDialog.h"
#include "ui/canvas/TrackDialogs/CGradeHeightDialog.h"
#include "ui/canvas/TrackDialogs/CGradeSectionDialog.h"
#include "ui/canvas/TrackDialogs/UTrackDialogs.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace LayoutTextFit;

constexpr SInt32 kUnits[] = {UUnits::kMillimetre, UUnits::kCentimetre, UUnits::kInch, UUnits::kFoot};

// The longest figures the program shows: lengths and positions on a layout of up to 100 m,
// left of or below the origin; angles all round; the gentlest grade shown as a ratio, and a
// steep one; prices and counts of five digits before the point.
constexpr double kLongLength = -99999.9;
constexpr double kLongAngle = -359.9;
constexpr double kGrades[] = {-0.0001, -0.1};
constexpr SInt32 kLongPrice = -9999999;
constexpr int kLongCount = 99999;

std::string FromUtf8(const std::string& text)
{
    return MacRoman::FromUtf8(text);
}

// A length in each unit the user may choose.
TTexts Lengths(double mm)
{
    TTexts texts;
    for (SInt32 unit : kUnits) {
        texts.push_back(UUnits::BuildMeasureUnitString(unit, mm));
    }
    return texts;
}

TTexts SmallLengths()
{
    return {UUnits::BuildMeasureUnitString(UUnits::kMillimetre, -999.9),
            UUnits::BuildMeasureUnitString(UUnits::kInch, -999.9)};
}

TTexts UnitNames()
{
    TTexts texts;
    for (SInt32 unit : kUnits) {
        texts.push_back(UUnits::GetUnitStr(unit, true));
    }
    return texts;
}

// "x / y" in each unit, as the element information shows a point.
TTexts LengthPairs()
{
    TTexts texts;
    for (const std::string& length : Lengths(kLongLength)) {
        texts.push_back(length + " / " + length);
    }
    return texts;
}

// "x / y unit", as the selection information shows a corner.
TTexts FigurePairs()
{
    TTexts texts;
    for (SInt32 unit : kUnits) {
        const double figure = UUnits::MM2Unit(unit, kLongLength);
        texts.push_back(VKUStr::Format("%.1f / %.1f %s", figure, figure, UUnits::GetUnitStr(unit, true).c_str()));
    }
    return texts;
}

TTexts Angles()
{
    return {FromUtf8(VKUStr::Format("%4.1f \u00B0", kLongAngle))};
}

TTexts PerMille()
{
    TTexts texts;
    for (double grade : kGrades) {
        texts.push_back(FromUtf8(VKUStr::Format("%4.1f \u2030", grade * 1000.0)));
    }
    return texts;
}

TTexts PerMilleWithRatio()
{
    TTexts texts;
    for (double grade : kGrades) {
        texts.push_back(FromUtf8(VKUStr::Format("%4.1f \u2030 (1:%.1f)", grade * 1000.0, 1.0 / grade)));
    }
    return texts;
}

// What becomes of a graded section's end: it stays, or it rises or falls by a length.
TTexts HeightChanges()
{
    TTexts texts{VKUStr::GetCStrFromIndString(txt_GradeAtHeight)};
    for (SInt32 unit : kUnits) {
        for (STextKey item : {txt_GradeRaised, txt_GradeLowered}) {
            texts.push_back(VKUStr::FormatIndString(item, UUnits::MM2Unit(unit, -kLongLength),
                                                    UUnits::GetUnitStr(unit, true).c_str()));
        }
    }
    return texts;
}

// The grade dialogs show a rise as a ratio.
TTexts Ratios()
{
    TTexts texts;
    for (double grade : kGrades) {
        texts.push_back(UTrackDialogs::FormatRatio(-grade));
    }
    return texts;
}

TTexts Counts()
{
    return {std::to_string(kLongCount)};
}

TTexts Prices()
{
    TTexts texts;
    for (tCurrencyCode currency = kCurrencyEuro; currency <= kCurrencyDanishKrone; ++currency) {
        texts.push_back(FormatPrice(kLongPrice, currency));
    }
    return texts;
}

TTexts Scales()
{
    TTexts texts;
    for (tModelScale scale = kModelScaleZ; scale <= kModelScale00; ++scale) {
        texts.push_back(URailConstants::GetModelScaleTxt(scale, false));
    }
    return texts;
}

TTexts Availabilities()
{
    TTexts texts;
    for (int item = 0; item < 3; ++item) {
        texts.push_back(VKUStr::GetCStrFromIndString(txt_FirstAvailability.Plus(item)));
    }
    return texts;
}

TTexts SheetSizes()
{
    TTexts texts;
    for (const std::string& length : Lengths(CWorksheetPropertiesDialog::kMaximumSize)) {
        texts.push_back(length + "  x  " + length);
    }
    return texts;
}

std::vector<SValues> ProgramValues()
{
    const auto length = [] { return Lengths(kLongLength); };
    const auto refusedMove = [] { return TTexts{VKUStr::GetCStrFromIndString(txt_MoveRefusedText)}; };
    std::vector<SValues> values{
        {CQVWindows::kInformationWindow, CInfoWindow::kXPane, length},
        {CQVWindows::kInformationWindow, CInfoWindow::kYPane, length},
        {CQVWindows::kInformationWindow, CInfoWindow::kWidthPane, length},
        {CQVWindows::kInformationWindow, CInfoWindow::kHeightPane, length},
        {CQVWindows::kInformationWindow, CInfoWindow::kRailLengthPane, length},
        {CQVWindows::kInformationWindow, CInfoWindow::kZPane, length},
        {CQVWindows::kInformationWindow, CInfoWindow::kAnglePane, Angles},
        {CQVWindows::kInformationWindow, CInfoWindow::kGradePane, PerMille},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kScale, Scales},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kGauge, SmallLengths},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kTrackbedWidth, SmallLengths},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kAvailability, Availabilities},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kPrice, Prices},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kTrackLength, length},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kAngle, Angles},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kCentre, LengthPairs},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kPosition, LengthPairs},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kHeight, length},
        {CElementInfoDialog::kDialogLayout, CElementInfoDialog::kGrade, PerMilleWithRatio},
        {CSelectionInfoDialog::kDialogLayout, CSelectionInfoDialog::kCount, Counts},
        {CSelectionInfoDialog::kDialogLayout, CSelectionInfoDialog::kTopLeft, FigurePairs},
        {CSelectionInfoDialog::kDialogLayout, CSelectionInfoDialog::kBottomRight, FigurePairs},
        {CSelectionInfoDialog::kDialogLayout, CSelectionInfoDialog::kTrackLength, length},
        {CSelectionInfoDialog::kDialogLayout, CSelectionInfoDialog::kPrice, Prices},
        {CWorksheetInfoDialog::kDialogLayout, CWorksheetInfoDialog::kSize, SheetSizes},
        {CWorksheetInfoDialog::kDialogLayout, CWorksheetInfoDialog::kTrackLength, length},
        {CWorksheetInfoDialog::kDialogLayout, CWorksheetInfoDialog::kElementCount, Counts},
        {CWorksheetInfoDialog::kDialogLayout, CWorksheetInfoDialog::kCountSum, Counts},
        {CGradeHeightDialog::kDialogID, CGradeHeightDialog::kUnitName, UnitNames},
        {CGradeHeightDialog::kDialogID, CGradeHeightDialog::kLevelCount, Counts},
        {CGradeHeightDialog::kDialogID, CGradeHeightDialog::kLevelLength, length},
        {CGradeHeightDialog::kDialogID, CGradeHeightDialog::kGradedCount, Counts},
        {CGradeHeightDialog::kDialogID, CGradeHeightDialog::kGradedLength, length},
        {CGradeHeightDialog::kDialogID, CGradeHeightDialog::kRatio, Ratios},
        {CGradeSectionDialog::kDialogID, CGradeSectionDialog::kUnitNameA, UnitNames},
        {CGradeSectionDialog::kDialogID, CGradeSectionDialog::kUnitNameB, UnitNames},
        {CGradeSectionDialog::kDialogID, CGradeSectionDialog::kRatio, Ratios},
        {CGradeSectionDialog::kDialogID, CGradeSectionDialog::kChangeA, HeightChanges},
        {CGradeSectionDialog::kDialogID, CGradeSectionDialog::kChangeB, HeightChanges},
        {CGradeSectionDialog::kDialogID, CGradeSectionDialog::kCount, Counts},
        {CGradeSectionDialog::kDialogID, CGradeSectionDialog::kLength, length},
        {CCreateHelixDialog::kDialogID, CCreateHelixDialog::kUnitName, UnitNames},
        {CCreateHelixDialog::kDialogID, CCreateHelixDialog::kRadius, length},
        {CCreateHelixDialog::kDialogID, CCreateHelixDialog::kTotalLength, length},
        {CCreateHelixDialog::kDialogID, CCreateHelixDialog::kGrade, PerMille},
        {CCreateHelixDialog::kDialogID, CCreateHelixDialog::kPieces, Counts},
        {CCreateHelixDialog::kDialogID, CCreateHelixDialog::kHeightPerTurn, length},
        {CCreateHelixDialog::kDialogID, CCreateHelixDialog::kLengthPerTurn, length},
        {CMoveElementsDialog::kDialogID, CMoveElementsDialog::kMessagePane, refusedMove},
        {UZoomDialogs::kDialogID, UZoomDialogs::kSizeLabel,
         [] {
             return TTexts{VKUStr::GetCStrFromIndString(CPrintSettingsDialog::kSizeLabelText),
                           VKUStr::GetCStrFromIndString(CGraphicExportDialog::kSizeLabelText)};
         }},
    };
    // The unit beside a length field.
    const std::pair<std::int32_t, PaneIDT> unitLabels[] = {
        {CMoveElementsDialog::kDialogID, CMoveElementsDialog::kCentreXUnit},
        {CMoveElementsDialog::kDialogID, CMoveElementsDialog::kCentreYUnit},
        {CMoveElementsDialog::kDialogID, CMoveElementsDialog::kTopLeftXUnit},
        {CMoveElementsDialog::kDialogID, CMoveElementsDialog::kTopLeftYUnit},
        {CCircleEditor::kDialogID, CCircleEditor::kRadiusUnit},
        {CRectangleEditor::kDialogID, CRectangleEditor::kWidthUnit},
        {CRectangleEditor::kDialogID, CRectangleEditor::kHeightUnit},
        {CFlexTrackEditor::kDialogID, CFlexTrackEditor::kMaxLengthUnit},
        {CFlexTrackEditor::kDialogID, CFlexTrackEditor::kTrackbedUnit},
        {CFlexTrackEditor::kDialogID, CFlexTrackEditor::kRadiusUnit},
        {CFlexTrackEditor::kDialogID, CFlexTrackEditor::kLengthUnit},
        {CWorksheetPropertiesDialog::kDialogID, CWorksheetPropertiesDialog::kWidthUnit},
        {CWorksheetPropertiesDialog::kDialogID, CWorksheetPropertiesDialog::kHeightUnit},
        {CPreferencesDialog::kDialogID, CPreferencesDialog::kWidthUnit},
        {CPreferencesDialog::kDialogID, CPreferencesDialog::kHeightUnit},
    };
    for (const auto& [layout, pane] : unitLabels) {
        values.push_back({layout, pane, UnitNames});
    }
    return values;
}

class LayoutTextFitTest : public CLayoutTextFitFixture
{
protected:
    void SetUp() override
    {
        CLayoutTextFitFixture::SetUp();
        URegistrar::Reset();
        AppQuorvel::RegisterClasses();
    }
    void TearDown() override
    {
        ForgetProgramLayouts();
        CLayoutTextFitFixture::TearDown();
    }

    // The railset palettes' library pop-up lists the libraries of the bundle by name.
    void FillWindow(LWindow& window) override
    {
        auto* popup = dynamic_cast<LPopupButton*>(window.FindPaneByID(CRSPalette::kRSPalFilePop));
        if (popup == nullptr) {
            return;
        }
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Program::BundleDir() / "Railsets", error)) {
            if (entry.path().extension() == ".rset") {
                popup->AppendMenuItem(MacRoman::FromUtf8(entry.path().filename().string()));
            }
        }
    }
};
} // namespace

TEST_F(LayoutTextFitTest, EveryEnglishTextFitsItsControl)
{
    CheckEveryWindow("en.qv", VKUResources::kPlannerLayoutFile, ProgramValues(), 20);
}

TEST_F(LayoutTextFitTest, EveryGermanTextFitsItsControl)
{
    CheckEveryWindow("de.qv", VKUResources::kPlannerLayoutFile, ProgramValues(), 20);
}
