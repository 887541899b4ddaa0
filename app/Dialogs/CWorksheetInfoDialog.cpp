#include "app/Dialogs/CWorksheetInfoDialog.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "app/Dialogs/UInfoDialogs.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <filesystem>
#include <system_error>

namespace
{
// The small size of the list's controls.
constexpr std::int16_t kSmallControlSize = 1;
constexpr int kPanelCount = 3;

CCIGBrowser* Browser(LWindow* window, const char* function, const char* missing)
{
    auto* browser = dynamic_cast<CCIGBrowser*>(window->FindPaneByID(CWorksheetInfoDialog::kRailsetList));
    CErr::CheckNull(browser, function, missing);
    return browser;
}
} // namespace

CWorksheetInfoDialog::CWorksheetInfoDialog() = default;
CWorksheetInfoDialog::~CWorksheetInfoDialog() = default;

CWorksheetInfoDialog& CWorksheetInfoDialog::Instance()
{
    static TNeverDestroyed<CWorksheetInfoDialog> dialog;
    return *dialog;
}

void CWorksheetInfoDialog::Execute(LCommander* application, CWorksheet* worksheet)
{
    if (worksheet == nullptr) {
        return;
    }
    UModalDialog::Run(
        kDialogLayout, application, mWindow, [&](LWindow&) { PrepareDialog(worksheet); }, {},
        [this](LWindow&, MessageT message) {
            if (message == kPanelSelector) {
                mPanel = dynamic_cast<LMultiPanelView&>(*mWindow->FindPaneByID(kPanels)).GetCurrentIndex();
            }
        });
    FreeRows();
}

void CWorksheetInfoDialog::PrepareDialog(CWorksheet* worksheet)
{
    auto* panels = dynamic_cast<LMultiPanelView*>(mWindow->FindPaneByID(kPanels));
    CErr::CheckNull(panels, __PRETTY_FUNCTION__, "Failed to fetch kWSInfMPV");
    // Every panel is made, so that each pane can be filled.
    for (int panel = kPanelCount; panel >= 1; --panel) {
        panels->SwitchToPanel(panel);
    }

    const SWorksheetSettings& settings = worksheet->Settings();
    std::string fileName;
    worksheet->GetFileName(fileName);
    UInfoDialogs::SetText(mWindow, kFileName, fileName);
    UInfoDialogs::SetText(mWindow, kAuthor, settings.author);
    UInfoDialogs::SetText(mWindow, kDescription, settings.description);
    UInfoDialogs::SetText(mWindow, kNotes, settings.notes);
    UInfoDialogs::SetText(mWindow, kCreationDate, UDisplayFormat::StoredDateTime(settings.creationDate));
    UInfoDialogs::SetText(mWindow, kSaveDate, UDisplayFormat::StoredDateTime(settings.saveDate));
    UInfoDialogs::SetText(mWindow, kRevision, settings.revision.empty() ? std::string("-") : settings.revision);

    InitDataBrowser();
    FillDataBrowser(worksheet);
    FillCounts(worksheet);

    const SInt32 unit = UUnits::GetPreferredUnit();
    const std::string width = UUnits::BuildMeasureUnitString(unit, settings.width);
    const std::string height = UUnits::BuildMeasureUnitString(unit, settings.height);
    VKUPP::SetPaneDesc(mWindow, kSize, "%s  x  %s", width.c_str(), height.c_str());
    const std::filesystem::path* file = worksheet->GetFSSpec();
    UInfoDialogs::SetText(mWindow, kPath, file != nullptr ? MacRoman::FromUtf8(file->string()) : std::string());
    std::error_code error;
    const std::uintmax_t bytes = file != nullptr ? std::filesystem::file_size(*file, error) : 0;
    if (file != nullptr && !error) {
        VKUPP::SetPaneDesc(mWindow, kFileSize, "%d KB", static_cast<int>(bytes / 1000));
    } else {
        UInfoDialogs::SetText(mWindow, kFileSize, std::string());
    }
    if (CWorksheetStatistics* statistics = worksheet->GetStatistics()) {
        UInfoDialogs::SetText(mWindow, kTrackLength, UInfoDialogs::Length(statistics->GetOverallTrackLength()));
    }

    // Setting the selector switches the view to the remembered panel.
    VKUPP::SetCtrlValue(mWindow, kPanelSelector, mPanel, false);
    panels->SwitchToPanel(mPanel);
}

void CWorksheetInfoDialog::InitDataBrowser()
{
    CCIGBrowser* browser = Browser(mWindow, __PRETTY_FUNCTION__, "Failed to fetch kWSInfRSBrowser");
    browser->ShowColumns({CCIGBrowser::kColumnLibrary, CCIGBrowser::kColumnCount});
    browser->AdjustColumnWidth(CCIGBrowser::kColumnLibrary, kLibraryColumnWidening);
    VKUPP::SetControlSize(mWindow, kRailsetList, kSmallControlSize);
}

void CWorksheetInfoDialog::FillDataBrowser(CWorksheet* worksheet)
{
    CCIGBrowser* browser = Browser(mWindow, __PRETTY_FUNCTION__, "Failed to fetch kPLCIGBrowser");
    FreeRows();
    std::vector<CCountedCIG*> rows;
    if (const CWorksheetStatistics* statistics = worksheet->GetStatistics()) {
        statistics->GetRailsetStatistics(rows);
    }
    for (CCountedCIG* row : rows) {
        mRows.emplace_back(row);
    }
    browser->AssignElements(rows);
}

void CWorksheetInfoDialog::FillCounts(CWorksheet* worksheet)
{
    tWSStatRec counts{};
    if (const CWorksheetStatistics* statistics = worksheet->GetStatistics()) {
        statistics->GetElementStatistics(counts);
    }
    std::int32_t sum = 0;
    for (int kind = 0; kind < kStatCount; ++kind) {
        VKUPP::SetPaneDescInt(mWindow, kFirstCount + kind, counts[static_cast<std::size_t>(kind)]);
        sum += counts[static_cast<std::size_t>(kind)];
    }
    VKUPP::SetPaneDescInt(mWindow, kCountSum, sum);
    VKUPP::SetPaneDescInt(mWindow, kElementCount, static_cast<std::int32_t>(worksheet->GetElements().size()));
}

void CWorksheetInfoDialog::FreeRows()
{
    if (mWindow != nullptr) {
        if (auto* browser = dynamic_cast<CCIGBrowser*>(mWindow->FindPaneByID(kRailsetList))) {
            browser->RemoveAllElements();
        }
    }
    mRows.clear();
}
