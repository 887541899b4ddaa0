#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"
#include "program_xcb/EveryKindFixture.h"
#include "program_xcb/MenuBarChoice.h"
#include "program_xcb/RailsetPalette.h"
#include "program_xcb/SavedLayout.h"

#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
// Whether the file is a PDF written to its end: it closes with "%%EOF".
bool IsWholePdf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() > 100 &&
           bytes.find("%%EOF", bytes.size() - std::min<std::size_t>(bytes.size(), 64)) != std::string::npos;
}

// The first PDF file in the folder, once it is written whole (a slow program may still be
// writing it when it appears).
std::optional<fs::path> WaitForPdf(CProgramDriver& driver, const fs::path& folder)
{
    std::optional<fs::path> pdf;
    driver.WaitUntil(
        [&] {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                if (entry.path().extension() == ".pdf" && IsWholePdf(entry.path())) {
                    pdf = entry.path();
                    return true;
                }
            }
            return false;
        },
        60s, 200ms);
    return pdf;
}

// What pdfinfo tells of the file; empty when it failed.
QString PdfInfo(const fs::path& file)
{
    QProcess process;
    process.start("pdfinfo", {QString::fromStdString(file.string())});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const fs::path& file)
{
    const QString info = PdfInfo(file);
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
}

// The first page's size in points, as pdfinfo tells it.
std::optional<QSizeF> PdfPageSize(const fs::path& file)
{
    const QString info = PdfInfo(file);
    const qsizetype at = info.indexOf("Page size:");
    if (at < 0) {
        return std::nullopt;
    }
    // "Page size:      566.929 x 850.394 pts"
    const QStringList words = info.mid(at + 10).section('\n', 0, 0).simplified().split(' ');
    if (words.size() < 3 || words[1] != "x") {
        return std::nullopt;
    }
    return QSizeF(words[0].toDouble(), words[2].toDouble());
}

// The first page of the PDF file rendered in grey at the resolution.
QImage PdfPage(const fs::path& file, int dpi)
{
    const fs::path prefix = file.parent_path() / "page";
    QProcess process;
    process.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-singlefile", "-f", "1", "-l", "1",
                               QString::fromStdString(file.string()), QString::fromStdString(prefix.string())});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QImage(QString::fromStdString(prefix.string() + ".pgm"));
}

// Prints from the menu bar at the zoom pop-up's item that starts with the key, answering the
// print settings and the print dialog with Return: the PDF file once it is written, or
// nothing (with the reason in why).
std::optional<fs::path> PrintFromTheMenus(CProgramDriver& driver, const MenuResources::SResources& resources,
                                          const std::string& zoomKey, std::string& why)
{
    if (!ChooseFromMenuBar(driver, resources, cmd_Print, why)) {
        return std::nullopt;
    }
    const std::optional<SXWindow> settings = driver.WaitForWindow("Print Settings");
    if (!settings) {
        why = "no print-settings dialog";
        return std::nullopt;
    }
    driver.WaitForWindowsToSettle();
    driver.Click(settings->frame.topLeft() + QPoint(240, 28));
    driver.WaitForWindowsToSettle();
    driver.Key(zoomKey);
    driver.Key("Return");
    driver.WaitForWindowsToSettle();
    driver.KeyOn(*settings, "Return");
    if (!driver.WaitForNoWindow("Print Settings")) {
        why = "the print settings stayed";
        return std::nullopt;
    }
    const std::optional<SXWindow> print = driver.WaitForWindow("Print");
    if (!print) {
        why = "no print dialog";
        return std::nullopt;
    }
    driver.WaitForWindowsToSettle();
    driver.KeyOn(*print, "Return");
    std::optional<fs::path> pdf = WaitForPdf(driver, driver.HomePath());
    if (!pdf) {
        why = "no PDF file was printed";
    }
    return pdf;
}

// Types the text into the field at the point as a person does: a click into it, all of it
// selected, then the keys.
void TypeInto(CProgramDriver& driver, QPoint field, const std::string& text)
{
    driver.Click(field);
    driver.Key("ctrl+a");
    for (const char c : text) {
        driver.Key(c == '.' ? std::string("period") : std::string(1, c));
    }
}

