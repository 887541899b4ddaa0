// The comparison dialog's result list filled with the records of a comparison and sorted by
// the current library's column, at 20,000 rows beside 2,000 in the same run. Sorting is
// n log n at best, so the ratio cannot be below 10; the rows' name keys are made once, so
// each comparison of two names stays cheap and the ratio near 13.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "bench/BenchSupport.h"
#include "editor/dialogs/Comparison/CCompDBC.h"
#include "editor/dialogs/Comparison/CCompDataItem.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ElementBuilders;
using namespace BenchSupport;

namespace
{
constexpr int kSmall = 2000;
constexpr int kLarge = 20000;

struct SComparison
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> current;
    std::vector<std::unique_ptr<CCompositeItemGeometry>> compared;
    std::vector<CCIGCompRes> records;
};

// Names of mixed lengths in no order; one record in ten differs, one in twenty is on one
// side only.
const SComparison& Comparison(int count)
{
    static std::map<int, SComparison> made;
    SComparison& c = made[count];
    if (c.records.empty()) {
        for (int k = 0; k < count; ++k) {
            const std::string name =
                std::string(1 + (k * 7919) % 5, char('A' + k % 26)) + std::to_string(k * 104729 % count);
            c.current.push_back(StraightElement(100.0, name));
            c.compared.push_back(StraightElement(100.0, name));
            CCIGCompRes record;
            record.currentCIG = c.current.back().get();
            record.comparedCIG = c.compared.back().get();
            record.result = k % 10 == 3 ? CCIGCompRes::kDifferent : CCIGCompRes::kIdentical;
            if (k % 20 == 7) {
                record.comparedCIG = nullptr;
                record.result = CCIGCompRes::kOnlyInCurrent;
            } else if (k % 20 == 8) {
                record.currentCIG = nullptr;
                record.result = CCIGCompRes::kOnlyInCompared;
            }
            c.records.push_back(record);
        }
    }
    return c;
}

double FillAndSort(int count)
{
    const SComparison& c = Comparison(count);
    SPaneInfo info;
    info.width = 400;
    info.height = 400;
    CCompDBC list(info, 0, nullptr);
    list.FinishCreateSelf();
    const auto t0 = Clock::now();
    list.AddComparisonResults(c.records, false, nullptr, nullptr, nullptr, nullptr, nullptr);
    list.SetSortProperty(CCompDataItem::kColumnCurrent);
    list.SetSortOrder(kDataBrowserOrderIncreasing);
    list.SortItems();
    const auto t1 = Clock::now();
    Require(list.CountItems() == count);
    benchmark::DoNotOptimize(list.GetItems().data());
    return Seconds(t0, t1);
}

// The best of three, so that a busy moment of the machine does not count.
double BestFillAndSort(int count)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        best = std::min(best, FillAndSort(count));
    }
    return best;
}

void FillAndSortComparisonList(benchmark::State& state)
{
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += BestFillAndSort(kSmall);
        const double t = BestFillAndSort(kLarge);
        state.SetIterationTime(t);
        large += t;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_2000"] = 1000.0 * small / n;
    state.counters["ms_20000"] = 1000.0 * large / n;
    state.counters["ratio_20000_to_2000"] = large / small;
}
} // namespace

BENCHMARK(FillAndSortComparisonList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
