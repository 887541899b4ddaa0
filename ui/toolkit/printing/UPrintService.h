#pragma once

#include "platform/framework/TService.h"

#include <filesystem>

class LPrintSetup;
class LWindow;

// The printing system's dialogs, installable: the programs install the Qt one (page setup and
// print dialogs, window-modal on the given window); the headless default accepts page setup
// as it is and cancels printing, so nothing ever waits; tests install one that answers with
// a PDF printer.
class IPrintService
{
public:
    virtual ~IPrintService() = default;

    // The page-setup dialog on the setup's page format; true when the user accepted.
    virtual bool PageSetup(LPrintSetup& spec, LWindow* window) = 0;
    // The system print dialog (printers, the page range, print to a PDF file); true when the
    // user chose to print.
    virtual bool PrintDialog(LPrintSetup& spec, LWindow* window) = 0;
};

class CHeadlessPrintService : public IPrintService
{
public:
    bool PageSetup(LPrintSetup&, LWindow*) override { return true; }
    bool PrintDialog(LPrintSetup&, LWindow*) override { return false; }
};

// QPageSetupDialog and QPrintDialog, window-modal over the window when there is one. Without
// printers or a printing server the print dialog still offers printing to a PDF file, and
// the page setup of that is the program's own dialog.
class CQtPrintService : public IPrintService
{
public:
    bool PageSetup(LPrintSetup& spec, LWindow* window) override;
    bool PrintDialog(LPrintSetup& spec, LWindow* window) override;
};

// Answers without dialogs: page setup as it is, and every print into a PDF file. Counts what
// it was asked.
class CPdfFilePrintService : public IPrintService
{
public:
    explicit CPdfFilePrintService(std::filesystem::path file) : mFile(std::move(file)) {}

    void SetFile(std::filesystem::path file) { mFile = std::move(file); }
    // The next print dialog is cancelled.
    void CancelNextPrint() { mCancelNext = true; }
    int PageSetups() const { return mPageSetups; }
    int PrintDialogs() const { return mPrintDialogs; }

    bool PageSetup(LPrintSetup& spec, LWindow* window) override;
    bool PrintDialog(LPrintSetup& spec, LWindow* window) override;

private:
    std::filesystem::path mFile;
    bool mCancelNext = false;
    int mPageSetups = 0;
    int mPrintDialogs = 0;
};

using PrintService = TService<IPrintService, CHeadlessPrintService>;
