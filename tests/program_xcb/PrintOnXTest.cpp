#include "program_driver/ProgramDriver.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
// The first PDF file in the folder, once one of more than a few bytes is there.
std::optional<fs::path> WaitForPdf(CProgramDriver& driver, const fs::path& folder)
{
    for (auto deadline = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < deadline;) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".pdf" && entry.file_size(error) > 100) {
                // The writer may still be finishing it.
                driver.Pause(500ms);
                return entry.path();
            }
        }
        driver.Pause(200ms);
    }
    return std::nullopt;
}

int PdfPages(const fs::path& file)
{
    QProcess process;
    process.start("pdfinfo", {QString::fromStdString(file.string())});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return -1;
    }
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
}
} // namespace

// Page Setup and Print from their keys in the real program: the page-setup dialog comes up
// on the worksheet window and Escape closes it; Print asks the print settings, then the
// system print dialog, which with no printer prints the layout into a PDF file (in the
// program's folder, named after the layout).
TEST(PrintOnXTest, PageSetupAndPrintIntoAPdfFileRunFromTheirMenuKeys)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    CProgramDriver driver;
    const std::optional<SXWindow> window = driver.Start("golden_v5.wkst");
    ASSERT_TRUE(window.has_value()) << driver.Report("no window names the layout");

    driver.KeyOn(*window, "ctrl+shift+p");
    const std::optional<SXWindow> setup = driver.WaitForWindow("Page Setup");
    ASSERT_TRUE(setup.has_value()) << driver.Report("no page-setup dialog");
    driver.KeyOn(*setup, "Escape");
    EXPECT_TRUE(driver.WaitForNoWindow("Page Setup")) << driver.Report("the page-setup dialog stayed");

    driver.KeyOn(*window, "ctrl+p");
    const std::optional<SXWindow> settings = driver.WaitForWindow("Print Settings");
    ASSERT_TRUE(settings.has_value()) << driver.Report("no print-settings dialog");
    driver.KeyOn(*settings, "Return");
    ASSERT_TRUE(driver.WaitForNoWindow("Print Settings")) << driver.Report("the print settings stayed");
    const std::optional<SXWindow> print = driver.WaitForWindow("Print");
    ASSERT_TRUE(print.has_value()) << driver.Report("no print dialog");
    driver.WaitForWindowsToSettle();
    driver.KeyOn(*print, "Return");

    const std::optional<fs::path> pdf = WaitForPdf(driver, driver.HomePath());
    ASSERT_TRUE(pdf.has_value()) << driver.Report("no PDF file was printed");
    EXPECT_GE(PdfPages(*pdf), 1) << *pdf;
    EXPECT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.signal, 0) << driver.Report("Ctrl+Q did not end the program");
    EXPECT_PROGRAM_WELL(driver);
}
