#include "app/PrintFixture.h"
#include "app/ViewWindowFixture.h"
#include "support/DialogScripting.h"

#include "app/Dialogs/CPrintSettingsDialog.h"
#include "app/Dialogs/UZoomDialogs.h"

#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Drawing/UPrintingFlag.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Printing/CAssemblyHelperManager.h"
#include "output/Printing/PrintingIds.h"
#include "ui/canvas/Painters/CDisplayOptionsManager.h"

#include "platform/framework/LMenu.h"
#include "platform/framework/LMenuBar.h"

#include <QRegularExpression>

#include <cstdio>
#include <tuple>

// Whole print jobs into a PDF file, read back with the poppler tools.
class PrintJobTest : public CPrintFixture
{
protected:
    // The first and last column with ink in the rows from top to bottom; (-1, -1) for none.
    static std::pair<int, int> InkColumns(const QImage& page, int top, int bottom, int left, int right)
    {
        int first = -1;
        int last = -1;
        for (int x = left; x < right; ++x) {
            for (int y = top; y < bottom; ++y) {
                if (IsDark(page, x, y, 224)) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }

    void Print()
    {
        CServiceRecorder::Instance().Clear();
        App().ObeyCommand(cmd_Print, nullptr);
    }

    // Prints the worksheet of 400 x 200 mm true to scale on one page at 1200 dots an inch; the
    // drawing of the PDF file.
    std::string PrintOnOnePage()
    {
        UsePaper(1200, 18898, 9449);
        AnswerPrintSettings(1200 / 25.4, false, false);
        Print();
        EXPECT_EQ(PdfPages(), 1);
        return PdfContent();
    }

    // How often op occurs in the drawing of a PDF file.
    static std::size_t Occurrences(const std::string& content, const std::string& op)
    {
        std::size_t n = 0;
        for (std::size_t at = content.find(op); at != std::string::npos; at = content.find(op, at + 1)) {
            ++n;
        }
        return n;
    }
};

TEST_F(PrintJobTest, AStraightPrintsTrueToScaleAtActualAndHalfSize)
{
    Worksheet().SetWidthHeight(200, 100);
    Add(*ElementBuilders::StraightElement(100.0), 50.0, 40.0)->Deselect(1);
    const double zoom = 1200 / 25.4;
    for (const auto& [factor, millimetres] : {std::pair{1.0, 100.0}, std::pair{0.5, 50.0}}) {
        UsePaper(1200, 11000, 6000);
        AnswerPrintSettings(zoom * factor, false, false);
        Print();
        ASSERT_EQ(PdfPages(), 1);
        const QImage page = PdfPage(1, 300);
        ASSERT_FALSE(page.isNull());
        // 300 dots a inch: a millimetre is 11.81 pixels. The rows of the track, away from
        // the worksheet's edges.
        const double mm = 300 / 25.4;
        const auto [first, last] = InkColumns(page, int(20 * mm * factor), int(80 * mm * factor), int(10 * mm * factor),
                                              int(190 * mm * factor));
        ASSERT_GE(first, 0);
        EXPECT_NEAR(last - first + 1, millimetres * mm, 6.0) << "at " << factor;
    }
    // The layout's own zoom, the painter and the flag are as they were.
    EXPECT_EQ(Worksheet().GetZoomFactor(), 1.0);
    EXPECT_EQ(C2DPainterIF::Instance()->GetTargetView(), nullptr);
    EXPECT_FALSE(UPrintingFlag::IsPrinting());
}

TEST_F(PrintJobTest, TracksPrintInTheLayoutsOwnStyleAsTheCanvasDrawsThem)
{
    // The layout's style draws the trackbed as a band; the display options hold another
    // style (the centre line alone), which only the track-style dialog's preview sets.
    Worksheet().SetWidthHeight(200, 100);
    Worksheet().Settings().trackStyle = CDrawingOptions::kDefaultTrackStyle;
    CDisplayOptionsManager* display = CDisplayOptionsManager::Instance();
    const SInt32 displayed = display->GetTrackStyle();
    display->SetTrackStyle(CDrawingOptions::kOutlineOnly);
    Add(*ElementBuilders::StraightElement(100.0), 50.0, 40.0)->Deselect(1);
    UsePaper(300, 2400, 1200);
    AnswerPrintSettings(300 / 25.4, false, false);
    Print();
    display->SetTrackStyle(displayed);
    ASSERT_EQ(PdfPages(), 1);
    const QImage page = PdfPage(1, 300);
    ASSERT_FALSE(page.isNull());
    // Down a column across the middle of the straight: ink over the trackbed's width.
    const double mm = 300 / 25.4;
    int first = -1;
    int last = -1;
    for (int y = int(20 * mm); y < int(90 * mm); ++y) {
        if (IsDark(page, int(100 * mm), y, 224)) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    ASSERT_GE(first, 0) << "nothing printed";
    EXPECT_NEAR((last - first + 1) / mm, ElementBuilders::kTrackbed, ElementBuilders::kTrackbed * 0.1);
}

TEST_F(PrintJobTest, RailsAndOutlinesPrintNoThinnerThanATenthOfAMillimetre)
{
    // At 1200 dots an inch a line of one dot would be 0.02 mm: the rails and the trackbed's
    // edges across the straight, rendered at 2400 dots an inch.
    Worksheet().SetWidthHeight(200, 100);
    Worksheet().Settings().trackStyle = CDrawingOptions::kDefaultTrackStyle;
    auto straight = ElementBuilders::StraightElement(100.0);
    straight->SetFillColor({0xDDDD, 0xDDDD, 0xDDDD});
    Add(*straight, 50.0, 40.0)->Deselect(1);
    UsePaper(1200, 9600, 4800);
    AnswerPrintSettings(1200 / 25.4, false, false);
    Print();
    ASSERT_EQ(PdfPages(), 1);
    const double mm = 2400 / 25.4;
    const int top = int(30 * mm);
    const QImage strip = PdfPart(1, 2400, int(75 * mm), top, 4, int(55 * mm));
    ASSERT_FALSE(strip.isNull());
    std::vector<double> lines;
    for (int y = 0, run = 0; y <= strip.height(); ++y) {
        if (y < strip.height() && IsDark(strip, 2, y, 128)) {
            ++run;
        } else if (run > 0) {
            lines.push_back(run / mm);
            run = 0;
        }
    }
    // The trackbed's two edges and the two rails.
    ASSERT_EQ(lines.size(), 4u);
    for (const double width : lines) {
        EXPECT_GE(width, 0.1);
        EXPECT_LT(width, 0.2);
    }
}

TEST_F(PrintJobTest, AreasPrintAsOneFilledShapeEach)
{
    // A turnout's two trackbeds, a filled triangle and a filled circle, large on the page: as
    // rectangles of whole dots they were thousands; the background is one rectangle.
    Worksheet().SetWidthHeight(400, 200);
    Worksheet().Settings().trackStyle = CDrawingOptions::kDefaultTrackStyle;
    Add(*ElementBuilders::Turnout(), 10.0, 10.0)->Deselect(1);
    // Outlines of one pixel on the screen: lines, not areas.
    for (auto& area : {ElementBuilders::Polygon({{0, 0, 0}, {80, 10, 0}, {30, 70, 0}}, kPolySubTypePolygon, 0),
                       ElementBuilders::Circle(40.0, 0)}) {
        area->SetFillMode(true);
        area->SetFillColor({0x8000, 0x8000, 0x8000});
        Add(*area, area->GetDescription() == "Circle" ? 300.0 : 220.0, 100.0)->Deselect(1);
    }
    const std::string content = PrintOnOnePage();
    const auto count = [&](const std::string& op) { return Occurrences(content, op); };
    EXPECT_LE(count(" re\n"), 2u);
    EXPECT_LE(count("f*\n") + count("f\n"), 6u);
    EXPECT_GT(content.size(), 100u) << "no drawing in the PDF file";

    // Filled as they were: the circle's and the triangle's middles in their grey.
    const QImage page = PdfPage(1, 100);
    ASSERT_FALSE(page.isNull());
    const double mm = 100 / 25.4;
    EXPECT_NEAR(qGray(page.pixel(int(340 * mm), int(140 * mm))), 0x80, 8);
    EXPECT_NEAR(qGray(page.pixel(int(256 * mm), int(127 * mm))), 0x80, 8);
}

TEST_F(PrintJobTest, ThickOutlinesPrintAsOneStrokeEachTrueToScale)
{
    // A circle and a triangle outlined 3 mm thick, not filled, large on the page: as rows of
    // whole dots the circle's outline alone was thousands of rectangles.
    Worksheet().SetWidthHeight(400, 200);
    auto circle = ElementBuilders::Circle(40.0, 3);
    auto triangle = ElementBuilders::Polygon({{0, 0, 0}, {120, 0, 0}, {60, 100, 0}}, kPolySubTypePolygon, 3);
    for (const auto& [outline, x, y] : {std::tuple{circle.get(), 40.0, 60.0}, {triangle.get(), 220.0, 50.0}}) {
        outline->SetFillMode(false);
        Add(*outline, x, y)->Deselect(1);
    }
    const std::string content = PrintOnOnePage();
    const auto count = [&](const std::string& op) { return Occurrences(content, op); };
    EXPECT_LE(count(" re\n"), 2u);
    EXPECT_LE(count("S\n"), 6u);
    EXPECT_GT(content.size(), 100u) << "no drawing in the PDF file";

    // 3 mm of ink: across the circle's left side at its middle (inside from its box's edge
    // at 40 mm), and down through the triangle's upper side (centred on it at 50 mm).
    const QImage page = PdfPage(1, 300);
    ASSERT_FALSE(page.isNull());
    const double mm = 300 / 25.4;
    const auto [first, last] = InkColumns(page, int(99.5 * mm), int(100.5 * mm), int(30 * mm), int(60 * mm));
    EXPECT_NEAR(first / mm, 40.0, 0.2);
    EXPECT_NEAR((last - first + 1) / mm, 3.0, 0.2);
    int top = -1;
    int bottom = -1;
    for (int y = int(40 * mm); y < int(60 * mm); ++y) {
        if (IsDark(page, int(280 * mm), y)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "the triangle's side is not printed";
    EXPECT_NEAR(top / mm, 48.5, 0.2);
    EXPECT_NEAR((bottom - top + 1) / mm, 3.0, 0.2);
}

TEST_F(PrintJobTest, LabelsOfOneColourPrintTogetherUnlessAnotherColourLiesBetween)
{
    // Names outlined (a light halo drawn first, the name over it): Alpha and Beta far apart,
    // Gamma nearly on Alpha. The halos of Alpha and Beta go as one text and their names as
    // another; Gamma's halo covers Alpha's name, and its name its halo, in that order.
    Worksheet().SetWidthHeight(400, 200);
    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames | CWorksheet::kOutlineNames;
    Worksheet().Settings().nameColor = {0, 0, 0};
    for (const auto& [name, x] : {std::pair{"Alpha", 50.0}, {"Beta", 300.0}, {"Gamma", 52.0}}) {
        auto circle = ElementBuilders::Circle(10.0);
        circle->SetName(name);
        Add(*circle, x, 50.0)->Deselect(1);
    }
    const std::string content = PrintOnOnePage();
    // Each text object's colour (its fill's grey) and glyphs, in order.
    std::vector<std::pair<std::string, int>> texts;
    for (std::size_t at = content.find("BT\n"); at != std::string::npos; at = content.find("BT\n", at + 3)) {
        const std::size_t colour = content.rfind(" scn", at);
        const std::size_t from = content.rfind("cs ", colour);
        ASSERT_NE(from, std::string::npos);
        const std::string grey = content.substr(from + 3, content.find(' ', from + 3) - from - 3);
        const std::size_t end = content.find("ET\n", at);
        int glyphs = 0;
        for (std::size_t g = content.find(" Tj", at); g < end; g = content.find(" Tj", g + 3)) {
            ++glyphs;
        }
        texts.emplace_back(grey.substr(0, 4), glyphs);
    }
    const std::vector<std::pair<std::string, int>> expected{{"0.94", 4 * 9}, {"0", 9}, {"0.94", 4 * 5}, {"0", 5}};
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(QString::fromStdString(PdfText(1)).contains("Beta"));
}

TEST_F(PrintJobTest, EmptyPagesAreLeftOutAndEachPageKeepsItsNumber)
{
    // 1200 x 800 mm at 2 dots a millimetre on 1000 x 1400-dot pages: 3 x 2 pages, of which
    // the middle column holds nothing.
    Worksheet().SetWidthHeight(1200, 800);
    const auto circle = ElementBuilders::Circle(10.0);
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {1100.0, 100.0}, {100.0, 750.0}, {1100.0, 750.0}}) {
        Add(*circle, x, y)->Deselect(1);
    }
    UsePaper(120, 1000, 1400);
    AnswerPrintSettings(2.0, true, false);
    Print();
    EXPECT_EQ(PdfPages(), 6);
    EXPECT_EQ(StatusText(), "6 pages printed.");

    AnswerPrintSettings(2.0, true, true);
    Print();
    ASSERT_EQ(PdfPages(), 4);
    const int numbers[] = {1, 3, 4, 6};
    for (int page = 1; page <= 4; ++page) {
        const QString text = QString::fromStdString(PdfText(page));
        EXPECT_TRUE(text.contains(QRegularExpression(QString("Page:\\s*%1\\b").arg(numbers[page - 1]))))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Layout:")) << text.toStdString();
    }
    // The count is the whole grid's, printed or not.
    EXPECT_EQ(StatusText(), "6 pages printed.");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(PrintJobTest, EveryPageAndItsFootlineStartFromThePagesPenAndColour)
{
    // A grid, names in pink and height labels: the print view draws in colours of its own on
    // every page; the footline below it and the next page begin in black all the same.
    Worksheet().SetWidthHeight(1200, 800);
    Worksheet().Settings().showGrid = true;
    Worksheet().Settings().nameColor = {0xFFFF, 0x4000, 0x8000};
    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames | CWorksheet::kShowJointHeights;
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {1100.0, 100.0}, {100.0, 750.0}, {1100.0, 750.0}}) {
        Add(*ElementBuilders::Circle(10.0), x, y)->Deselect(1);
    }
    Add(*ElementBuilders::StraightElement(300.0), 450.0, 300.0)->Deselect(1);
    // 2 dots a millimetre at 120 dpi on pages of 1000 x 1400 dots: 3 x 2 pages, the footline
    // the bottom 23 dots of each.
    const int footline = 1400 * 14 / 842;
    for (const bool marks : {false, true}) {
        UsePaper(120, 1000, 1400);
        AnswerPrintSettings(2.0, true, false, marks);
        Print();
        ASSERT_EQ(PdfPages(), 6);
        for (int number = 1; number <= 6; ++number) {
            const QImage page = PdfPageInColour(number, 120);
            ASSERT_FALSE(page.isNull());
            int darkest = 255;
            for (int y = page.height() - footline; y < page.height(); ++y) {
                for (int x = 0; x < page.width(); ++x) {
                    const QColor c = page.pixelColor(x, y);
                    EXPECT_TRUE(std::abs(c.red() - c.green()) <= 2 && std::abs(c.green() - c.blue()) <= 2)
                        << "page " << number << " marks " << marks << ": the footline is coloured at " << x << ", "
                        << y;
                    darkest = std::min(darkest, c.red());
                    if (::testing::Test::HasFailure()) {
                        return;
                    }
                }
            }
            EXPECT_LT(darkest, 64) << "page " << number << " marks " << marks << ": the footline is not black";
            if (number == 1) {
                // The worksheet frame's top edge.
                EXPECT_LT(qGray(page.pixel(page.width() / 2, 0)), 64) << "marks " << marks;
            }
        }
    }
}

TEST_F(PrintJobTest, AssemblyMarksPrintTheirQuartersOnBothPagesOfEachEdge)
{
    // 300 dots per inch, pages of 1000 x 1400 dots, 2 dots a millimetre, no footline:
    // d = 94, r = 47; the panels are the pages.
    const int W = 1000;
    const int H = 1400;
    const int r = CAssemblyHelperManager::Diameter(300) / 2;
    ASSERT_EQ(r, 47);
    struct SCase
    {
        int widthMM;
        int heightMM;
        int pages;
    };
    for (const SCase& job : {SCase{1000, 1400, 4}, SCase{1500, 700, 3}, SCase{500, 700, 1}}) {
        Worksheet().SetWidthHeight(job.widthMM, job.heightMM);
        UsePaper(300, W, H);
        AnswerPrintSettings(2.0, false, false, true, false);
        Print();
        ASSERT_EQ(PdfPages(), job.pages);
        const int across = job.widthMM * 2 / W;
        std::vector<QImage> pages;
        for (int page = 1; page <= job.pages; ++page) {
            pages.push_back(PdfPage(page, 300));
            ASSERT_FALSE(pages.back().isNull());
        }
        for (int page = 1; page <= job.pages; ++page) {
            const int column = (page - 1) % across;
            const bool rightNeighbour = column + 1 < across;
            const bool below = page + across <= job.pages;
            // A mark on the right edge: centred on it, d below the middle; its top and
            // bottom quarters are dark on this page and on the next.
            const int cy = H - (H - 2 * r) / 2 + r;
            const QImage& left = pages[std::size_t(page - 1)];
            EXPECT_EQ(IsDark(left, W - r / 3, cy - r * 6 / 10), rightNeighbour) << "page " << page;
            EXPECT_EQ(IsDark(left, W - r / 3, cy + r * 6 / 10), rightNeighbour) << "page " << page;
            if (rightNeighbour) {
                const QImage& right = pages[std::size_t(page)];
                EXPECT_TRUE(IsDark(right, r / 3, cy - r * 6 / 10)) << "page " << page + 1;
                EXPECT_TRUE(IsDark(right, r / 3, cy + r * 6 / 10)) << "page " << page + 1;
            }
            // A mark on the bottom edge: centred on it, d right of the middle; its left and
            // right quarters are dark on this page and on the one below.
            const int cx = W - (W - 2 * r) / 2 + r;
            EXPECT_EQ(IsDark(left, cx - r * 6 / 10, H - r / 3), below) << "page " << page;
            EXPECT_EQ(IsDark(left, cx + r * 6 / 10, H - r / 3), below) << "page " << page;
            if (below) {
                const QImage& lower = pages[std::size_t(page - 1 + across)];
                EXPECT_TRUE(IsDark(lower, cx - r * 6 / 10, r / 3)) << "page " << page + across;
                EXPECT_TRUE(IsDark(lower, cx + r * 6 / 10, r / 3)) << "page " << page + across;
            }
        }
    }
}

TEST_F(PrintJobTest, APaperThePrinterCannotTakeIsRefusedBeforeAnythingIsPrinted)
{
    // A PDF page is at most 200 inches (5080 mm) a side.
    Worksheet().SetWidthHeight(200, 100);
    Add(*ElementBuilders::StraightElement(100.0), 50.0, 40.0)->Deselect(1);
    AnswerPrintSettings(1.0, false, false);
    const struct
    {
        double width, height;
        bool printed;
    } cases[] = {{200.0, 300.0, true}, {10000.0, 10000.0, false}, {300.0, 6000.0, false}, {5000.0, 800.0, true}};
    for (const auto& c : cases) {
        std::filesystem::remove(mPdf);
        CServiceRecorder::Instance().Clear();
        SPageFormat format;
        format.widthMM = c.width;
        format.heightMM = c.height;
        App().PrintSetup().SetPageFormat(format);
        App().ObeyCommand(cmd_Print, nullptr);
        const std::string size = VKUStr::Format("%.1f x %.1f mm", c.width, c.height);
        EXPECT_EQ(std::filesystem::exists(mPdf), c.printed) << size;
        if (c.printed) {
            EXPECT_TRUE(Alerts().empty()) << size;
            const std::string info = Run("pdfinfo", {QString::fromStdString(mPdf.string())});
            const auto at = info.find("Page size:");
            double width = 0.0;
            double height = 0.0;
            ASSERT_NE(at, std::string::npos) << info;
            ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
            EXPECT_NEAR(width, c.width * 72.0 / 25.4, 0.5) << size;
            EXPECT_NEAR(height, c.height * 72.0 / 25.4, 0.5) << size;
        } else {
            ASSERT_EQ(Alerts().size(), 1u) << size;
            EXPECT_NE(Alerts()[0].text.find(size), std::string::npos) << Alerts()[0].text;
        }
    }
}

TEST_F(PrintJobTest, ACancelledDialogPrintsNothingAndAChangedFootlineMarksTheLayout)
{
    Worksheet().SetWidthHeight(200, 100);
    UsePaper(300, 2000, 2000);
    EData.edModified = false;
    App().SetPrintSettingsDialog(
        [](LCommander*, double&, double&, double, int, const SRect32&, tQVPrintOptions& options) {
            options.poZoom = 1.0;
            options.poFootlineText = "Station yard";
            return true;
        });
    mService->CancelNextPrint();
    Print();
    EXPECT_FALSE(std::filesystem::exists(mPdf));
    EXPECT_EQ(StatusText(), Text300(PrintingIds::kPrintCancelled));
    EXPECT_EQ(Worksheet().Settings().storedText, "Station yard");
    EXPECT_TRUE(EData.edModified);

    // Cancelling the settings ends before the print dialog.
    App().SetPrintSettingsDialog(
        [](LCommander*, double&, double&, double, int, const SRect32&, tQVPrintOptions&) { return false; });
    const int dialogs = mService->PrintDialogs();
    Print();
    EXPECT_EQ(mService->PrintDialogs(), dialogs);
}

// The application's documents with the worksheet window, for the page format kept with a
// layout.
class PageFormatDocumentsTest : public CViewWindowFixture
{
protected:
    void SetUp() override
    {
        CViewWindowFixture::SetUp();
        // The stand-in has none of the information window's fields.
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kInformationWindow);
        mMenuBar = std::make_unique<LMenuBar>();
        mMenuBar->InstallMenu(std::make_unique<LMenu>(201, "Open Recent"), hierMenu);
        char pattern[] = "/tmp/qv-pageformat-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        mFolder = pattern;
        mService = std::make_unique<CPdfFilePrintService>(mFolder / "out.pdf");
        PrintService::Install(mService.get());
    }

    void TearDown() override
    {
        PrintService::Install(nullptr);
        mService.reset();
        mMenuBar.reset();
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
        CViewWindowFixture::TearDown();
    }

    std::unique_ptr<LMenuBar> mMenuBar;
    std::filesystem::path mFolder;
    std::unique_ptr<CPdfFilePrintService> mService;
};

TEST_F(PageFormatDocumentsTest, PageSetupIsKeptWithTheLayoutAndADamagedOneOpensWithTheDefault)
{
    LPrintSetup& spec = App().PrintSetup();
    SPageFormat format;
    format.widthMM = 297.0;
    format.heightMM = 420.0;
    format.landscape = true;
    format.marginLeftMM = 5.0;
    format.marginTopMM = 6.0;
    format.marginRightMM = 7.0;
    format.marginBottomMM = 8.0;
    spec.SetPageFormat(format);
    App().ObeyCommand(cmd_PageSetup, nullptr);
    EXPECT_EQ(mService->PageSetups(), 1);

    const std::vector<std::uint8_t> block = spec.FlattenPageFormat();
    spec.SetDefaultPageFormat();
    ASSERT_TRUE(spec.UnflattenPageFormat(block));
    const SPageFormat back = spec.GetPageFormat();
    EXPECT_NEAR(back.widthMM, 297.0, 0.01);
    EXPECT_NEAR(back.heightMM, 420.0, 0.01);
    EXPECT_TRUE(back.landscape);
    EXPECT_NEAR(back.marginLeftMM, 5.0, 0.01);
    EXPECT_NEAR(back.marginBottomMM, 8.0, 0.01);

    // Through a saved layout: the block goes with the file and comes back on opening.
    const std::filesystem::path file = mFolder / "Layout.wkst";
    ASSERT_TRUE(App().SaveWorksheet(&file));
    spec.SetDefaultPageFormat();
    App().OpenWorksheet(&file);
    ASSERT_NE(Worksheet().GetFSSpec(), nullptr);
    EXPECT_TRUE(spec.GetPageFormat().landscape);
    EXPECT_NEAR(spec.GetPageFormat().widthMM, 297.0, 0.01);

    // Damaged blocks: cut short, a wrong version, margins larger than the paper.
    std::vector<std::vector<std::uint8_t>> damaged{{'Q', 'V', 'P', 'F'}, block, block, {}};
    damaged[1][5] = 9;
    damaged[2][15] = 0x7F; // left margin beyond any paper
    for (const auto& bytes : damaged) {
        spec.SetPageFormat(format);
        EXPECT_FALSE(spec.UnflattenPageFormat(bytes));
        EXPECT_FALSE(spec.GetPageFormat().landscape);
        EXPECT_NEAR(spec.GetPageFormat().widthMM, 210.0, 0.01);
    }
    Worksheet().SetPageFormat(damaged[1]);
    ASSERT_EQ(Worksheet().SavePageFormat(), 0);
    spec.SetPageFormat(format);
    App().OpenWorksheet(&file);
    ASSERT_NE(Worksheet().GetFSSpec(), nullptr);
    EXPECT_FALSE(spec.GetPageFormat().landscape);
}

// The print command with its own print-settings dialog, answered by a scripted user.
class PrintSettingsJobTest : public TDialogScripting<CPrintFixture>
{
protected:
    void SetUp() override
    {
        TDialogScripting<CPrintFixture>::SetUp();
        CPrintSettingsDialog::Instance().Reset();
        StartScript();
    }

