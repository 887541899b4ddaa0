#include "ui/toolkit/printing/UPrintService.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/qt/CQtWindowHost.h"
#include "ui/toolkit/printing/CPageSetupDialog.h"
#include "ui/toolkit/printing/LPrintSetup.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace
{
QWidget* ParentOf(LWindow* window)
{
    if (window == nullptr) {
        return nullptr;
    }
    auto* host = dynamic_cast<CQtWindowHost*>(&window->GetHost());
    return host != nullptr ? host->GetWidget() : nullptr;
}

// Runs the dialog application-modal through the program's event loop (as every modal loop of
// the program runs, so test scripts can answer it). Modal to its parent alone, it would leave
// the palettes to the user, whose commands could close the layout being printed meanwhile.
bool RunApplicationModal(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    QMetaObject::Connection connection =
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished] { finished = true; });
    // show, not open: open makes the dialog modal to its parent window alone.
    dialog.show();
    EventLoop::Get().RunModal([&finished] { return finished; });
    QObject::disconnect(connection);
    dialog.hide();
    return finished && dialog.result() == QDialog::Accepted;
}
} // namespace

bool CQtPrintService::PageSetup(LPrintSetup& spec, LWindow* window)
{
    // The system's dialog serves only the printers of the printing system: on printing into
    // a file it complains on standard error each time. That printer gets a dialog of ours.
    if (spec.GetPrinter().outputFormat() != QPrinter::NativeFormat) {
        return CPageSetupDialog::Instance().Execute(window, spec);
    }
    QPageSetupDialog dialog(&spec.GetPrinter(), ParentOf(window));
    dialog.setObjectName(QStringLiteral("QuorvelPageSetup"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Its own loop: the dialog hands its choices to the printer only when run by exec.
    StNestedLoop nested;
    return dialog.exec() == QDialog::Accepted;
}

bool CQtPrintService::PrintDialog(LPrintSetup& spec, LWindow* window)
{
    // The paper is page setup's. Qt's dialog hands the printer the paper of its Properties,
    // opened or not, which for a paper of its own size is its first named paper: the paper
    // set up goes back on the printer chosen.
    SPageFormat paper = spec.GetPageFormat();
    QPrintDialog dialog(&spec.GetPrinter(), ParentOf(window));
    dialog.setObjectName(QStringLiteral("QuorvelPrint"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (!RunApplicationModal(dialog)) {
        return false;
    }
    paper.printerName = spec.GetPageFormat().printerName;
    spec.SetPageFormat(paper);
    return true;
}

bool CPdfFilePrintService::PageSetup(LPrintSetup&, LWindow*)
{
    ++mPageSetups;
    return true;
}

bool CPdfFilePrintService::PrintDialog(LPrintSetup& spec, LWindow*)
{
    ++mPrintDialogs;
    if (mCancelNext) {
        mCancelNext = false;
        return false;
    }
    QPrinter& printer = spec.GetPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(mFile.string()));
    return true;
}
