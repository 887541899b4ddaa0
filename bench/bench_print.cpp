// Printing a layout of 20,000 elements (turnouts and straights in rows) into a PDF file of
// 12 pages (4 x 3 pages of A4 at 1200 dots per inch, no margins, no footline), beside the
// baseline of printing it at the same zoom onto one page of the same total size, measured in
// the same run. Goal: the 12 pages at most 1.5 times the one page: each element is drawn
// about once (on the pages it lies on), and the elements' boxes are worked out once a job.
//
// The same layout printed onto one page of A4 at a zoom whose image export (PNG) still fits
// in memory, beside that image export in the same run. Goal: the print job at most 2 times
// the image export, its PDF as small as the drawing allows (counters: both times, their
// ratio, the PDF's size).
//
// The same layout at 150 % (1.5 dots per millimetre) on 4 x 4 pages of A4 with the element
// names and joint heights on, beside the same job without them in the same run. Goal: the
// labelled job at most 2 times the plain one: the labels are worked out once a job, each page
// draws those that meet it, and texts of one colour reach the PDF file together.
// Times are the best of a few rounds.
#include "bench/BenchPlanner.h"
#include "bench/BenchSupport.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "app/AppQuorvel.h"
#include "output/Export/CGWorldToQTPicture.h"
#include "output/Export/CWorksheetToImageExporter.h"
#include "output/Printing/UPrintClasses.h"
#include "output/Printing/UPrintJob.h"
#include "output/Printing/tQVPrintOptions.h"
#include "tests/support/ElementBuilders.h"
#include "ui/toolkit/printing/LPrintSetup.h"
#include "ui/toolkit/printing/UPrintService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
using BenchSupport::Require;

constexpr int kElements = 20000;
constexpr int kColumns = 100;
constexpr double kPitchX = 220.0;
constexpr double kPitchY = 150.0;
constexpr int kRounds = 2;
constexpr int kResolution = 1200;
constexpr double kA4Width = 210.0;
constexpr double kA4Height = 297.0;
constexpr int kAcross = 4;
constexpr int kDown = 3;
// Dots (and pixels) per millimetre of the print beside the image export: an image of about
// 6,600 x 9,000 pixels.
constexpr double kExportZoom = 0.3;
// Dots per millimetre of 150 % in the print settings: 4 x 4 pages of A4.
constexpr double kLabelledZoom = 1.5;
constexpr int kLabelledPages = 16;

fs::path gFolder;

// The pages of a PDF file Qt wrote: its page objects.
int PdfPages(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
        pages += bytes.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
    }
    return pages;
}

void MakeLayout()
{
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& worksheet = *EData.edWorksheet;
    const int rows = (kElements + kColumns - 1) / kColumns;
    worksheet.SetWidthHeight(int(kColumns * kPitchX), int(rows * kPitchY + 100));
    worksheet.Settings().showGrid = false;
    const auto turnout = ElementBuilders::Turnout();
    const auto straight = ElementBuilders::StraightElement(188.0);
    for (int i = 0; i < kElements; ++i) {
        const CCompositeItemGeometry* piece = i % 2 ? straight.get() : turnout.get();
        worksheet.AddItem(std::make_unique<CDDItem>(nullptr, 10.0 + kPitchX * (i % kColumns),
                                                    10.0 + kPitchY * (i / kColumns), piece));
    }
}

// The zoom that puts the layout on 4 x 3 pages of A4 (a little under, so that no fifth
// column or fourth row begins).
double GridZoom()
{
    const CWorksheet& worksheet = *EData.edWorksheet;
    const double dotsPerMM = kResolution / 25.4;
    return 0.999 * std::min(kAcross * kA4Width * dotsPerMM / worksheet.Settings().width,
                            kDown * kA4Height * dotsPerMM / worksheet.Settings().height);
}

// Prints the open layout onto paper of the size at the zoom; the seconds it took.
double PrintOnPaper(AppQuorvel& app, CPdfFilePrintService& service, double widthMM, double heightMM, double zoom,
                    const char* name)
{
    LPrintSetup& spec = app.PrintSetup();
    SPageFormat format;
    format.widthMM = widthMM;
    format.heightMM = heightMM;
    format.marginLeftMM = format.marginTopMM = format.marginRightMM = format.marginBottomMM = 0.0;
    spec.SetPageFormat(format);
    spec.SetOfferedResolutions({{double(kResolution), double(kResolution)}});
    service.SetFile(gFolder / name);
    app.SetPrintSettingsDialog(
        [zoom](LCommander*, double& width, double& height, double, int, const SRect32&, tQVPrintOptions& options) {
            width *= zoom;
            height *= zoom;
            options.poZoom = zoom;
            options.poShowFootline = false;
            options.poOmitEmptyPages = false;
            return true;
        });
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto t0 = BenchSupport::Clock::now();
        app.HandlePrint();
        best = std::min(best, BenchSupport::Seconds(t0, BenchSupport::Clock::now()));
        Require(fs::exists(gFolder / name));
    }
    return best;
}

