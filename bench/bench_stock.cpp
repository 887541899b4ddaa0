// Loading a stock of 1,000 items spread over 20 libraries of 50 pieces each, beside a plain
// baseline measured in the same run: reading the bytes of the stock file and of the 20
// library files raw. Each library is read once per load, whatever the number of its items.
// Counters: items_per_s and load_ratio_to_raw_read (stock load time / raw read time).
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "bench/BenchSupport.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
constexpr int kLibraries = 20;
constexpr int kPieces = 50;
constexpr int kItems = kLibraries * kPieces;

// A bundle folder whose "Railsets" holds the libraries, and a stock file naming every piece of
// every library; removed at exit.
class CStockBundle
{
public:
    CStockBundle() : mBundle(fs::temp_directory_path() / ("bench_stock." + std::to_string(getpid())))
    {
        fs::create_directories(mBundle / "Railsets");
        CStock stock;
        for (int i = 0; i < kLibraries; ++i) {
            const fs::path file = mBundle / "Railsets" / ("Library " + std::to_string(i) + ".rset");
            CRailSet library(file);
            for (int k = 0; k < kPieces; ++k) {
                const std::string name = std::to_string(i) + "-" + std::to_string(k);
                library.GetElements().push_back(k % 2 ? Turnout(name) : StraightElement(50.0 + k, name));
                auto entry = std::make_unique<CCountedCIG>(library.GetElements().back().get(), k + 1);
                entry->SetRailsetName(library.GetName());
                Require(stock.AddElement(entry) == 1);
            }
            Require(library.Save());
            mFiles.push_back(file);
        }
        mStockFile = mBundle / "Stock.xml";
        Require(stock.SaveToFile(mStockFile));
        mFiles.push_back(mStockFile);
        setenv("QV_BUNDLE_DIR", mBundle.c_str(), 1);
        CRailsetFolder::ResetInstance();
        Require(CRailsetFolder::Instance()->GetEntries().size() == kLibraries);
    }
    ~CStockBundle()
    {
        std::error_code ignored;
        fs::remove_all(mBundle, ignored);
    }

    const std::vector<fs::path>& Files() const { return mFiles; }
    const fs::path& StockFile() const { return mStockFile; }

private:
    fs::path mBundle;
    fs::path mStockFile;
    std::vector<fs::path> mFiles;
};

void LoadStock(benchmark::State& state)
{
    static const CStockBundle bundle;
    CStock stock;
    double load = 0;
    double raw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Require(stock.LoadFromFile(bundle.StockFile()) && stock.GetSumOfElementTypes() == kItems);
        const auto t1 = Clock::now();
        load += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
        raw += RawRead(bundle.Files());
    }
    state.counters["items_per_s"] = kItems * static_cast<double>(state.iterations()) / load;
    state.counters["load_ratio_to_raw_read"] = load / raw;
}
} // namespace

BENCHMARK(LoadStock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
