#include "ui/toolkit/printing/LPrintout.h"

#include "ui/toolkit/printing/LPrintSetup.h"

#include <algorithm>
#include <exception>

LPrintout::LPrintout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo)
{
}

LPrintout::~LPrintout() = default;

void LPrintout::CountPanels(std::uint32_t& outHoriz, std::uint32_t& outVert) const
{
    outHoriz = 1;
    outVert = 1;
    for (LPane* subPane : GetSubPanes()) {
        if (auto* view = dynamic_cast<LView*>(subPane)) {
            std::uint32_t h = 1;
            std::uint32_t v = 1;
            UPanels::CountPanels(*view, h, v);
            outHoriz = std::max(outHoriz, h);
            outVert = std::max(outVert, v);
        }
    }
}

void LPrintout::DoPrintJob()
{
    if (mPrintSetup == nullptr) {
        return;
    }
    std::uint32_t across = 1;
    std::uint32_t down = 1;
    CountPanels(across, down);
    const std::uint32_t pages = across * down;
    int from = 0;
    int to = 0;
    mPrintSetup->GetPageRange(from, to);
    std::uint32_t first = 1;
    std::uint32_t last = pages;
    if (from > 0) {
        first = std::uint32_t(from);
        last = std::min(pages, std::uint32_t(to));
    }
    if (first > last) {
        return;
    }
    // Copies are left to the printing system.
    PrintCopiesOfPages(PanelPosition::OfPage(first, across), PanelPosition::OfPage(last, across), 1);
}

bool LPrintout::PrintOnePanel(const PanelPosition& panel)
{
    try {
        UPanels::PrintPanel(*this, panel);
        return true;
    } catch (...) {
        // The page ends as it is and the others still print; the job tells afterwards.
        NoteFailedPage();
        return false;
    }
}

void LPrintout::PrintCopiesOfPages(const PanelPosition& firstPanel, const PanelPosition& lastPanel, std::uint16_t)
{
    ClearFailedPages();
    if (mPrintSetup == nullptr || !mPrintSetup->BeginDocument()) {
        return;
    }
    std::uint32_t across = 1;
    std::uint32_t down = 1;
    CountPanels(across, down);
    for (std::uint32_t page = firstPanel.pageNumber; page <= lastPanel.pageNumber; ++page) {
        if (mPrintSetup->BeginPage() == nullptr) {
            break;
        }
        PrintOnePanel(PanelPosition::OfPage(page, across));
        mPrintSetup->EndPage();
    }
    mPrintSetup->EndDocument();
}
