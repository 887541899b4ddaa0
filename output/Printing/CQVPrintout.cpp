/*
 * Runs the print loop for a range of pages: it begins the document, turns each page number into a
 * panel, prints that panel and ends the document. The print view tells which panels hold elements,
 * so it and the print setup must both be in place before the job.
 */
#include "output/Printing/CQVPrintout.h"

#include "foundation/CErr/CErr.h"
#include "output/Printing/CBigFatCIGPrintView.h"
#include "platform/framework/LException.h"
#include "ui/toolkit/printing/LPrintSetup.h"

CQVPrintout::CQVPrintout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LHiResPrintout(paneInfo, viewInfo)
{
}

CQVPrintout::~CQVPrintout() = default;

void CQVPrintout::PrintCopiesOfPages(const PanelPosition& firstPanel, const PanelPosition& lastPanel, std::uint16_t)
{
    const char* function = __PRETTY_FUNCTION__;
    auto* printView = dynamic_cast<CBigFatCIGPrintView*>(FindPaneByID(kPrintViewID));
    CErr::CheckNull(printView, function, "Failed to fetch CBigFatCIGPrintView instance");
    LPrintSetup* spec = GetPrintSetup();
    CErr::CheckNull(spec, function, "No valid mPrintSetup");
    // Cleared before the document begins, so a job that cannot start does not show the pages of
    // the one before.
    ClearFailedPages();
    mPrintedPages.clear();
    if (!spec->BeginDocument()) {
        throw LException(spec->GetError(), "The print document could not begin");
    }
    std::uint32_t across = 1;
    std::uint32_t down = 1;
    CountPanels(across, down);
    for (std::uint32_t page = firstPanel.pageNumber; page <= lastPanel.pageNumber; ++page) {
        if (spec->GetError() != LPrintSetup::kNoError) {
            break;
        }
        const PanelPosition panel = PanelPosition::OfPage(page, across);
        // Skipped before BeginPage, so no blank sheet comes out; later pages keep their own
        // numbers.
        if (mOmitEmptyPages && !printView->PanelHasElements(panel)) {
            continue;
        }
        if (spec->BeginPage() == nullptr) {
            // Leaving the loop still reaches EndDocument below.
            break;
        }
        PrintOnePanel(panel);
        mPrintedPages.push_back(page);
        spec->EndPage();
    }
    spec->EndDocument();
}
