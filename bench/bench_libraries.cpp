// The libraries folder of a big installation, beside a plain baseline measured in the same
// run: 50 libraries of 500 pieces each (straights, curves and turnouts) in nested folders.
//  FolderScan: finding and scanning the folder (the start-up list of libraries, which reads
//    only the headers) against reading every file's bytes raw; libraries per second and the
//    ratio of the two times.
//  LoadAll: loading every library whole against the same raw read (target: within 8 times).
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "bench/BenchSupport.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ElementBuilders;
namespace fs = std::filesystem;
using namespace BenchSupport;

namespace
{
constexpr int kLibraries = 50;
constexpr int kPieces = 500;

// A bundle folder whose "Railsets" holds the libraries, ten to a sub-folder; removed at exit.
class CLibraryBundle
{
public:
    CLibraryBundle() : mBundle(fs::temp_directory_path() / ("bench_libraries." + std::to_string(getpid())))
    {
        for (int i = 0; i < kLibraries; ++i) {
            const fs::path folder = mBundle / "Railsets" / ("Maker " + std::to_string(i / 10));
            fs::create_directories(folder);
            const fs::path file = folder / ("Library " + std::to_string(i) + ".rset");
            CRailSet library(file);
            for (int k = 0; k < kPieces; ++k) {
                const std::string name = std::to_string(i) + "-" + std::to_string(k);
                switch (k % 3) {
                case 0:
                    library.GetElements().push_back(StraightElement(50.0 + k, name));
                    break;
                case 1: {
                    auto e = ElementBuilders::Library(name);
                    Append(*e, Curve(0, 0, 300.0 + k, 15.0));
                    e->AlignComponentsLeftTop(nullptr);
                    library.GetElements().push_back(std::move(e));
                    break;
                }
                default:
                    library.GetElements().push_back(Turnout(name));
                    break;
                }
            }
            Require(library.Save());
            mFiles.push_back(file);
        }
        setenv("QV_BUNDLE_DIR", mBundle.c_str(), 1);
    }
    ~CLibraryBundle()
    {
        std::error_code ignored;
        fs::remove_all(mBundle, ignored);
    }

    const std::vector<fs::path>& Files() const { return mFiles; }

private:
    fs::path mBundle;
    std::vector<fs::path> mFiles;
};

const CLibraryBundle& Bundle()
{
    static const CLibraryBundle bundle;
    return bundle;
}

void FolderScan(benchmark::State& state)
{
    const CLibraryBundle& bundle = Bundle();
    double scan = 0;
    double raw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CRailsetFolder::ResetInstance();
        Require(CRailsetFolder::Instance()->GetEntries().size() == kLibraries);
        const auto t1 = Clock::now();
        scan += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
        raw += RawRead(bundle.Files());
    }
    CRailsetFolder::ResetInstance();
    state.counters["libraries_per_s"] = kLibraries * static_cast<double>(state.iterations()) / scan;
    state.counters["scan_ratio_to_raw_read"] = scan / raw;
}

void LoadAll(benchmark::State& state)
{
    const CLibraryBundle& bundle = Bundle();
    double load = 0;
    double raw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const fs::path& file : bundle.Files()) {
            CRailSet library(file);
            Require(library.Load() == CRailSet::kLoadOK && library.GetNumberOfElements() == kPieces);
        }
        const auto t1 = Clock::now();
        load += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
        raw += RawRead(bundle.Files());
    }
    state.counters["pieces_per_s"] = kLibraries * kPieces * static_cast<double>(state.iterations()) / load;
    state.counters["load_ratio_to_raw_read"] = load / raw;
}
} // namespace

BENCHMARK(FolderScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(LoadAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
