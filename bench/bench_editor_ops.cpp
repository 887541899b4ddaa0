// The library editor's operations on a whole library of 20,000 elements, each also at
// 40,000 so that the ratio shows how they grow (linear or n log n: about 2), and beside a
// plain baseline measured in the same run. Each run starts with the library out of the
// caches, and each number is the best of the runs, so that a busy machine does not show as
// growth.
//  ValidateRailset: the check after reading (unique names, coinciding joints) of mixed track
//    pieces of which a fifth carry a name already taken, against collecting the names in a
//    hash set.
//  SortAutoCategorize: the automatic categorised order of mixed track pieces with random
//    product numbers, against std::sort of the same names as plain strings.
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/UPaletteSortOrders.h"
#include "editor/model/UKBELibraryOps.h"
#include "platform/system/services/IAlertService.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

using namespace ElementBuilders;

namespace
{
using Clock = std::chrono::steady_clock;
using Elements = std::vector<std::unique_ptr<CCompositeItemGeometry>>;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Straights, curves, turnouts, crossings, buffers and shapes in turn, of varied lengths,
// named with random product numbers (some shared: names repeat in real libraries too).
Elements TrackPieces(int count, std::mt19937& random)
{
    std::uniform_int_distribution<int> number(1000, 1000 + count);
    std::uniform_real_distribution<double> length(20.0, 400.0);
    Elements elements;
    elements.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string name = std::to_string(number(random));
        std::unique_ptr<CCompositeItemGeometry> e;
        switch (i % 6) {
        case 0:
            e = StraightElement(length(random), name);
            break;
        case 1:
            e = Library(name);
            Append(*e, Curve(0, 0, length(random) + 300.0, 15.0));
            break;
        case 2:
            e = Turnout(name);
            break;
        case 3:
            e = Library(name);
            Append(*e, Straight(0, 0, 200.0));
            Append(*e, Straight(0, 0, 200.0, 30.0));
            break;
        case 4:
            e = Library(name);
            Append(*e, Straight(0, 0, length(random) / 4.0));
            e->GetBIGAtIndex(0)->DisableJoint(1);
            break;
        default:
            e = Rectangle(length(random), 30.0);
            e->SetName(name);
            break;
        }
        e->AlignComponentsLeftTop(nullptr);
        elements.push_back(std::move(e));
    }
    return elements;
}

std::vector<CCompositeItemGeometry*> Pointers(const Elements& elements)
{
    std::vector<CCompositeItemGeometry*> out;
    for (const auto& e : elements) {
        out.push_back(e.get());
    }
    return out;
}

// Writes over more memory than any processor caches, so that each timed run starts with
// its library out of the caches, whatever its size: otherwise the smaller library would
// stay cached and the ratio would measure the caches, not the growth.
void EvictCaches()
{
    static std::vector<char> buffer(256u << 20);
    for (std::size_t i = 0; i < buffer.size(); i += 64) {
        buffer[i] = static_cast<char>(buffer[i] + 1);
    }
    benchmark::ClobberMemory();
}

struct STimes
{
    double operation = 0;
    double baseline = 0;
};

STimes SortOnce(const Elements& elements)
{
    std::vector<CCompositeItemGeometry*> order = Pointers(elements);
    EvictCaches();
    STimes times;
    auto t0 = Clock::now();
    UPaletteSortOrders::SortAutoCategorize(order);
    auto t1 = Clock::now();
    times.operation = Seconds(t0, t1);
    benchmark::DoNotOptimize(order.data());
    // The baseline's names are taken after the sort, so that they do not bring the elements
    // into the caches before it.
    std::vector<std::string> names;
    for (const auto* e : order) {
        names.push_back(e->GetName());
    }
    t0 = Clock::now();
    std::sort(names.begin(), names.end());
    t1 = Clock::now();
    times.baseline = Seconds(t0, t1);
    return times;
}

// The best of the runs at each size: the ratio then shows the growth, not a busy machine.
void Report(benchmark::State& state, const STimes& at20000, const STimes& at40000)
{
    state.counters["ms_20000"] = 1000.0 * at20000.operation;
    state.counters["ratio_40000_to_20000"] = at40000.operation / at20000.operation;
    state.counters["ratio_to_baseline"] = at20000.operation / at20000.baseline;
}

