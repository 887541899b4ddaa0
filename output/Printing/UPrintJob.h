#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <string>

class CBigFatCIGPrintView;
class CHiResWSCaption;
class CWorksheet;
class LHiResPrintout;
class LPrintSetup;
class LView;
struct tQVPrintOptions;

// What a print job did: the pages it printed (across times down), or that a page failed.
struct SPrintJobResult
{
    bool failed = false;
    std::uint32_t across = 0;
    std::uint32_t down = 0;
};

// A print job of the layout: the print command runs the dialogs and hands the job its
// options; the job lays out the printout, prints every page and says what it printed.
class UPrintJob
{
public:
    // Prints the layout with the options on the setup's printer, inside the print session the
    // caller holds. The options' zoom and the page rectangle are those the print-settings
    // dialog worked with at dialogResolution: a printer chosen since then rescales them, so
    // the printed scale stays.
    static SPrintJobResult Print(CWorksheet& worksheet, LPrintSetup& spec, tQVPrintOptions options,
                                 std::int16_t dialogResolution);

    // A size in millimetres at the zoom (dots per millimetre), truncated.
    static std::int32_t SizeAtZoom(double millimetres, double zoom);
    // When the resolution changed by more than 1 dot per inch, the page rectangle (each
    // coordinate truncated) or the zoom times new / old, so the printed scale stays.
    static void RescaleForResolution(double oldResolution, double newResolution, SRect32& ioPageRect);
    static void RescaleZoomForResolution(double oldResolution, double newResolution, double& ioZoom);

    // The height the footline of the printout of that layout takes on the setup's paper
    // (printer dots); 0 when the printout cannot be made.
    static std::int32_t FootlineHeightOnPaper(LPrintSetup& spec, std::int32_t printoutID);

    // Shows and fills the footline or hides it, as the options say.
    static void SetUpFootline(CHiResWSCaption& footline, const tQVPrintOptions& options, const std::string& dateTime);
    // The print view fills the page rectangle (port coordinates) above the footline, which
    // lies along the page's bottom; the view's image is the layout at the print zoom.
    static void LayOutPage(LHiResPrintout& printout, LView& printView, CHiResWSCaption& footline,
                           const SRect32& pageRect, std::int32_t imageWidth, std::int32_t imageHeight);

    // For the length of a job: the layout at the print zoom, the printing flag set and the
    // shared painter drawing into the print view; all three restored when it goes.
    class StPrintState
    {
    public:
        StPrintState(CWorksheet& worksheet, double printZoom, LView* printView);
        ~StPrintState();
        StPrintState(const StPrintState&) = delete;
        StPrintState& operator=(const StPrintState&) = delete;

    private:
        CWorksheet& mWorksheet;
        double mSavedZoom;
        LView* mSavedTarget;
        bool mSavedPrinting;
    };
};
