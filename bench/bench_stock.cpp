// Loading a stock of 1,000 items spread over 20 libraries of 50 pieces each, beside a plain
// baseline measured in the same run: reading the bytes of the stock file and of the 20
// library files raw. Each library is read once per load, whatever the number of its items.
// Counters: items_per_s and load_ratio_to_raw_read (stock load time / raw read time).
// Then a stock file and an exchange (Mac-MoVe) file of a million rows each (about 100 MB), read
// as they are streamed, against reading the file's bytes raw; peak_mb_over_start is how far the
// process's peak memory rose above its size at the start of the read.
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "bench/BenchSupport.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include "Source/Stock/CStockImporter.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
constexpr int kRows = 1000000;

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
        // Every piece a thousand times over, as the stock file and as an exchange file.
        std::ofstream large(mLargeStockFile = mBundle / "Large Stock.xml", std::ios::binary);
        std::ofstream exchange(mExchangeFile = mBundle / "Exchange.xml", std::ios::binary);
        large << "<?xml version=\"1.0\"?><Quorvel_Stock>";
        exchange << "<?xml version=\"1.0\"?><Mac-MoVe><Liste>";
        for (int row = 0; row < kRows; ++row) {
            const int library = row % kLibraries;
            const std::string piece = std::to_string(library) + "-" + std::to_string(row / kLibraries % kPieces);
            large << "<StockItem><ProductNr>" << piece << "</ProductNr><Railset>Library " << library
                  << ".rset</Railset><Count>3</Count></StockItem>\n";
            exchange << "<Zeile><Kategorie2>H0</Kategorie2><Hersteller>Maker</Hersteller><Artikelnummer>" << piece
                     << "</Artikelnummer><Anzahl>3</Anzahl></Zeile>\n";
        }
        large << "</Quorvel_Stock>";
        exchange << "</Liste></Mac-MoVe>";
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
    const fs::path& LargeStockFile() const { return mLargeStockFile; }
    const fs::path& ExchangeFile() const { return mExchangeFile; }

private:
    fs::path mBundle;
    fs::path mStockFile;
    fs::path mLargeStockFile;
    fs::path mExchangeFile;
    std::vector<fs::path> mFiles;
};

const CStockBundle& Bundle()
{
    static const CStockBundle bundle;
    return bundle;
}

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::atof(line.c_str() + field.size() + 1) / 1024.0;
        }
    }
    return 0.0;
}

// Runs the read of the file against reading its bytes raw; counts rows_per_s,
// read_ratio_to_raw_read and peak_mb_over_start.
template <class Read> void ReadLarge(benchmark::State& state, const fs::path& file, Read read)
{
    double seconds = 0;
    double raw = 0;
    double peak = 0;
    for (auto _ : state) {
        // The peak is counted afresh for each read.
        std::ofstream("/proc/self/clear_refs") << "5";
        const double start = StatusMegabytes("VmRSS");
        const auto t0 = Clock::now();
        read();
        const auto t1 = Clock::now();
        peak = std::max(peak, StatusMegabytes("VmHWM") - start);
        seconds += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
        raw += RawRead({file});
    }
    state.counters["rows_per_s"] = kRows * static_cast<double>(state.iterations()) / seconds;
    state.counters["read_ratio_to_raw_read"] = seconds / raw;
    state.counters["peak_mb_over_start"] = peak;
}

void LoadMillionRowStock(benchmark::State& state)
{
    const CStockBundle& bundle = Bundle();
    ReadLarge(state, bundle.LargeStockFile(), [&] {
        CStock stock;
        Require(stock.LoadFromFile(bundle.LargeStockFile()) && stock.GetSumOfElementTypes() == kItems);
    });
}

void ImportMillionRowExchangeFile(benchmark::State& state)
{
    const CStockBundle& bundle = Bundle();
    ReadLarge(state, bundle.ExchangeFile(), [&] {
        CStock stock;
        Require(CStockImporter(&stock).ImportFromMacMove(bundle.ExchangeFile()) == kRows);
    });
}

void LoadStock(benchmark::State& state)
{
    const CStockBundle& bundle = Bundle();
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
BENCHMARK(LoadMillionRowStock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportMillionRowExchangeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
