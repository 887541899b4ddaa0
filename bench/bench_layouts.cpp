// Layouts of 1,000, 5,000 and 20,000 elements (turnouts, straights and curves laid out in
// rows, about three joints an element, touching joints connected).
//
// LayoutFiles: saving through the safe writer and loading into the open worksheet, beside
// reading the same file's bytes raw in the same run. Counters: milliseconds of each step per
// size, the time ratios of 20,000 to 5,000 elements (linear: about 4) and the load's ratio to
// the raw read.
//
// Selection: the layout shown on a canvas, half its elements in one large group (a top-level
// group over subgroups of ten), the other half in pairs: selecting the large group by one of
// its members, selecting everything, and deleting every other element (which takes members
// out of their groups). The baseline: one look at every pane, its element and its layer, as
// any selection takes. Counters: milliseconds of each step per size, the time ratios of
// 20,000 to 5,000 elements (linear: about 4; quadratic: 16) and each divided by the
// baseline's own ratio, which grows faster than the count too once the panes no longer fit
// the processor's caches (linear: about 1 or below).
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "platform/framework/LView.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
// The group int vector: elements 0 .. n/2 - 1 in subgroups of ten under one top-level
// group (the last group), the rest in pairs.
std::vector<int> Groups(int count)
{
    const int grouped = count / 2;
    const int tens = grouped / 10;
    const int pairs = (count - grouped) / 2;
    const int top = tens + pairs;
    std::vector<int> ints{top + 1};
    for (int g = 0; g < tens; ++g) {
        ints.insert(ints.end(), {top, 10});
        for (int i = 0; i < 10; ++i) {
            ints.push_back(10 * g + i);
        }
        ints.push_back(0);
    }
    for (int p = 0; p < pairs; ++p) {
        ints.insert(ints.end(), {-1, 2, grouped + 2 * p, grouped + 2 * p + 1, 0});
    }
    ints.insert(ints.end(), {-1, 0, tens});
    for (int g = 0; g < tens; ++g) {
        ints.push_back(g);
    }
    return ints;
}

struct SSelectionTimes
{
    double scan = 0;
    double selectGroup = 0;
    double selectAll = 0;
    double deleteHalf = 0;
};

// The fastest of several runs of each step: the machine's other work only ever adds time.
SSelectionTimes MeasureSelection(int count, LView& canvas)
{
    constexpr int kWorksheets = 3;
    constexpr int kSelections = 10;
    SSelectionTimes best{1e300, 1e300, 1e300, 1e300};
    EData.edCanvas = &canvas;
    for (int w = 0; w < kWorksheets; ++w) {
        FillOpenWorksheet(count);
        CWorksheet& ws = *EData.edWorksheet;
        Require(ws.DeserializeGroups(Groups(count)));
        const std::vector<CDDItem*> elements = ws.GetElements();
        for (int r = 0; r < kSelections; ++r) {
            UElementSelection::UnselectAll(elements, false);
            // The baseline: one look at every pane, its element and its layer, as any
            // selection takes, without changing anything.
            auto t0 = Clock::now();
            int selectable = 0;
            for (const CDDItem* pane : elements) {
                selectable += !pane->IsSelected() && UElementInspector::IsSelectable(pane->GetElement()) ? 1 : 0;
            }
            auto t1 = Clock::now();
            best.scan = std::min(best.scan, Milliseconds(t0, t1));
            Require(selectable == count);

            t0 = Clock::now();
            elements[static_cast<std::size_t>(count / 4)]->Select(1);
            t1 = Clock::now();
            best.selectGroup = std::min(best.selectGroup, Milliseconds(t0, t1));
            Require(UElementSelection::GetNumberOfSelectedItems(elements) == count / 2);

            UElementSelection::UnselectAll(elements, false);
            t0 = Clock::now();
            UElementSelection::SelectAll(elements);
            t1 = Clock::now();
            best.selectAll = std::min(best.selectAll, Milliseconds(t0, t1));
            Require(UElementSelection::GetNumberOfSelectedItems(elements) == count);
        }

        std::vector<CDDItem*> half;
        for (int i = 0; i < count; i += 2) {
            half.push_back(elements[static_cast<std::size_t>(i)]);
        }
        auto t0 = Clock::now();
        ws.DeleteItemVec(half);
        auto t1 = Clock::now();
        best.deleteHalf = std::min(best.deleteHalf, Milliseconds(t0, t1));
        Require(static_cast<int>(ws.GetElements().size()) == count - (count + 1) / 2);
        Require(canvas.CountSubPanes() == static_cast<std::int32_t>(ws.GetElements().size()));
        EData.edWorksheet.reset();
    }
    EData.ResetForTesting();
    return best;
}

void Selection(benchmark::State& state)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    LView canvas;
    canvas.ResizeFrameTo(4000, 4000, false);
    canvas.ResizeImageTo(100000, 100000, false);
    const int sizes[] = {1000, 5000, 20000};
    std::map<int, SSelectionTimes> sums;
    for (auto _ : state) {
        double total = 0;
        for (int n : sizes) {
            const SSelectionTimes t = MeasureSelection(n, canvas);
            sums[n].scan += t.scan;
            sums[n].selectGroup += t.selectGroup;
            sums[n].selectAll += t.selectAll;
            sums[n].deleteHalf += t.deleteHalf;
            total += t.selectGroup + t.selectAll + t.deleteHalf;
        }
        state.SetIterationTime(total / 1000.0);
    }
    const double iterations = static_cast<double>(state.iterations());
    const struct
    {
        const char* name;
        double SSelectionTimes::*time;
    } steps[] = {{"scan", &SSelectionTimes::scan},
                 {"select_group", &SSelectionTimes::selectGroup},
                 {"select_all", &SSelectionTimes::selectAll},
                 {"delete_half", &SSelectionTimes::deleteHalf}};
    // The scan grows faster than the element count too, once the panes no longer fit the
    // processor's caches: each step's ratio is also given divided by the scan's.
    const double scanRatio = sums[20000].scan / sums[5000].scan;
    for (const auto& step : steps) {
        for (int n : sizes) {
            state.counters[std::string(step.name) + "_ms_" + std::to_string(n)] = sums[n].*step.time / iterations;
        }
        const double ratio = sums[20000].*step.time / sums[5000].*step.time;
        state.counters[std::string(step.name) + "_ratio_20000_to_5000"] = ratio;
        if (step.time != &SSelectionTimes::scan) {
            state.counters[std::string(step.name) + "_ratio_to_scan_ratio"] = ratio / scanRatio;
        }
    }
    CLayer::ConfigureLayerNameResolver(nullptr);
}
} // namespace

BENCHMARK(LayoutFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Selection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
