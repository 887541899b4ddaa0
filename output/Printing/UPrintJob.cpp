/*
 * Carries out one print job, from the dialog's options to the page counts handed back. Print
 * brings the page rectangle and the zoom to the printer's resolution, builds the printout, fills
 * the footline, lays out the page and prints while StPrintState holds the shared drawing state.
 * The footline must be set up before LayOutPage, which leaves room for it only when it is visible.
 * FootlineHeightOnPaper builds and adapts a printout in the same way, but just to measure it.
 */
#include "output/Printing/UPrintJob.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Drawing/UPrintingFlag.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "output/Printing/CAssemblyHelperManager.h"
#include "output/Printing/CBigFatCIGPrintView.h"
#include "output/Printing/CHiResWSCaption.h"
#include "output/Printing/CQVPrintout.h"
#include "output/Printing/LHiResPrintout.h"
#include "output/Printing/PrintingIds.h"
#include "output/Printing/tQVPrintOptions.h"
#include "platform/framework/LException.h"
#include "ui/toolkit/printing/LPrintSetup.h"

#include <cmath>
#include <limits>
#include <memory>

SPrintJobResult UPrintJob::Print(CWorksheet& worksheet, LPrintSetup& spec, tQVPrintOptions options,
                                 std::int16_t dialogResolution)
{
    // The printer may have changed in the print dialog.
    const int readAt = spec.GetResolution();
    // Read before GetPrinterResolution, which sets a new resolution in spec; this rectangle still
    // belongs to readAt.
    SRect32 pageRect = spec.GetAdjustedPageRect();
    const std::int16_t newResolution = LHiResPrintout::GetPrinterResolution(spec);
    // The two start from different resolutions: the rectangle was just read at readAt, while the
    // zoom was worked out at dialogResolution.
    RescaleForResolution(readAt, newResolution, pageRect);
    RescaleZoomForResolution(dialogResolution, newResolution, options.poZoom);

    const char* function = __PRETTY_FUNCTION__;
    std::unique_ptr<LHiResPrintout> made;
    try {
        made = LHiResPrintout::CreatePrintout(PrintingIds::kPrintoutLayout);
    } catch (const LException&) {
        // Left null, so the check below reports a failed build just like a printout of the wrong
        // class.
        made.reset();
    }
    auto* printout = dynamic_cast<CQVPrintout*>(made.get());
    CErr::CheckNull(printout, function, "CQVPrintout::CreatePrintout() failed");
    CErr::DebugPrint("Print-out setup (omit empty:%d)", int(options.poOmitEmptyPages));
    printout->SetOmitEmptyPages(options.poOmitEmptyPages);
    printout->SetPrintSetup(&spec);
    // Comes after SetPrintSetup, without which it does nothing, and before LayOutPage, which reads
    // the footline's height in printer dots.
    printout->AdaptToPaperRect();

    auto* footline = dynamic_cast<CHiResWSCaption*>(printout->FindPaneByID(CQVPrintout::kFootlineID));
    CErr::CheckNull(footline, function, "Unable to find pane 'kPrt_WSFootline'");
    auto* printView = dynamic_cast<CBigFatCIGPrintView*>(printout->FindPaneByID(CQVPrintout::kPrintViewID));
    CErr::CheckNull(printView, function, "Failed to fetch CBigFatCIGPrintView reference");

    SetUpFootline(*footline, options, VKUAlerts::GetDateTimeString());
    LayOutPage(*printout, *printView, *footline, pageRect, SizeAtZoom(worksheet.Settings().width, options.poZoom),
               SizeAtZoom(worksheet.Settings().height, options.poZoom));
    printView->SetPrintZoom(options.poZoom);

    SPrintJobResult result;
    {
        // Zoom, printing flag and the painter's target come back on every path.
        StPrintState state(worksheet, options.poZoom, printView);
        std::unique_ptr<CAssemblyHelperManager> marks;
        if (options.poAssemblyMarks) {
            marks = std::make_unique<CAssemblyHelperManager>(printView, printout, options.poTwoAssemblyMarks);
        }
        std::vector<CCompositeItemGeometry*> geometries;
        UItemVecOperations::GetGeometryVector(worksheet.GetElements(), geometries);
        printView->SetElements(geometries);
        CErr::DebugPrint("%d elements in printout", int(geometries.size()));
        try {
            printout->DoPrintJob();
            // Counted while the printout still exists, as it is freed before the result is
            // returned.
            printout->CountPanels(result.across, result.down);
            result.failed = printout->GetFailedPages() > 0;
        } catch (...) {
            // An exception from the job becomes a failed result instead of going on to the caller.
            result.failed = true;
        }
        // The marks were given pointers to the print view and the printout, so they go before the
        // printout that holds both. After the next line printout, printView and footline must not
        // be used.
        marks.reset();
        made.reset();
    }
    CErr::DebugPrint("Panels: H:%d, V:%d", int(result.across), int(result.down));
    // A job that failed part of the way reports no pages at all, so the counts mean something only
    // when failed is false.
    if (result.failed) {
        result.across = 0;
        result.down = 0;
    }
    return result;
}

std::int32_t UPrintJob::SizeAtZoom(double millimetres, double zoom)
{
    // 210 mm at 23.622 dots per millimetre (600 dots per inch) is 4960.62, so 4960.
    const double dots = std::trunc(millimetres * zoom);
    // Written as a negated comparison so that a NaN gives 0 too, as a negative size does.
    if (!(dots >= 0.0)) {
        return 0;
    }
    // Compared as a double before the cast, because converting a value that does not fit the
    // integer is undefined; larger sizes stop at the maximum.
    return dots < double(std::numeric_limits<std::int32_t>::max()) ? std::int32_t(dots)
                                                                   : std::numeric_limits<std::int32_t>::max();
}

