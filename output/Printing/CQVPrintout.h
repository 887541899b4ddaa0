#pragma once

#include "output/Printing/LHiResPrintout.h"

// The layout's printout: prints its pages through the print view (pane 802) and can leave
// out the pages on which no element lies.
class CQVPrintout : public LHiResPrintout
{
public:
    static constexpr ClassIDT kClassID = MakeFourCharCode("QVpo");
    static constexpr PaneIDT kPrintViewID = 802;
    static constexpr PaneIDT kFootlineID = 811;

    CQVPrintout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~CQVPrintout() override;

    void SetOmitEmptyPages(bool omit) { mOmitEmptyPages = omit; }
    bool GetOmitEmptyPages() const { return mOmitEmptyPages; }

    // Throws LException when the document cannot begin; a page that throws is ended as it
    // is and the others still print (GetFailedPages counts them).
    void PrintCopiesOfPages(const PanelPosition& firstPanel, const PanelPosition& lastPanel,
                            std::uint16_t copies) override;

    // The pages the last job printed, in order.
    const std::vector<std::uint32_t>& GetPrintedPages() const { return mPrintedPages; }

private:
    bool mOmitEmptyPages = false;
    std::vector<std::uint32_t> mPrintedPages;
};
