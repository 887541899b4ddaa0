#pragma once

#include "ui/toolkit/printing/LPrintout.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A printout that prints at the printer's real resolution instead of 72 dots per inch: it
// picks the highest square resolution the printer offers, sizes itself to the paper in those
// dots and scales every pane of its layout (designed at 72 dots per inch) to match.
class LHiResPrintout : public LPrintout
{
public:
    static constexpr ClassIDT kClassID = MakeFourCharCode("HRpo");
    static constexpr std::int16_t kDefaultResolution = 72;

    LHiResPrintout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~LHiResPrintout() override;

    // The printout of the layout; throws LException (err_NilPointer) when the layout gives
    // none. Its resolution is 72.
    static std::unique_ptr<LHiResPrintout> CreatePrintout(std::int32_t layoutID);

    // The "Printing Error" alert with the text for the status and the context.
    static void ReportPrintingError(int status, const char* context);
    // The text of that alert.
    static std::string PrintingErrorText(int status, const char* context);

    // The highest resolution with equal horizontal and vertical dots per inch (a difference
    // under 0.001); 0 when there is none.
    static int HighestSquareResolution(const std::vector<std::pair<double, double>>& resolutions);
    // Sets the highest square resolution in the page format and reads the paper rectangle
    // at it; false (outputs unchanged) without an open session (a beep) or without a
    // square resolution.
    static bool SelectHighestPrinterResolution(LPrintSetup& spec, std::int16_t& outResolution, SRect32& outPaperRect);
    // The selection's resolution, 72 when it finds none.
    static std::int16_t GetPrinterResolution(LPrintSetup& spec);

    std::int16_t GetResolution() const { return mResolution; }
    // Selects the resolution on the printout's print setup, then takes the paper's size in
    // those dots as frame and image and lies at the paper's top-left. Without a square
    // resolution the paper is taken at 72 dots per inch.
    void AdaptToPaperRect();

    // Scales every direct subpane (frame, place and a view's image) with the frame.
    void ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;

private:
    std::int16_t mResolution = kDefaultResolution;
};
