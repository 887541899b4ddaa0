// Importing a layout of 5,000 elements (turnouts, straights and curves of two libraries,
// and a text every 50 elements) as the file search would, beside loading the same file with
// the planner's worksheet loader in the same run. Counters: files per second and the peak of
// heap memory of one import and of one load, and the import's ratios to the load. The
// planner's preferences are present, as on a user's machine.
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "bench/BenchHeap.h"
#include "importer/interface/MDImporterInterface.h"
#include "importer/plugin/GetMetadataForFile.h"
#include "platform/system/CPreferencesStore.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace ElementBuilders;
namespace fs = std::filesystem;

// The heap in use and its peak.
using namespace BenchHeap;

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kElements = 5000;
constexpr double kMiB = 1024.0 * 1024.0;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

struct SMeasure
{
    double seconds = 0;
    double peakBytes = 0;
};

template <class Work> SMeasure Measure(Work&& work)
{
    const std::size_t before = gLiveBytes;
    gPeakBytes = before;
    const auto t0 = Clock::now();
    work();
    const auto t1 = Clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), static_cast<double>(gPeakBytes - before)};
}

void WriteLayout(const fs::path& file)
{
    CWorksheet worksheet;
    worksheet.SetWidthHeight(200000, 200000);
    const auto turnout = Turnout();
    const auto straight = StraightElement(188.0);
    auto curve = Library("R2", "N Club");
    Append(*curve, Curve(0, 0, 437.5, 30.0));
    curve->AlignComponentsLeftTop(nullptr);
    const auto text = Text("Bahnhof\rNord");
    for (int i = 0; i < kElements; ++i) {
        const CCompositeItemGeometry* piece = i % 50 == 49 ? text.get()
                                              : i % 9 == 8 ? curve.get()
                                              : i % 3 == 2 ? straight.get()
                                                           : turnout.get();
        worksheet.AddItem(std::make_unique<CDDItem>(nullptr, 200.0 * (i % 500), 300.0 * (i / 500), piece));
    }
    Require(worksheet.Save(&file));
}

void ImportBesideLoad(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("bench_importer." + std::to_string(getpid()));
    fs::create_directories(folder / "config");
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const std::string domain = "org.quorvel.Quorvel";
    CPreferencesStore::Write(domain, "QVDefaultWSWidth", std::int32_t(5000));
    CPreferencesStore::Write(domain, "QVDefaultWSShowPrefix", true);
    Require(CPreferencesStore::Sync(domain));
    const fs::path file = folder / "layout.wkst";
    WriteLayout(file);

    SMeasure import;
    SMeasure load;
    for (auto _ : state) {
        const SMeasure i = Measure([&] {
            CFMutableDictionary attributes;
            Require(GetMetadataForFile(nullptr, &attributes, kQVLayoutTypeIdentifier, file));
        });
        const SMeasure l = Measure([&] {
            CWorksheet worksheet;
            Require(worksheet.Load(file) == CWorksheet::ELoadResult::kLoaded);
            Require(worksheet.GetElements().size() == kElements);
        });
        import.seconds += i.seconds;
        load.seconds += l.seconds;
        import.peakBytes = std::max(import.peakBytes, i.peakBytes);
        load.peakBytes = std::max(load.peakBytes, l.peakBytes);
        state.SetIterationTime(i.seconds);
    }
    const double files = static_cast<double>(state.iterations());
    state.counters["import_files_per_s"] = files / import.seconds;
    state.counters["load_files_per_s"] = files / load.seconds;
    state.counters["import_peak_MiB"] = import.peakBytes / kMiB;
    state.counters["load_peak_MiB"] = load.peakBytes / kMiB;
    state.counters["import_time_ratio_to_load"] = import.seconds / load.seconds;
    state.counters["import_peak_ratio_to_load"] = import.peakBytes / load.peakBytes;
    fs::remove_all(folder);
}
} // namespace

BENCHMARK(ImportBesideLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