void UPrintJob::RescaleForResolution(double oldResolution, double newResolution, SRect32& ioPageRect)
{
    // An old resolution of zero or less gives no usable factor, so the rectangle stays as it is.
    if (std::fabs(newResolution - oldResolution) <= 1.0 || oldResolution <= 0.0) {
        return;
    }
    // From 600 to 300 the factor is 0.5, and a left edge of 75 becomes 37.5, cut to 37.
    const double factor = newResolution / oldResolution;
    ioPageRect.top = std::int32_t(ioPageRect.top * factor);
    ioPageRect.left = std::int32_t(ioPageRect.left * factor);
    ioPageRect.bottom = std::int32_t(ioPageRect.bottom * factor);
    ioPageRect.right = std::int32_t(ioPageRect.right * factor);
}

void UPrintJob::RescaleZoomForResolution(double oldResolution, double newResolution, double& ioZoom)
{
    if (std::fabs(newResolution - oldResolution) <= 1.0 || oldResolution <= 0.0) {
        return;
    }
    // Not truncated, unlike the rectangle: 11.811 at 300 dots per inch becomes 23.622 at 600.
    ioZoom *= newResolution / oldResolution;
}

std::int32_t UPrintJob::FootlineHeightOnPaper(LPrintSetup& spec, std::int32_t printoutID)
{
    // Made just for measuring and freed on return, but spec keeps the resolution that
    // AdaptToPaperRect sets in it.
    std::unique_ptr<LHiResPrintout> printout;
    try {
        printout = LHiResPrintout::CreatePrintout(printoutID);
    } catch (const LException&) {
        return 0;
    }
    // Laid out as for the job: the footline scales with the paper.
    printout->SetPrintSetup(&spec);
    printout->AdaptToPaperRect();
    const LPane* footline = printout->FindPaneByID(CQVPrintout::kFootlineID);
    return footline != nullptr ? footline->GetFrameSize().height : 0;
}

void UPrintJob::SetUpFootline(CHiResWSCaption& footline, const tQVPrintOptions& options, const std::string& dateTime)
{
    if (!options.poShowFootline) {
        // LayOutPage sees the hidden pane and gives its height to the print view; the texts need
        // no filling.
        footline.Hide();
        return;
    }
    footline.Show();
    footline.SetLeftText(options.poLayoutName);
    switch (options.poFootlineInfo) {
    case 2:
        footline.SetCentreText(dateTime);
        break;
    case 3:
        footline.SetCentreText(options.poFootlineText);
        break;
    default:
        // Other values empty the middle, so no text from an earlier setup remains.
        footline.SetCentreText(std::string());
        break;
    }
    footline.SetRowAndColumn(options.poPageNumbering == 2);
}

void UPrintJob::LayOutPage(LHiResPrintout& printout, LView& printView, CHiResWSCaption& footline,
                           const SRect32& pageRect, std::int32_t imageWidth, std::int32_t imageHeight)
{
    const std::int32_t footlineHeight = footline.IsVisible() ? footline.GetFrameSize().height : 0;
    // The printout lies at the paper's corner; its subpanes are placed in its image.
    const SPoint32 paper = printout.GetFrameLocation();
    // With the paper's left edge at -100 and the page's at 0, the view lies at 0 - (-100) = 100 in
    // the printout's image.
    printView.PlaceInSuperImageAt(pageRect.left - paper.h, pageRect.top - paper.v, false);
    printView.ResizeFrameTo(pageRect.Width(), pageRect.Height() - footlineHeight, false);
    printView.ResizeImageTo(imageWidth, imageHeight, false);
    // Starts from the image's top-left corner, whatever scroll position the layout resource gave.
    printView.ScrollImageTo(0, 0, false);
    if (footlineHeight > 0) {
        // With the page's bottom at 6400, a height of 150 and the paper's top at -100, the
        // footline lies at 6400 - 150 + 100 = 6350, right where the print view ends.
        footline.PlaceInSuperImageAt(pageRect.left - paper.h, pageRect.bottom - footlineHeight - paper.v, false);
        footline.ResizeFrameTo(pageRect.Width(), footlineHeight, false);
    }
}

// The old values are all read in the initialisers, before the body changes them. The worksheet is
// held by reference and must outlive this object.
UPrintJob::StPrintState::StPrintState(CWorksheet& worksheet, double printZoom, LView* printView)
    : mWorksheet(worksheet), mSavedZoom(worksheet.GetZoomFactor()),
      mSavedTarget(C2DPainterIF::Instance()->GetTargetView()), mSavedPrinting(UPrintingFlag::IsPrinting())
{
    mWorksheet.SetZoomFactor(printZoom);
    UPrintingFlag::SetPrinting(true);
    C2DPainterIF::Instance()->SetTargetView(printView);
}

UPrintJob::StPrintState::~StPrintState()
{
    UPrintingFlag::SetPrinting(mSavedPrinting);
    C2DPainterIF::Instance()->SetTargetView(mSavedTarget);
    // Clipping has no saved value; it is simply switched off when the job is over.
    C2DPainterIF::Instance()->SetClipping(false);
    mWorksheet.SetZoomFactor(mSavedZoom);
}
