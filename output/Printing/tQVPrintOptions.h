#pragma once

#include <string>

// How the print zoom was chosen: a percentage of the pop-up, or a preset that is worked out
// again for the printer of each print run.
enum : int
{
    kMetaZoomFak_Percent = 0,
    kMetaZoomFak_ScaleFull = 2, // actual size
    kMetaZoomFak_Scale2 = 3,    // half size
    kMetaZoomFak_Scale10 = 4,   // tenth size
    kMetaZoomFak_PaperSize = 5  // the whole layout on one page
};

// The choices of the print-settings dialog for one print run; all zero before the dialog.
struct tQVPrintOptions
{
    double poZoom = 0.0; // printer dots per millimetre of the layout
    bool poShowFootline = false;
    int poFootlineInfo = 0;       // centre of the footline: 1 nothing, 2 date and time, 3 the footline text
    int poPageNumbering = 0;      // right of the footline: 1 the page number, 2 row and column
    std::string poFootlineText{}; // Mac Roman
    std::string poLayoutName{};   // Mac Roman
    bool poOmitEmptyPages = false;
    bool poAssemblyMarks = false;
    bool poTwoAssemblyMarks = false;
};
