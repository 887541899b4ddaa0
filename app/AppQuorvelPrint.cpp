#include "app/AppQuorvel.h"

#include "app/Dialogs/CPrintSettingsDialog.h"
#include "app/Dialogs/tQVPrintOptions.h"
#include "app/QuorvelCommands.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Drawing/UPrintingFlag.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Printing/CAssemblyHelperManager.h"
#include "output/Printing/CBigFatCIGPrintView.h"
#include "output/Printing/CHiResWSCaption.h"
#include "output/Printing/CQVPrintout.h"
#include "output/Printing/UPrintJob.h"
#include "platform/framework/LException.h"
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
constexpr STextKey kUntitledName = ProgramText(77);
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
        VKUAlerts::ShowAlertStr(txt_NoPrinterTitle, txt_NoPrinterText);
    } else {
        VKUAlerts::ShowAlertStr(txt_PrintingImpossibleTitle, txt_PrintingImpossibleText);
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
    CPrintSettingsDialog::Instance().SetFootlineHeight(UPrintJob::FootlineHeightOnPaper(PrintSetup(), layout_Printout));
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
        name = VKUStr::GetCStrFromIndString(kUntitledName);
    }
    options.poLayoutName = name.substr(0, 255);

    LPrintSetup& spec = PrintSetup();
    try {
        StPrintSession session(spec);
        if (spec.GetError() != LPrintSetup::kNoError) {
            VKUAlerts::ShowAlertStr(txt_PrintErrorTitle, txt_PrintingImpossibleText);
            return;
        }
        spec.SetJobName(JobName(options.poLayoutName));
        if (!PrintService::Get().PrintDialog(spec, WorksheetWindow())) {
            CStatusBar::Instance().PrintStr(txt_PrintCancelled);
            return;
        }
        // The printer may have changed in the dialog.
        const int readAt = spec.GetResolution();
        pageRect = spec.GetAdjustedPageRect();
        const std::int16_t newResolution = LHiResPrintout::GetPrinterResolution(spec);
        UPrintJob::RescaleForResolution(readAt, newResolution, pageRect);
        UPrintJob::RescaleZoomForResolution(resolution, newResolution, options.poZoom);
        Worksheet_Print(options, pageRect);
        CErr::DebugPrint("(Print Session RC: %d)", spec.GetError());
    } catch (...) {
        CErr::DebugPrint("Print session failed");
        ShowPrintException(spec);
    }
}

void AppQuorvel::Worksheet_Print(const tQVPrintOptions& options, const SRect32& pageRect)
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    const char* function = __PRETTY_FUNCTION__;
    std::unique_ptr<LHiResPrintout> made;
    try {
        made = LHiResPrintout::CreatePrintout(layout_Printout);
    } catch (const LException&) {
        made.reset();
    }
    auto* printout = dynamic_cast<CQVPrintout*>(made.get());
    CErr::CheckNull(printout, function, "CQVPrintout::CreatePrintout() failed");
    CErr::DebugPrint("Print-out setup (omit empty:%d)", int(options.poOmitEmptyPages));
    printout->SetOmitEmptyPages(options.poOmitEmptyPages);
    printout->SetPrintSetup(&PrintSetup());
    printout->AdaptToPaperRect();

    auto* footline = dynamic_cast<CHiResWSCaption*>(printout->FindPaneByID(CQVPrintout::kFootlineID));
    CErr::CheckNull(footline, function, "Unable to find pane 'kPrt_WSFootline'");
    auto* printView = dynamic_cast<CBigFatCIGPrintView*>(printout->FindPaneByID(CQVPrintout::kPrintViewID));
    CErr::CheckNull(printView, function, "Failed to fetch CBigFatCIGPrintView reference");

    UPrintJob::SetUpFootline(*footline, options, VKUAlerts::GetDateTimeString());
    UPrintJob::LayOutPage(*printout, *printView, *footline, pageRect,
                          UPrintJob::SizeAtZoom(worksheet->Settings().width, options.poZoom),
                          UPrintJob::SizeAtZoom(worksheet->Settings().height, options.poZoom));
    printView->SetPrintZoom(options.poZoom);

    std::uint32_t across = 0;
    std::uint32_t down = 0;
    bool failed = false;
    {
        // Zoom, printing flag and the painter's target come back on every path.
        UPrintJob::StPrintState state(*worksheet, options.poZoom, printView);
        std::unique_ptr<CAssemblyHelperManager> marks;
        if (options.poAssemblyMarks) {
            marks = std::make_unique<CAssemblyHelperManager>(printView, printout, options.poTwoAssemblyMarks);
        }
        std::vector<CCompositeItemGeometry*> geometries;
        UItemVecOperations::GetGeometryVector(worksheet->GetElements(), geometries);
        printView->SetElements(geometries);
        CErr::DebugPrint("%d elements in printout", int(geometries.size()));
        try {
            printout->DoPrintJob();
            printout->CountPanels(across, down);
            failed = printout->GetFailedPages() > 0;
        } catch (...) {
            failed = true;
        }
        marks.reset();
        made.reset();
    }
    CErr::DebugPrint("Panels: H:%d, V:%d", int(across), int(down));
    if (failed) {
        VKUAlerts::ShowAlertStr(txt_PrintErrorTitle, txt_PagesNotPrinted);
        across = 0;
        down = 0;
    }
    CStatusBar::Instance().PrintStr(txt_PagesPrinted, int(across * down));
}