void PrintTwelvePages(benchmark::State& state)
{
    MakeLayout();
    auto app = std::make_unique<AppQuorvel>();
    CPdfFilePrintService service(gFolder / "grid.pdf");
    PrintService::Install(&service);
    const double zoom = GridZoom();
    double grid = 0;
    double single = 0;
    for (auto _ : state) {
        grid = PrintOnPaper(*app, service, kA4Width, kA4Height, zoom, "grid.pdf");
        single = PrintOnPaper(*app, service, kAcross * kA4Width, kDown * kA4Height, zoom, "single.pdf");
        state.SetIterationTime(grid);
    }
    PrintService::Install(nullptr);
    app.reset();
    C2DPainterIF::Instance()->Reset();
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    Require(PdfPages(gFolder / "grid.pdf") == kAcross * kDown);
    Require(PdfPages(gFolder / "single.pdf") == 1);
    state.counters["elements"] = kElements;
    state.counters["pages"] = PdfPages(gFolder / "grid.pdf");
    state.counters["kB_12_pages"] = double(fs::file_size(gFolder / "grid.pdf")) / 1024.0;
    state.counters["kB_one_page"] = double(fs::file_size(gFolder / "single.pdf")) / 1024.0;
    state.counters["ms_12_pages"] = 1e3 * grid;
    state.counters["ms_baseline_one_page"] = 1e3 * single;
    state.counters["ratio"] = grid / single;
    state.counters["ratio_goal"] = 1.5;
}
void PrintBesideImageExport(benchmark::State& state)
{
    MakeLayout();
    auto app = std::make_unique<AppQuorvel>();
    CPdfFilePrintService service(gFolder / "export_zoom.pdf");
    PrintService::Install(&service);
    CWorksheet& worksheet = *EData.edWorksheet;
    SImageExportOptions options;
    options.zoom = kExportZoom;
    options.width = UPrintJob::SizeAtZoom(worksheet.Settings().width, kExportZoom);
    options.height = UPrintJob::SizeAtZoom(worksheet.Settings().height, kExportZoom);
    const fs::path image = gFolder / "export_zoom.png";
    double print = 0;
    double exported = 1e9;
    for (auto _ : state) {
        print = PrintOnPaper(*app, service, kA4Width, kA4Height, kExportZoom, "export_zoom.pdf");
        for (int round = 0; round < kRounds; ++round) {
            const auto t0 = BenchSupport::Clock::now();
            Require(CWorksheetToImageExporter(&worksheet, options).ExportToFile(image, CGWorldToQTPicture::kPNG));
            exported = std::min(exported, BenchSupport::Seconds(t0, BenchSupport::Clock::now()));
        }
        state.SetIterationTime(print);
    }
    PrintService::Install(nullptr);
    app.reset();
    C2DPainterIF::Instance()->Reset();
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    Require(PdfPages(gFolder / "export_zoom.pdf") == 1);
    state.counters["elements"] = kElements;
    state.counters["image_width"] = options.width;
    state.counters["image_height"] = options.height;
    state.counters["kB_pdf"] = double(fs::file_size(gFolder / "export_zoom.pdf")) / 1024.0;
    state.counters["kB_png"] = double(fs::file_size(image)) / 1024.0;
    state.counters["ms_print"] = 1e3 * print;
    state.counters["ms_baseline_image_export"] = 1e3 * exported;
    state.counters["ratio"] = print / exported;
    state.counters["ratio_goal"] = 2.0;
}

void PrintWithLabels(benchmark::State& state)
{
    MakeLayout();
    auto app = std::make_unique<AppQuorvel>();
    CPdfFilePrintService service(gFolder / "plain.pdf");
    PrintService::Install(&service);
    // Heights on every track, not only on graded track (the new layout's default): the flat
    // layout's joints are labelled.
    int& flags = EData.edWorksheet->Settings().displayFlags;
    flags &= ~CWorksheet::kHeightsOnGradedTrackOnly;
    double labelled = 0;
    double plain = 0;
    for (auto _ : state) {
        flags &= ~(CWorksheet::kShowElementNames | CWorksheet::kShowJointHeights);
        plain = PrintOnPaper(*app, service, kA4Width, kA4Height, kLabelledZoom, "plain.pdf");
        flags |= CWorksheet::kShowElementNames | CWorksheet::kShowJointHeights;
        labelled = PrintOnPaper(*app, service, kA4Width, kA4Height, kLabelledZoom, "labelled.pdf");
        state.SetIterationTime(labelled);
    }
    PrintService::Install(nullptr);
    app.reset();
    C2DPainterIF::Instance()->Reset();
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    Require(PdfPages(gFolder / "plain.pdf") == kLabelledPages);
    Require(PdfPages(gFolder / "labelled.pdf") == kLabelledPages);
    state.counters["elements"] = kElements;
    state.counters["pages"] = kLabelledPages;
    state.counters["kB_labelled"] = double(fs::file_size(gFolder / "labelled.pdf")) / 1024.0;
    state.counters["kB_baseline_plain"] = double(fs::file_size(gFolder / "plain.pdf")) / 1024.0;
    state.counters["ms_labelled"] = 1e3 * labelled;
    state.counters["ms_baseline_plain"] = 1e3 * plain;
    state.counters["ratio"] = labelled / plain;
    state.counters["ratio_goal"] = 2.0;
}
} // namespace

BENCHMARK(PrintBesideImageExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrintTwelvePages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrintWithLabels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    {
        CBenchPlanner program(argc, argv, "bench_print");
        // The printout's own classes in place of the stand-ins the layouts were read with.
        UPrintClasses::RegisterClasses();
        CQVLayerNameResolver resolver;
        CLayer::ConfigureLayerNameResolver(&resolver);
        gFolder = program.Home() / "print";
        fs::create_directories(gFolder);

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        CLayer::ConfigureLayerNameResolver(nullptr);
    }
    return 0;
}
