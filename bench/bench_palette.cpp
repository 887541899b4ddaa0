// The railset palette (horizontal, layout 2500, offscreen, drawn through the QPainter port)
// loading a track library of 1,000 pieces and painting its window, beside its baseline
// measured in the same run: the same library loaded alone (CRailSet::Load). Goal: at most
// three times the baseline. Times are the best of several rounds, so that a busy moment of
// the machine does not count.
#include "bench/BenchSupport.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "app/Palette/CRSHorizontalPalette.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "tests/support/ElementBuilders.h"
#include "ui/canvas/UCanvasClasses.h"
#include "ui/toolkit/CQVWindows.h"

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
using BenchSupport::Best;
using BenchSupport::Require;

constexpr int kPieces = 1000;
constexpr int kRounds = 10;
const char* const kLibraryName = "Bench.rset";

// A library of straights and turnouts of different lengths in the bundle's Railsets folder.
void WriteLibrary(const std::filesystem::path& file)
{
    CRailSet library(file);
    library.SetModelScale(kModelScaleH0);
    library.SetTrackGauge(16.5);
    for (int i = 0; i < kPieces; ++i) {
        const std::string name = "P" + std::to_string(10000 + i);
        auto piece =
            i % 3 == 0 ? ElementBuilders::Turnout(name) : ElementBuilders::StraightElement(50.0 + i % 200, name);
        library.GetElements().push_back(std::move(piece));
    }
    Require(library.Save());
}

void LoadAndPaint(benchmark::State& state)
{
    const std::filesystem::path file = Program::BundleDir() / "Railsets" / kLibraryName;
    LCommander application(nullptr);
    CQVWindows::Instance().Reset();
    CRSHorizontalPalette palette(kModelScaleH0, nullptr, &application);
    const SDimension32 size = palette.GetWindow()->GetFrameSize();
    QImage image(size.width, size.height, QImage::Format_RGB32);
    double library = 0.0;
    double paletteTime = 0.0;
    for (auto _ : state) {
        library = Best(kRounds, [&](int) {
            CRailSet alone(file);
            Require(alone.Load() == CRailSet::kLoadOK);
            benchmark::DoNotOptimize(alone.GetNumberOfElements());
        });
        paletteTime = Best(kRounds, [&](int) {
            Require(palette.LoadRailSetToPalette(kLibraryName));
            image.fill(Qt::white);
            CQtDrawPort port(&image);
            StDrawPortSetter current(&port);
            palette.GetWindow()->Draw(nullptr);
        });
        state.SetIterationTime(paletteTime);
    }
    Require(palette.GetPlacedCount() == kPieces);
    state.counters["ms_load_library"] = 1e3 * library;
    state.counters["ms_load_into_palette_and_paint"] = 1e3 * paletteTime;
    state.counters["ratio_to_library_load"] = paletteTime / library;
    state.counters["ratio_goal"] = 3;
}
} // namespace

BENCHMARK(LoadAndPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QV_BUNDLE_DIR")) {
        const auto exe = std::filesystem::read_symlink("/proc/self/exe");
        qputenv("QV_BUNDLE_DIR", (exe.parent_path().parent_path() / "bundle").string().c_str());
    }
    const auto home = std::filesystem::temp_directory_path() / ("bench_palette." + std::to_string(getpid()));
    for (const char* dir : {"config", "data", "state", "bundle/Railsets"}) {
        std::filesystem::create_directories(home / dir);
    }
    qputenv("XDG_CONFIG_HOME", (home / "config").string().c_str());
    qputenv("XDG_DATA_HOME", (home / "data").string().c_str());
    qputenv("XDG_STATE_HOME", (home / "state").string().c_str());
    int result = 0;
    {
        QApplication app(argc, argv);
        UQtStartup::AfterApplicationCreated();
        CQtTextMeasurer measurer;
        TextMeasurer::Install(&measurer);
        CQtServices services(true);
        auto texts = std::make_shared<CLanguageResources>();
        Require(texts->Load(Program::BundleDir() / "Language Support" / "en.qv"));
        CLanguageResources::SetCurrent(texts);
        URegistrar::RegisterStandardClasses();
        UCanvasClasses::RegisterClasses();
        CLayoutResources::SError error;
        auto layouts =
            CLayoutResources::ReadFile(Program::BundleDir() / "Language Support" / "layouts.qv", *texts, &error);
        Require(layouts != nullptr);
        UReanimator::SetResources(layouts);
        // The library in a bundle folder of the run's own.
        qputenv("QV_BUNDLE_DIR", (home / "bundle").string().c_str());
        WriteLibrary(home / "bundle" / "Railsets" / kLibraryName);
        CRailsetFolder::ResetInstance();
        // As in the program, the parts read the preferences from its record.
        CQVPrefs prefs;
        EData.edPrefs = &prefs;

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        EData.edPrefs = nullptr;
        CRailsetFolder::ResetInstance();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        TextMeasurer::Install(nullptr);
    }
    std::filesystem::remove_all(home);
    return result;
}
