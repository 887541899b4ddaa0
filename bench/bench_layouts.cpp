// Layout files of 1,000, 5,000 and 20,000 elements (turnouts, straights and curves laid out
// in rows, about three joints an element, touching joints connected after each load):
// saving through the safe writer and loading into the open worksheet, beside reading the
// same file's bytes raw in the same run. Counters: milliseconds of each step per size, the
// time ratios of 20,000 to 5,000 elements (linear: about 4) and the load's ratio to the
// raw read.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unistd.h>

using namespace ElementBuilders;
namespace fs = std::filesystem;

namespace
{
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Rows of pieces end to end: two turnouts (three joints each) for every straight, with a
// curve now and then.
void FillOpenWorksheet(int count)
{
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& ws = *EData.edWorksheet;
    ws.SetWidthHeight(200000, 200000);
    const auto turnout = Turnout();
    const auto straight = StraightElement(188.0);
    auto curve = Library("R2");
    Append(*curve, Curve(0, 0, 437.5, 30.0));
    curve->AlignComponentsLeftTop(nullptr);
    constexpr int kPerRow = 500;
    for (int i = 0; i < count; ++i) {
        const CCompositeItemGeometry* piece = i % 9 == 8 ? curve.get() : i % 3 == 2 ? straight.get() : turnout.get();
        const double x = 200.0 * (i % kPerRow);
        const double y = 300.0 * (i / kPerRow);
        CDDItem* pane = ws.AddItem(std::make_unique<CDDItem>(nullptr, x, y, piece));
        pane->InstallInCanvas();
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
}

struct STimes
{
    double save = 0;
    double load = 0;
    double raw = 0;
};

STimes SaveLoadAndRead(int count, const fs::path& file)
{
    FillOpenWorksheet(count);
    STimes times;
    auto t0 = Clock::now();
    Require(EData.edWorksheet->Save(&file));
    auto t1 = Clock::now();
    times.save = Milliseconds(t0, t1);

    EData.edWorksheet = std::make_unique<CWorksheet>();
    t0 = Clock::now();
    Require(EData.edWorksheet->Load(file) == CWorksheet::ELoadResult::kLoaded);
    t1 = Clock::now();
    times.load = Milliseconds(t0, t1);
    Require(static_cast<int>(EData.edWorksheet->GetElements().size()) == count);

    t0 = Clock::now();
    std::vector<char> bytes(fs::file_size(file));
    std::FILE* raw = std::fopen(file.c_str(), "rb");
    Require(raw && std::fread(bytes.data(), 1, bytes.size(), raw) == bytes.size());
    std::fclose(raw);
    t1 = Clock::now();
    times.raw = Milliseconds(t0, t1);
    EData.ResetForTesting();
    return times;
}

void LayoutFiles(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("bench_layouts." + std::to_string(getpid()));
    fs::create_directories(folder);
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    const int sizes[] = {1000, 5000, 20000};
    std::map<int, STimes> sums;
    for (auto _ : state) {
        double total = 0;
        for (int n : sizes) {
            const STimes t = SaveLoadAndRead(n, folder / ("layout" + std::to_string(n) + ".wkst"));
            sums[n].save += t.save;
            sums[n].load += t.load;
            sums[n].raw += t.raw;
            total += t.save + t.load;
        }
        state.SetIterationTime(total / 1000.0);
    }
    const double iterations = static_cast<double>(state.iterations());
    for (int n : sizes) {
        const std::string size = std::to_string(n);
        state.counters["save_ms_" + size] = sums[n].save / iterations;
        state.counters["load_ms_" + size] = sums[n].load / iterations;
        state.counters["raw_read_ms_" + size] = sums[n].raw / iterations;
    }
    state.counters["save_ratio_20000_to_5000"] = sums[20000].save / sums[5000].save;
    state.counters["load_ratio_20000_to_5000"] = sums[20000].load / sums[5000].load;
    state.counters["load_ratio_to_raw_read_20000"] = sums[20000].load / sums[20000].raw;
    CLayer::ConfigureLayerNameResolver(nullptr);
    fs::remove_all(folder);
}
} // namespace

BENCHMARK(LayoutFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
