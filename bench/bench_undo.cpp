// Undoable actions on a large layout, each measured beside a plain copy of the same
// elements in the same run:
//   MoveSelection: perform, undo and redo of moving 1,000 selected elements of a layout of
//     20,000 (CIVA_MoveItemVec), beside copying those 1,000 elements;
//   EditWholeLayout: perform, undo and redo of CIVA_EditAllWorksheetElements over 20,000
//     elements, beside copying the 20,000 elements.
// Counters: milliseconds of each step and of the copy, each step's ratio to the copy, and
// the peak of heap bytes in use during each step above what was in use before it (a counting
// allocator), beside the copy's.
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/Actions/CIVA_EditAllWorksheetElements.h"
#include "Source/Layouts/Actions/CIVA_MoveItemVec.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "bench/BenchSupport.h"
#include "platform/framework/LCommander.h"
#include "tests/support/ElementBuilders.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <map>
#include <new>
#include <string>

using namespace ElementBuilders;
using BenchSupport::Clock;
using BenchSupport::Require;

// --- A counting allocator: bytes in use now and the peak since the last reset.

namespace
{
// Atomic because operator new and delete can run on several threads at once.
std::atomic<std::size_t> gInUse{0};
std::atomic<std::size_t> gPeak{0};

// Counts the usable size of the block, which can exceed the size asked for, because that is what
// Uncounted can find again from the pointer alone. A request for 0 bytes becomes 1, as operator
// new may not return null.
void* Counted(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) {
        throw std::bad_alloc();
    }
    const std::size_t now = gInUse += malloc_usable_size(p);
    std::size_t peak = gPeak.load();
    // A failed exchange reloads peak, so the test is made again with the newer value. With now at
    // 500 and peak at 400, another thread storing 450 causes a retry, while one storing 600 ends
    // the loop.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Uncounted(void* p)
{
    if (p) {
        // The size must be read before the block is freed.
        gInUse -= malloc_usable_size(p);
        std::free(p);
    }
}
} // namespace

// These replacements serve the whole program, so allocations by the standard containers count as
// well. Direct calls of malloc do not pass through here. The sized forms of delete ignore their
// size, since the usable size is what was added.
void* operator new(std::size_t size)
{
    return Counted(size);
}
void* operator new[](std::size_t size)
{
    return Counted(size);
}
void operator delete(void* p) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p) noexcept
{
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Uncounted(p);
}

namespace
{
constexpr int kLayoutSize = 20000;
constexpr int kMoved = 1000;

struct SStep
{
    double ms = 0.0;
    double peakBytes = 0.0;
};

// Runs the step; its time and its heap peak above what was in use before.
SStep Measure(const std::function<void()>& step)
{
    const std::size_t base = gInUse.load();
    // Lowering the peak to the present use forgets earlier steps. It can only rise from here, so
    // the difference below is never negative: 50 MB before and 53 MB at the highest gives 3 MB,
    // and a step that only frees gives 0.
    gPeak = base;
    const auto t0 = Clock::now();
    step();
    const double seconds = BenchSupport::Seconds(t0, Clock::now());
    return {seconds * 1000.0, static_cast<double>(gPeak.load() - base)};
}

// A layout of straights and circles in rows on a worksheet large enough for every move.
void BuildLayout()
{
    // The joints manager and EData are global, so each benchmark clears what an earlier one left.
    CWSJointsManager::ResetForTesting();
    EData.ResetForTesting();
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& ws = *EData.edWorksheet;
    ws.SetWidthHeight(200000, 200000);
    const auto straight = StraightElement(100.0);
    const auto circle = Circle(10.0);
    for (int i = 0; i < kLayoutSize; ++i) {
        const CCompositeItemGeometry* piece = i % 2 ? straight.get() : circle.get();
        // 200 items to a row, 150 apart: x runs from 1000 to 30850 and, over 100 rows, y from 1000
        // to 15850, well inside the worksheet. Even numbers are circles, odd ones straights.
        CDDItem* item = ws.AddItem(
            std::make_unique<CDDItem>(nullptr, 1000.0 + 150.0 * (i % 200), 1000.0 + 150.0 * (i / 200), piece));
        item->GetElement()->SetLayer(ws.GetLayerList()->GetActiveLayer());
        item->InstallInCanvas();
    }
}

// Sets up the global state for one benchmark and takes it down again. The undo attachment goes
// first, before the worksheet its actions were given, and the resolver is unset last, because
// CLayer was handed the address of a member that dies with this object.
class CBench
{
public:
    CBench()
    {
        CLayer::ConfigureLayerNameResolver(&mResolver);
        BuildLayout();
        mApp.AddAttachment(CQVUndoAttachment::Instance());
    }
    ~CBench()
    {
        CQVUndoAttachment::DeleteInstance();
        EData.ResetForTesting();
        CWSJointsManager::ResetForTesting();
        CLayer::ConfigureLayerNameResolver(nullptr);
    }