// Page Setup from the menu bar with a paper of its own size, in millimetres, typed into the
// size fields (the paper pop-up follows). False with the reason in why.
bool SetUpPaperOfItsOwnSize(CProgramDriver& driver, const MenuResources::SResources& resources,
                            const std::string& width, const std::string& height, std::string& why)
{
    if (!ChooseFromMenuBar(driver, resources, cmd_PageSetup, why)) {
        return false;
    }
    const std::optional<SXWindow> setup = driver.WaitForWindow("Page Setup");
    if (!setup) {
        why = "no page-setup dialog";
        return false;
    }
    driver.WaitForWindowsToSettle();
    TypeInto(driver, setup->frame.topLeft() + QPoint(170, 63), width);
    TypeInto(driver, setup->frame.topLeft() + QPoint(274, 63), height);
    driver.KeyOn(*setup, "Return");
    if (!driver.WaitForNoWindow("Page Setup")) {
        why = "the page-setup dialog stayed";
        return false;
    }
    return true;
}

// The run of pixels along a line through the point (x, y) that the test holds, in pixels:
// across when vertical, else along.
int RunThrough(const QImage& image, int x, int y, bool vertical, const std::function<bool(QRgb)>& inRun)
{
    const auto at = [&](int i) { return vertical ? image.pixel(x, i) : image.pixel(i, y); };
    const int size = vertical ? image.height() : image.width();
    const int start = vertical ? y : x;
    if (start < 0 || start >= size || !inRun(at(start))) {
        return 0;
    }
    int first = start;
    int last = start;
    while (first > 0 && inRun(at(first - 1))) {
        --first;
    }
    while (last + 1 < size && inRun(at(last + 1))) {
        ++last;
    }
    return last - first + 1;
}
// Where the worksheet frame's top and left edges meet on a page rendered at the resolution:
// the first row and column with ink along most of the page.
std::optional<QPoint> FrameCorner(const QImage& page)
{
    const auto ink = [](QRgb pixel) { return qGray(pixel) < 245; };
    int frameTop = -1;
    for (int y = 0; y < page.height() / 2 && frameTop < 0; ++y) {
        frameTop = RunThrough(page, page.width() / 2, y, false, ink) > page.width() / 3 ? y : -1;
    }
    int frameLeft = -1;
    for (int x = 0; x < page.width() / 2 && frameLeft < 0; ++x) {
        frameLeft = RunThrough(page, x, page.height() / 2, true, ink) > page.height() / 3 ? x : -1;
    }
    if (frameTop < 0 || frameLeft < 0) {
        return std::nullopt;
    }
    return QPoint(frameLeft, frameTop);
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

// Page setup and print chosen from the menu bar, as a person does, into a PDF file at
// "Actual size": the page setup of the PDF printer says nothing on standard error, and the
// printed straight is as long as the layout holds it and as wide as the canvas draws it at
// the same scale.
TEST(PrintOnXTest, APrintoutFromTheMenusIsTrueToScaleAndDrawsTheTrackAsTheCanvasDoes)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    const MenuResources::SResources resources = MenuResources::ReadResources();
    ASSERT_FALSE(resources.bar.empty());
    CProgramDriver driver;
    const std::optional<SXWindow> window = driver.Start("every_kind_v5.wkst");
    ASSERT_TRUE(window.has_value()) << driver.Report("no window names the layout");
    ASSERT_TRUE(driver.CanvasOrigin().has_value()) << driver.Report("the canvas did not show");
    driver.WaitForWindowsToSettle();

    // The straight as the layout file holds it: its two ends on its centre line.
    const std::optional<SSavedLayout> layout = ReadSavedLayout(driver.LayoutPath());
    ASSERT_TRUE(layout.has_value());
    const SFixtureElement& fixture = kEveryKind[0];
    ASSERT_STREQ(fixture.kind, "straight");
    std::optional<std::pair<CPoint, CPoint>> ends;
    for (const SSavedElement& element : layout->elements) {
        if (!element.flex && element.ends.size() == 2 && std::abs(element.ends[0].y - fixture.hitY) < 1.0 &&
            std::abs(element.ends[1].y - fixture.hitY) < 1.0) {
            ends = std::pair{element.ends[0], element.ends[1]};
        }
    }
    ASSERT_TRUE(ends.has_value()) << "no straight along y " << fixture.hitY;
    const double length = std::hypot(ends->second.x - ends->first.x, ends->second.y - ends->first.y);
    const double leftEnd = std::min(ends->first.x, ends->second.x);
    // Across the straight a quarter along, clear of its name in the middle.
    const double acrossX = leftEnd + length / 4.0;

    const QColor background = CProgramDriver::SchemeBackground(2);
    const QImage screen = driver.Screenshot();
    const QPoint onCanvas = driver.AtMillimetres(acrossX, fixture.hitY);
    const double canvasWidth =
        RunThrough(screen, onCanvas.x(), onCanvas.y(), true, [&](QRgb pixel) { return QColor(pixel) != background; }) /
        CProgramDriver::kFixtureZoom;
    ASSERT_GT(canvasWidth, 2.0) << "the canvas draws no band";

    // Page setup: the program's own dialog for the PDF printer, and nothing on standard error.
    // A3 across (the item after A4, and the second orientation) holds the whole straight.
    std::string why;
    const std::string outputBefore = driver.Output();
    ASSERT_TRUE(ChooseFromMenuBar(driver, resources, cmd_PageSetup, why)) << driver.Report(why);
    const std::optional<SXWindow> setup = driver.WaitForWindow("Page Setup");
    ASSERT_TRUE(setup.has_value()) << driver.Report("no page-setup dialog");
    driver.WaitForWindowsToSettle();
    driver.Click(setup->frame.topLeft() + QPoint(270, 28));
    driver.WaitForWindowsToSettle();
    driver.Key("Down");
    driver.Key("Return");
    driver.WaitForWindowsToSettle();
    driver.Click(setup->frame.topLeft() + QPoint(292, 99));
    driver.KeyOn(*setup, "Return");
    ASSERT_TRUE(driver.WaitForNoWindow("Page Setup")) << driver.Report("the page-setup dialog stayed");
    EXPECT_EQ(driver.Output(), outputBefore) << "page setup wrote on standard error";

    // Print at "Actual size": the zoom pop-up's only item starting with "A".
    const std::optional<fs::path> pdf = PrintFromTheMenus(driver, resources, "A", why);
    ASSERT_TRUE(pdf.has_value()) << driver.Report(why);

    // At 300 dots an inch the layout's top-left is where the worksheet frame's top and left
    // edges meet: the first rows and columns with ink.
    const QImage page = PdfPage(*pdf, 300);
    ASSERT_FALSE(page.isNull()) << *pdf;
    const double dotsPerMM = 300 / 25.4;
    const auto ink = [](QRgb pixel) { return qGray(pixel) < 245; };
    const std::optional<QPoint> corner = FrameCorner(page);
    ASSERT_TRUE(corner.has_value()) << "no worksheet frame along the page's top and left";
    const int frameTop = corner->y();
    const int frameLeft = corner->x();
    const int centreRow = frameTop + int(std::lround(fixture.hitY * dotsPerMM));
    const int middle = frameLeft + int(std::lround((leftEnd + length / 2.0) * dotsPerMM));
    const double printedLength = RunThrough(page, middle, centreRow, false, ink) / dotsPerMM;
    EXPECT_NEAR(printedLength, length, 0.5);
    const double printedWidth =
        RunThrough(page, frameLeft + int(std::lround(acrossX * dotsPerMM)), centreRow, true, ink) / dotsPerMM;
    EXPECT_NEAR(printedWidth, canvasWidth, canvasWidth * 0.1) << "the canvas draws " << canvasWidth << " mm";
    EXPECT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.signal, 0) << driver.Report("Ctrl+Q did not end the program");
    EXPECT_PROGRAM_WELL(driver);
}

