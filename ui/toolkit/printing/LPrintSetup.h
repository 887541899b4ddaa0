#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IDrawPort;
class QPainter;

// A page format: the paper in millimetres (as it lies, before turning), its orientation, the
// margins in millimetres and the printer's name (empty: printing into a file).
struct SPageFormat
{
    double widthMM = 210.0;
    double heightMM = 297.0;
    bool landscape = false;
    double marginLeftMM = 10.0;
    double marginTopMM = 10.0;
    double marginRightMM = 10.0;
    double marginBottomMM = 10.0;
    std::string printerName;
};
class QPrinter;
class CQtDrawPort;

// The application's print setup: the printer with its page format (paper, orientation,
// margins, printer name) and print settings, and the session of a print job on it. Page and
// paper rectangles are in printer dots at the selected resolution and 32-bit: A1 at 1200 dpi
// passes 32767 dots.
//
// Coordinates of a job's pages: (0, 0) is the top-left of the printable area (the page
// rectangle); the paper rectangle reaches into negative coordinates by the margins.
class LPrintSetup
{
public:
    // The errors a session reports, as the old printing system numbered them.
    enum : int
    {
        kNoError = 0,
        kGeneralError = -30870,
        kNoDefaultPrinter = -30872,
        kInvalidParameter = -50
    };

    // The dots per inch PDF output is set to (a PDF has no resolutions of its own to choose from).
    static constexpr int kPdfResolution = 1200;

    LPrintSetup();
    ~LPrintSetup();
    LPrintSetup(const LPrintSetup&) = delete;
    LPrintSetup& operator=(const LPrintSetup&) = delete;

    QPrinter& GetPrinter() const { return *mPrinter; }
    // The printing system's last error (kNoError when none).
    int GetError() const { return mError; }
    void SetError(int error) { mError = error; }

    // The name the printing system shows for the job (UTF-8).
    void SetJobName(const std::string& name);
    // Pages the job is to print: all (0, 0) or first to last.
    void GetPageRange(int& outFirst, int& outLast) const;

    // --- Sessions: resolution queries and jobs happen inside one; they nest.
    void OpenSession() { ++mSessions; }
    void CloseSession()
    {
        if (mSessions > 0) {
            --mSessions;
        }
    }
    bool IsSessionOpen() const { return mSessions > 0; }

    // --- Page format
    // The default page format: A4 portrait, the printer's default margins, the default printer.
    void SetDefaultPageFormat();
    SPageFormat GetPageFormat() const;
    // A printer named that is not there is not chosen.
    void SetPageFormat(const SPageFormat& format);
    // Whether the printer prints on the page format's paper as it is: a PDF page is at most
    // 200 inches a side; a printer of the printing system takes its named papers, and papers
    // of their own size within its limits when it takes those at all. False too when the
    // printer holds another paper than the format names.
    bool TakesPaper(const SPageFormat& format) const;
    // The page format as a block of our own (versioned, big-endian) kept with a layout.
    std::vector<std::uint8_t> FlattenPageFormat() const;
    // Takes a block FlattenPageFormat made; false for a damaged or unknown one, which leaves
    // the default page format. A printer named in it that is not there is not chosen.
    bool UnflattenPageFormat(const std::vector<std::uint8_t>& block);

    // --- Resolution: (horizontal, vertical) dots per inch the printer offers.
    std::vector<std::pair<double, double>> GetPrinterResolutions() const;
    // Stands in for the printer's own list (tests of printers that are not there); empty
    // asks the printer again.
    void SetOfferedResolutions(std::vector<std::pair<double, double>> resolutions)
    {
        mOfferedResolutions = std::move(resolutions);
    }
    void SetResolution(int dotsPerInch);
    int GetResolution() const;
    // The paper and the printable area at the resolution (see the class comment).
    SRect32 GetAdjustedPaperRect() const;
    SRect32 GetAdjustedPageRect() const;

    // --- A job. BeginDocument starts the output (false with the error set when the printer
    // cannot be drawn on); each page is BeginPage (the page's port, current until EndPage)
    // ... EndPage; EndDocument finishes the output (false when it could not be written).
    bool BeginDocument();
    bool IsDocumentOpen() const { return mPainter != nullptr; }
    IDrawPort* BeginPage();
    void EndPage();
    bool EndDocument();

private:
    std::unique_ptr<QPrinter> mPrinter;
    std::unique_ptr<QPainter> mPainter;
    std::unique_ptr<CQtDrawPort> mPort;
    IDrawPort* mSavedPort = nullptr;
    std::vector<std::pair<double, double>> mOfferedResolutions;
    int mPagesBegun = 0;
    int mError = kNoError;
    int mSessions = 0;
};

// Opens a session on a print setup for a scope.
class StPrintSession
{
public:
    explicit StPrintSession(LPrintSetup& spec) : mSpec(spec) { mSpec.OpenSession(); }
    ~StPrintSession() { mSpec.CloseSession(); }
    StPrintSession(const StPrintSession&) = delete;
    StPrintSession& operator=(const StPrintSession&) = delete;

private:
    LPrintSetup& mSpec;
};
