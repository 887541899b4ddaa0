#include "output/Printing/UPrintJob.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Drawing/UPrintingFlag.h"
#include "app/Dialogs/tQVPrintOptions.h"
#include "output/Printing/CHiResWSCaption.h"
#include "output/Printing/CQVPrintout.h"
#include "output/Printing/LHiResPrintout.h"
#include "platform/framework/LException.h"

#include <cmath>
#include <limits>
#include <memory>

std::int32_t UPrintJob::SizeAtZoom(double millimetres, double zoom)
{
    const double dots = std::trunc(millimetres * zoom);
    if (!(dots >= 0.0)) {
        return 0;
    }
    return dots < double(std::numeric_limits<std::int32_t>::max()) ? std::int32_t(dots)
                                                                   : std::numeric_limits<std::int32_t>::max();
}

void UPrintJob::RescaleForResolution(double oldResolution, double newResolution, SRect32& ioPageRect)
{
    if (std::fabs(newResolution - oldResolution) <= 1.0 || oldResolution <= 0.0) {
        return;
    }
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
    ioZoom *= newResolution / oldResolution;
}

std::int32_t UPrintJob::FootlineHeightOnPaper(LPrintSetup& spec, std::int32_t printoutID)
{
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
    printView.PlaceInSuperImageAt(pageRect.left - paper.h, pageRect.top - paper.v, false);
    printView.ResizeFrameTo(pageRect.Width(), pageRect.Height() - footlineHeight, false);
    printView.ResizeImageTo(imageWidth, imageHeight, false);
    printView.ScrollImageTo(0, 0, false);
    if (footlineHeight > 0) {
        footline.PlaceInSuperImageAt(pageRect.left - paper.h, pageRect.bottom - footlineHeight - paper.v, false);
        footline.ResizeFrameTo(pageRect.Width(), footlineHeight, false);
    }
}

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
    C2DPainterIF::Instance()->SetClipping(false);
    mWorksheet.SetZoomFactor(mSavedZoom);
}