void KeepBest(STimes& best, const STimes& run)
{
    if (best.operation == 0 || run.operation < best.operation) {
        best.operation = run.operation;
    }
    if (best.baseline == 0 || run.baseline < best.baseline) {
        best.baseline = run.baseline;
    }
}

// Names 0, 1, 2, ... with every fifth element taking the name of an earlier one.
Elements NamedWithDuplicates(int count, std::mt19937& random)
{
    Elements elements = TrackPieces(count, random);
    for (int i = 0; i < count; ++i) {
        const int earlier = i / 5 * 5;
        elements[static_cast<std::size_t>(i)]->SetName("P" + std::to_string(i % 5 == 4 ? earlier : i));
    }
    return elements;
}

// A library of the elements, built once: each run first gives every element its name and
// joints back, so that runs do not allocate the library anew.
struct SBenchLibrary
{
    explicit SBenchLibrary(Elements elements) : library("/libraries/Bench.rset")
    {
        for (auto& e : elements) {
            names.push_back(e->GetName());
            library.GetElements().push_back(std::move(e));
        }
    }
    void Restore()
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            CCompositeItemGeometry& e = *library.GetElements()[i];
            e.SetName(names[i]);
            for (int c = 0; c < e.GetNumberOfBIGs(); ++c) {
                e.GetBIGAtIndex(c)->EnableJoint(0);
                e.GetBIGAtIndex(c)->EnableJoint(1);
            }
        }
    }

    CRailSet library;
    std::vector<std::string> names;
};

STimes ValidateOnce(SBenchLibrary& bench)
{
    bench.Restore();
    EvictCaches();
    STimes times;
    auto t0 = Clock::now();
    const bool changed = UKBELibraryOps::ValidateRailset(bench.library);
    auto t1 = Clock::now();
    times.operation = Seconds(t0, t1);
    if (!changed) {
        std::abort();
    }
    t0 = Clock::now();
    std::unordered_set<std::string> names;
    for (const auto& e : bench.library.GetElements()) {
        names.insert(e->GetName());
    }
    t1 = Clock::now();
    times.baseline = Seconds(t0, t1);
    benchmark::DoNotOptimize(names.size());
    return times;
}

// The alerts of the check go nowhere.
class CSilentAlerts : public IAlertService
{
public:
    void ShowAlert(EAlertLevel, const std::string&, const std::string&) override {}
    bool AskOKCancel(const std::string&, const std::string&) override { return false; }
    bool AskWithButtons(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return false;
    }
};

// Runs both sizes in turn and reports the best of each.
void RunBothSizes(benchmark::State& state, const std::function<STimes()>& at20000,
                  const std::function<STimes()>& at40000)
{
    STimes best;
    STimes bestDoubled;
    for (auto _ : state) {
        const STimes run = at20000();
        KeepBest(best, run);
        KeepBest(bestDoubled, at40000());
        state.SetIterationTime(run.operation);
    }
    Report(state, best, bestDoubled);
}

void ValidateRailset(benchmark::State& state)
{
    CSilentAlerts silent;
    AlertService::Install(&silent);
    std::mt19937 random(11);
    SBenchLibrary library(NamedWithDuplicates(20000, random));
    SBenchLibrary doubled(NamedWithDuplicates(40000, random));
    RunBothSizes(
        state, [&] { return ValidateOnce(library); }, [&] { return ValidateOnce(doubled); });
    AlertService::Install(nullptr);
}

void SortAutoCategorize(benchmark::State& state)
{
    std::mt19937 random(7);
    const Elements elements = TrackPieces(20000, random);
    const Elements doubled = TrackPieces(40000, random);
    RunBothSizes(
        state, [&] { return SortOnce(elements); }, [&] { return SortOnce(doubled); });
}
} // namespace

BENCHMARK(ValidateRailset)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(SortAutoCategorize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    // The allocator keeps the memory it was given: otherwise whether the kernel must hand out
    // (and clear) fresh pages for a run's buffers depends on the sizes that ran before, and
    // that, not the operations, would show in the ratios.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