    void TearDown() override
    {
        EndScript();
        CPrintSettingsDialog::Instance().Reset();
        TDialogScripting<CPrintFixture>::TearDown();
    }

    // The next print run chooses "Whole layout on one page", the footline on or off.
    void AnswerWholeLayoutOnOnePage(bool footline)
    {
        Script([] { return CPrintSettingsDialog::Instance().GetDialog(); });
        if (!footline) {
            Do([](LWindow& dialog) { VKUPP::SetCtrlValue(&dialog, UZoomDialogs::kShowFootline, 0, false); });
        }
        Do([](LWindow& dialog) {
            VKUPP::SetPopupItem(&dialog, UZoomDialogs::kZoomPopup, kMetaZoomFak_PaperSize + UZoomDialogs::kPercentItems,
                                false);
        });
        ClickOn(msg_OK);
    }

    void Print()
    {
        CServiceRecorder::Instance().Clear();
        App().ObeyCommand(cmd_Print, nullptr);
    }

    // The lowest row with ink in the middle column of the page, from the bottom.
    static int LowestInk(const QImage& page)
    {
        for (int y = page.height() - 1; y >= 0; --y) {
            if (IsDark(page, page.width() / 2, y, 224)) {
                return y;
            }
        }
        return -1;
    }
};

TEST_F(PrintSettingsJobTest, TheWholeLayoutOnOnePageFitsWithItsFootline)
{
    // 180 x 260 mm paper at 300 dpi without margins; a layout 1000 x 1500 mm is limited by its
    // height. A rectangle fills the layout's last 20 mm, so a page below would not be empty.
    Worksheet().SetWidthHeight(1000, 1500);
    Add(*ElementBuilders::Rectangle(1000.0, 20.0, 3), 0.0, 1480.0)->Deselect(1);
    const int width = 2126;
    const int height = 3071;
    for (const bool footline : {true, false}) {
        UsePaper(300, width, height);
        AnswerWholeLayoutOnOnePage(footline);
        Print();
        ASSERT_EQ(PdfPages(), 1) << "footline " << footline;
        EXPECT_EQ(StatusText(), "1 page printed.") << "footline " << footline;
        const QImage page = PdfPage(1, 300);
        ASSERT_FALSE(page.isNull());
        // The rectangle's bottom is printed: above the footline, or on the paper's last rows.
        const int footlineTop = footline ? height - height * 14 / 842 : height;
        EXPECT_GT(LowestInk(page), footlineTop - 30) << "footline " << footline;
        EXPECT_LE(LowestInk(page), footlineTop) << "footline " << footline;
    }
}
