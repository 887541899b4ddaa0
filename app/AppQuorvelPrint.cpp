#include "app/AppQuorvel.h"

#include "app/Dialogs/CPrintSettingsDialog.h"
#include "app/QuorvelCommands.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Printing/LHiResPrintout.h"
#include "output/Printing/PrintingIds.h"
#include "output/Printing/UPrintJob.h"
#include "output/Printing/tQVPrintOptions.h"
#include "platform/framework/LWindow.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/toolkit/printing/LPrintSetup.h"
#include "ui/toolkit/printing/UPrintService.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <cmath>
#include <memory>

namespace
{
constexpr std::int32_t kBeepTicks = 50;
constexpr int kFileNotFound = -43;
// The layout keeps this much of its footline text.
constexpr std::size_t kMaxFootlineText = 128;

// The job's name: the layout's, or "WORKSHEET" when it gives none.
std::string JobName(const std::string& macRomanName)
{
    const std::string name = MacRoman::ToUtf8(macRomanName);
    return name.empty() ? std::string("WORKSHEET") : name;
}

LWindow* WorksheetWindow()
{
    return CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
}

// The alert of an exception while printing: no printer, or something else.
void ShowPrintException(const LPrintSetup& spec)
{
    const int error = spec.GetError();
    if (error == LPrintSetup::kNoDefaultPrinter || error == kFileNotFound) {
        VKUAlerts::ShowAlertStr(PrintingIds::kNoPrinterTitle, PrintingIds::kNoPrinterText);
    } else {
        VKUAlerts::ShowAlertStr(PrintingIds::kPrintingImpossibleTitle, PrintingIds::kPrintingImpossibleText);
    }
}

// The program's print-settings dialog.
bool ProgramPrintSettings(LCommander* application, double& width, double& height, double resolution, int lengthUnit,
                          const SRect32& pageRect, tQVPrintOptions& options)
{
    return CPrintSettingsDialog::Instance().Execute(application, width, height, resolution, lengthUnit, pageRect,
                                                    options);
}
} // namespace

void AppQuorvel::SetPrintSettingsDialog(TPrintSettingsDialog dialog)
{
    mPrintSettingsDialog = std::move(dialog);
}

LPrintSetup& AppQuorvel::PrintSetup()
{
    if (!mPrintSetup) {
        mPrintSetup = std::make_unique<LPrintSetup>();
    }
    return *mPrintSetup;
}

void AppQuorvel::TakePageFormatFromWorksheet()
{
    const CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr || worksheet->GetPageFormat().empty()) {
        return;
    }
    LPrintSetup& spec = PrintSetup();
    // A damaged block leaves the default format; the layout opens all the same.
    spec.UnflattenPageFormat(worksheet->GetPageFormat());
    StPrintSession session(spec);
    LHiResPrintout::GetPrinterResolution(spec);
}

void AppQuorvel::StorePageFormatInWorksheet()
{
    if (CWorksheet* worksheet = Worksheet()) {
        worksheet->SetPageFormat(PrintSetup().FlattenPageFormat());
    }
}

void AppQuorvel::HandlePageSetup()
{
    LPrintSetup& spec = PrintSetup();
    try {
        StPrintSession session(spec);
        if (spec.GetError() != LPrintSetup::kNoError) {
            SoundPlayer::Get().SysBeep(kBeepTicks);
            return;
        }
        PrintService::Get().PageSetup(spec, WorksheetWindow());
        CErr::DebugPrint("Page Setup - done.");
    } catch (...) {
        ShowPrintException(spec);
    }
}

bool AppQuorvel::GetPrinterResolutionAndPageRect(std::int16_t& outResolution, SRect32& outPageRect)
{
    LPrintSetup& spec = PrintSetup();
    try {
        {
            StPrintSession session(spec);
            outResolution = LHiResPrintout::GetPrinterResolution(spec);
        }
        StPrintSession session(spec);
        outResolution = LHiResPrintout::GetPrinterResolution(spec);
        if (spec.GetResolution() != outResolution) {
            // No square resolution: the page at 72 dots per inch.
            spec.SetResolution(outResolution);
        }
        outPageRect = spec.GetAdjustedPageRect();
        return true;
    } catch (...) {
        ShowPrintException(spec);
        return false;
    }
}

void AppQuorvel::HandlePrint()
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    CErr::DebugPrint("Printing.");
    tQVPrintOptions options;
    SRect32 pageRect{};
    std::int16_t resolution = LHiResPrintout::kDefaultResolution;
    if (!GetPrinterResolutionAndPageRect(resolution, pageRect)) {
        return;
    }
    double width = worksheet->Settings().width;
    double height = worksheet->Settings().height;
    options.poFootlineText = worksheet->Settings().storedText;
    // "Whole layout on one page" leaves room for the footline.
    CPrintSettingsDialog::Instance().SetFootlineHeight(
        UPrintJob::FootlineHeightOnPaper(PrintSetup(), PrintingIds::kPrintoutLayout));
    const TPrintSettingsDialog& dialog = mPrintSettingsDialog ? mPrintSettingsDialog : ProgramPrintSettings;
    CErr::DebugPrint("Launching print settings.");
    if (!dialog(this, width, height, resolution, mPrefs.units, pageRect, options)) {
        CErr::DebugPrint(" : Canceled");
        return;
    }
    const std::string footline = options.poFootlineText.substr(0, kMaxFootlineText);
    if (footline != worksheet->Settings().storedText) {
        // The footline text is kept with the layout: a changed one is a change to save.
        worksheet->Settings().storedText = footline;
        EData.edModified = true;
        UpdateWindowTitle();
    }
    std::string name;
    if (!worksheet->GetFileName(name)) {
        name = VKUStr::GetCStrFromIndString(kUntitledLayoutName);
    }
    options.poLayoutName = name.substr(0, 255);

    LPrintSetup& spec = PrintSetup();
    try {
        StPrintSession session(spec);
        if (spec.GetError() != LPrintSetup::kNoError) {
            VKUAlerts::ShowAlertStr(PrintingIds::kPrintErrorTitle, PrintingIds::kPrintingImpossibleText);
            return;
        }
        spec.SetJobName(JobName(options.poLayoutName));
        const SPageFormat paper = spec.GetPageFormat();
        if (!PrintService::Get().PrintDialog(spec, WorksheetWindow())) {
            CStatusBar::Instance().PrintStr(PrintingIds::kPrintCancelled);
            return;
        }
        // The paper set up is the paper printed, or nothing is.
        if (!spec.TakesPaper(paper)) {
            VKUAlerts::ShowAlertStr(PrintingIds::kPrintErrorTitle, PrintingIds::kPaperNotTaken, paper.widthMM,
                                    paper.heightMM);
            return;
        }
        Worksheet_Print(options, resolution);
        CErr::DebugPrint("(Print Session RC: %d)", spec.GetError());
    } catch (...) {
        CErr::DebugPrint("Print session failed");
        ShowPrintException(spec);
    }
}

void AppQuorvel::Worksheet_Print(const tQVPrintOptions& options, std::int16_t dialogResolution)
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    const SPrintJobResult result = UPrintJob::Print(*worksheet, PrintSetup(), options, dialogResolution);
    if (result.failed) {
        VKUAlerts::ShowAlertStr(PrintingIds::kPrintErrorTitle, PrintingIds::kPagesNotPrinted);
    }
    const int pages = int(result.across * result.down);
    CStatusBar::Instance().PrintStr(VKUStr::ForCount(PrintingIds::kPagesPrinted, PrintingIds::kOnePagePrinted, pages),
                                    pages);
}
