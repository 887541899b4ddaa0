// Connecting the touching joints of a loaded layout of 1,000, 5,000 and 20,000 elements
// (turnouts of three joints and straights, end to end in rows of 500, so that every joint
// shares its x with one in each other row, as parallel tracks do). Each layout is saved and
// loaded once; then, in every iteration, its joints are registered and disconnected and the
// close joints are connected again, timed. Counters: milliseconds per size and the time ratios of 5,000 to 1,000 and of
// 20,000 to 5,000 elements (linear: about 5 and 4; a search over every joint of the same x
// would give 25 and 16).
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unistd.h>

using namespace ElementBuilders;
namespace fs = std::filesystem;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kPerRow = 500;
constexpr double kPieceLength = 188.0;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Saves a layout of count elements and loads it into the open worksheet.
void LoadLayout(int count, const fs::path& file)
{
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& ws = *EData.edWorksheet;
    ws.SetWidthHeight(200000, 200000);
    auto turnout = Turnout();
    // The curve leaves from the straight's first joint: three joints.
    turnout->GetBIGAtIndex(1)->DisableJoint(0);
    const auto straight = StraightElement(kPieceLength);
    for (int i = 0; i < count; ++i) {
        const CCompositeItemGeometry* piece = i % 2 ? straight.get() : turnout.get();
        ws.AddItem(std::make_unique<CDDItem>(nullptr, kPieceLength * (i % kPerRow), 300.0 * (i / kPerRow), piece));
    }
    Require(ws.Save(&file));
    EData.edWorksheet = std::make_unique<CWorksheet>();
    Require(EData.edWorksheet->Load(file) == CWorksheet::ELoadResult::kLoaded);
    Require(static_cast<int>(EData.edWorksheet->GetElements().size()) == count);
}

double SnapAll()
{
    CWSJointsManager& registry = *CWSJointsManager::Instance();
    for (CJoint* joint : registry.GetJoints()) {
        joint->DisconnectJoint();
    }
    const auto t0 = Clock::now();
    const int made = registry.SnapCloseJoints(0, true);
    const auto t1 = Clock::now();
    // Every row is a run of pieces end to end.
    const int count = static_cast<int>(EData.edWorksheet->GetElements().size());
    Require(made == count - (count + kPerRow - 1) / kPerRow);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void SnapJointsAfterLoad(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("bench_joints." + std::to_string(getpid()));
    fs::create_directories(folder);
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    const int sizes[] = {1000, 5000, 20000};
    // One loaded layout (the open worksheet) per size, switched in turn.
    std::map<int, std::unique_ptr<CWorksheet>> layouts;
    for (int n : sizes) {
        LoadLayout(n, folder / ("layout" + std::to_string(n) + ".wkst"));
        // Out of the editing state, its joints leave the registry with it.
        layouts[n] = std::move(EData.edWorksheet);
        CWSJointsManager::ResetForTesting();
    }
    std::map<int, double> sums;
    for (auto _ : state) {
        double total = 0;
        for (int n : sizes) {
            state.PauseTiming();
            EData.edWorksheet = std::move(layouts[n]);
            for (CDDItem* item : EData.edWorksheet->GetElements()) {
                item->RegisterJoints();
            }
            state.ResumeTiming();
            const double ms = SnapAll();
            sums[n] += ms;
            total += ms;
            state.PauseTiming();
            layouts[n] = std::move(EData.edWorksheet);
            for (CDDItem* item : layouts[n]->GetElements()) {
                item->UnregisterJoints();
            }
            state.ResumeTiming();
        }
        state.SetIterationTime(total / 1000.0);
    }
    const double iterations = static_cast<double>(state.iterations());
    for (int n : sizes) {
        state.counters["snap_ms_" + std::to_string(n)] = sums[n] / iterations;
    }
    state.counters["snap_ratio_5000_to_1000"] = sums[5000] / sums[1000];
    state.counters["snap_ratio_20000_to_5000"] = sums[20000] / sums[5000];
    layouts.clear();
    EData.ResetForTesting();
    CLayer::ConfigureLayerNameResolver(nullptr);
    fs::remove_all(folder);
}
} // namespace

BENCHMARK(SnapJointsAfterLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