// A paper of its own size set up from the menus is the paper printed: the PDF printed with
// "Whole layout on one page" through the print dialog has the page size set up, and the
// layout on one page of it.
TEST(PrintOnXTest, APaperOfItsOwnSizeFromPageSetupIsThePaperPrinted)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    const MenuResources::SResources resources = MenuResources::ReadResources();
    ASSERT_FALSE(resources.bar.empty());
    CProgramDriver driver;
    const std::optional<SXWindow> window = driver.Start("every_kind_v5.wkst");
    ASSERT_TRUE(window.has_value()) << driver.Report("no window names the layout");
    driver.WaitForWindowsToSettle();

    // Page setup: 200 x 300 mm typed into the size fields (the paper pop-up follows).
    std::string why;
    ASSERT_TRUE(SetUpPaperOfItsOwnSize(driver, resources, "200", "300", why)) << driver.Report(why);

    // Print with "Whole layout on one page": the zoom pop-up's only item starting with "W".
    const std::optional<fs::path> pdf = PrintFromTheMenus(driver, resources, "W", why);
    ASSERT_TRUE(pdf.has_value()) << driver.Report(why);

    const std::optional<QSizeF> size = PdfPageSize(*pdf);
    ASSERT_TRUE(size.has_value()) << *pdf;
    const double pointsPerMM = 72.0 / 25.4;
    EXPECT_NEAR(size->width(), 200.0 * pointsPerMM, 0.5);
    EXPECT_NEAR(size->height(), 300.0 * pointsPerMM, 0.5);
    EXPECT_EQ(PdfPages(*pdf), 1);
    EXPECT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");

    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.signal, 0) << driver.Report("Ctrl+Q did not end the program");
    EXPECT_PROGRAM_WELL(driver);
}

