#pragma once

#include "platform/framework/LView.h"
#include "platform/framework/ResourceFile.h"
#include "ui/toolkit/printing/UPanels.h"

#include <cstdint>

class LPrintSetup;

// The class library's page container: a view laid over the printer's paper, printed panel by
// panel. Its subviews' images are cut into page-sized panels (LView::CountPanels); the
// printout has as many panels as the largest of them, and the job prints each page's panel of
// every subpane into that page. The printout is a root: its frame is in page coordinates.
class LPrintout : public LView, public LPanelPrinting
{
public:
    static constexpr ClassIDT kClassID = MakeFourCharCode("prnt");

    LPrintout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~LPrintout() override;

    // Borrowed: the application keeps its print setup for all jobs.
    void SetPrintSetup(LPrintSetup* spec) { mPrintSetup = spec; }
    LPrintSetup* GetPrintSetup() const { return mPrintSetup; }

    // The largest panel counts of the subviews (1 x 1 without any).
    void CountPanels(std::uint32_t& outHoriz, std::uint32_t& outVert) const;
    // The printout itself lies still on the paper: only its subviews scroll.
    bool ScrollsToPanels() const override { return false; }

    // The job: the pages of the print settings' range (all pages when it names none, cut to
    // the pages there are) through PrintCopiesOfPages. Nothing without a print setup.
    void DoPrintJob();
    // Prints the pages of the panels first to last, each on a page of its own; copies are
    // left to the printing system.
    virtual void PrintCopiesOfPages(const PanelPosition& firstPanel, const PanelPosition& lastPanel,
                                    std::uint16_t copies);

    // The pages of the last job whose printing failed (the others printed).
    int GetFailedPages() const { return mFailedPages; }

protected:
    // Prints one panel into the page the session has begun; false when it threw.
    bool PrintOnePanel(const PanelPosition& panel);
    void ClearFailedPages() { mFailedPages = 0; }
    void NoteFailedPage() { ++mFailedPages; }

private:
    LPrintSetup* mPrintSetup = nullptr;
    int mFailedPages = 0;
};
