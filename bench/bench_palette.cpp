// The railset palette (horizontal, layout 2500, offscreen, drawn through the QPainter port)
// loading a track library of 1,000 pieces and painting its window, beside its baseline
// measured in the same run: the same library loaded alone (CRailSet::Load). Goal: at most
// three times the baseline. Times are the best of several rounds, so that a busy moment of
// the machine does not count.
#include "bench/BenchPlanner.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "app/Palette/CRSHorizontalPalette.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/system/Program.h"
#include "tests/support/ElementBuilders.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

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
    CBenchPlanner planner(argc, argv, "bench_palette");
    // The library in a bundle folder of the run's own.
    std::filesystem::create_directories(planner.Home() / "bundle" / "Railsets");
    qputenv("QV_BUNDLE_DIR", (planner.Home() / "bundle").string().c_str());
    WriteLibrary(planner.Home() / "bundle" / "Railsets" / kLibraryName);
    CRailsetFolder::ResetInstance();
    // As in the program, the parts read the preferences from its record.
    CQVPrefs prefs;
    EData.edPrefs = &prefs;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    EData.edPrefs = nullptr;
    CRailsetFolder::ResetInstance();
    return 0;
}