// A piece placed from the palette in a fresh profile and printed at "Actual size", as a
// template is: across the printed piece its trackbed is light and its rails and outlines dark
// (it printed as one black band, which hid them).
TEST(PrintOnXTest, APieceFromThePalettePrintsWithItsRailsShowing)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    const MenuResources::SResources resources = MenuResources::ReadResources();
    ASSERT_FALSE(resources.bar.empty());
    CProgramDriver driver;
    const std::optional<SXWindow> window = driver.Start("every_kind_v5.wkst");
    ASSERT_TRUE(window.has_value()) << driver.Report("no window names the layout");
    ASSERT_TRUE(driver.CanvasOrigin().has_value()) << driver.Report("the canvas did not show");
    driver.WaitForWindowsToSettle();

    // Between the fixture's first two rows of elements, clear of both.
    const QPointF middle(200.0, 105.0);
    ASSERT_TRUE(RailsetPalette::DragTheFirstPieceTo(driver, driver.AtMillimetres(middle.x(), middle.y())));
    driver.Click(driver.AtMillimetres(kEmptyCanvas[0], kEmptyCanvas[1]));

    // A paper that holds the piece on the first page.
    std::string why;
    ASSERT_TRUE(SetUpPaperOfItsOwnSize(driver, resources, "400", "250", why)) << driver.Report(why);
    const std::optional<fs::path> pdf = PrintFromTheMenus(driver, resources, "A", why);
    ASSERT_TRUE(pdf.has_value()) << driver.Report(why);

    const QImage page = PdfPage(*pdf, 300);
    ASSERT_FALSE(page.isNull()) << *pdf;
    const std::optional<QPoint> corner = FrameCorner(page);
    ASSERT_TRUE(corner.has_value()) << "no worksheet frame along the page's top and left";
    const double dotsPerMM = 300 / 25.4;
    // A quarter along the piece, clear of its name in the middle; across its 32 mm trackbed.
    const int x = corner->x() + int(std::lround((middle.x() - RailsetPalette::kFirstPieceLength / 4.0) * dotsPerMM));
    const int centre = corner->y() + int(std::lround(middle.y() * dotsPerMM));
    const int halfBed = int(std::lround(14.0 * dotsPerMM));
    int light = 0;
    int dark = 0;
    for (int y = centre - halfBed; y <= centre + halfBed; ++y) {
        const int grey = qGray(page.pixel(x, y));
        light += grey > 150 && grey < 245 ? 1 : 0;
        dark += grey < 100 ? 1 : 0;
    }
    EXPECT_GT(light, halfBed) << "the printed trackbed is not light: " << light << " light dots of " << 2 * halfBed;
    EXPECT_GT(dark, 0) << "no rails printed on the piece";
    EXPECT_LT(dark, halfBed / 2) << "the piece printed dark: " << dark << " dark dots of " << 2 * halfBed;

    // Saved, so that Ctrl+Q asks nothing.
    EXPECT_TRUE(driver.SaveAndWait()) << driver.Report("the layout was not saved");
    const SProgramEnd end = driver.Quit();
    EXPECT_EQ(end.signal, 0) << driver.Report("Ctrl+Q did not end the program");
    EXPECT_PROGRAM_WELL(driver);
}