    void Post(std::unique_ptr<LAction> action) { mApp.PostAction(std::move(action)); }
    // Serves for redo too: the benchmarks send the command once to undo and a second time to redo.
    void Undo() { mApp.ProcessCommand(cmd_Undo); }

private:
    CQVLayerNameResolver mResolver;
    LCommander mApp{nullptr};
};

// Divides the sums by the iterations, so the peaks shown are means, not the highest seen. The
// ratios need no division, as the count cancels out: 30 ms against 15 ms over 10 iterations shows
// 3 ms, 1.5 ms and a ratio of 2.
void Report(benchmark::State& state, const std::map<std::string, SStep>& sums, const SStep& copy)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copy.ms / n;
    state.counters["copy_peak_kb"] = copy.peakBytes / n / 1024.0;
    for (const auto& [name, step] : sums) {
        state.counters[name + "_ms"] = step.ms / n;
        state.counters[name + "_to_copy"] = step.ms / copy.ms;
        state.counters[name + "_peak_kb"] = step.peakBytes / n / 1024.0;
        state.counters[name + "_peak_to_copy"] = step.peakBytes / copy.peakBytes;
    }
}

void Add(SStep& sum, const SStep& step)
{
    sum.ms += step.ms;
    sum.peakBytes += step.peakBytes;
}

void MoveSelection(benchmark::State& state)
{
    CBench bench;
    CWorksheet& ws = *EData.edWorksheet;
    // Pointers taken once and used in every iteration, so the elements must stay the same objects
    // through move, undo and redo.
    const std::vector<CDDItem*> moved(ws.GetElements().begin(), ws.GetElements().begin() + kMoved);
    std::map<std::string, SStep> sums;
    SStep copy;
    double dx = 5.0;
    for (auto _ : state) {
        // Selected before the action is made, since the action gets no list of items; the check
        // below confirms that it took all 1,000.
        UElementSelection::SelectAll(moved);
        auto action = std::make_unique<CIVA_MoveItemVec>(&ws, dx, 3.0);
        Require(action->GetItems().size() == static_cast<std::size_t>(kMoved));
        // Captured by reference because std::function needs a copyable callable, which a lambda
        // owning a unique_ptr is not.
        Add(sums["perform"], Measure([&] { bench.Post(std::move(action)); }));
        Add(sums["undo"], Measure([&] { bench.Undo(); }));
        Add(sums["redo"], Measure([&] { bench.Undo(); }));
        Add(copy, Measure([&] {
                // The clones die inside the step, so freeing them is part of the copy's time.
                std::vector<std::unique_ptr<CDDItem>> clones;
                UItemVecOperations::CloneItemVector(moved, clones);
                benchmark::DoNotOptimize(clones.data());
            }));
        // Outside Measure, so its cost enters none of the counters.
        bench.Post(nullptr);
        // Turns the sideways move round, so the selection swings 5 back and forth instead of
        // drifting; the 3 downwards is the same each time.
        dx = -dx;
    }
    Report(state, sums, copy);
}

void EditWholeLayout(benchmark::State& state)
{
    CBench bench;
    CWorksheet& ws = *EData.edWorksheet;
    std::map<std::string, SStep> sums;
    SStep copy;
    for (auto _ : state) {
        // Two separate snapshots, taken untimed. Only the first element of the second one is
        // shifted, yet the action carries all 20,000 elements for both states.
        std::vector<std::unique_ptr<CDDItem>> before;
        std::vector<int> groupsBefore;
        ws.BackupGroupAndItemVec(before, groupsBefore);
        std::vector<std::unique_ptr<CDDItem>> after;
        std::vector<int> groupsAfter;
        ws.BackupGroupAndItemVec(after, groupsAfter);
        CPoint at = after.front()->GetElement()->GetPosition();
        at.x += 10.0;
        after.front()->GetElement()->SetPosition(at);
        auto action = std::make_unique<CIVA_EditAllWorksheetElements>(&ws, std::move(before), groupsBefore,
                                                                      std::move(after), groupsAfter);
        Add(sums["perform"], Measure([&] { bench.Post(std::move(action)); }));
        Require(ws.GetElements().size() == static_cast<std::size_t>(kLayoutSize));
        Add(sums["undo"], Measure([&] { bench.Undo(); }));
        Add(sums["redo"], Measure([&] { bench.Undo(); }));
        Add(copy, Measure([&] {
                std::vector<std::unique_ptr<CDDItem>> clones;
                // Asks the worksheet for its elements now instead of keeping pointers from before
                // the loop, which an edit of the whole layout need not leave valid.
                UItemVecOperations::CloneItemVector(ws.GetElements(), clones);
                benchmark::DoNotOptimize(clones.data());
            }));
        bench.Post(nullptr);
    }
    Report(state, sums, copy);
}
} // namespace

// The time the library itself reports covers the whole loop body, with the preparation and the
// copy; the separate steps are found in the counters.
BENCHMARK(MoveSelection)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(EditWholeLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
