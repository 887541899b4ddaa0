// Comparing two libraries of 20,000 pieces (straights, curves, turnouts and shapes; every
// tenth piece differs, one in fifty is missing on either side), and the same at twice the
// size. The ratio of the two times shows how the comparison grows: near 2 for linear
// growth, 4 for a quadratic one.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "bench/BenchSupport.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ElementBuilders;
using namespace BenchSupport;

namespace
{
constexpr int kBase = 20000;

std::unique_ptr<CCompositeItemGeometry> Piece(int k, bool changed)
{
    const std::string name = "P" + std::to_string(k);
    const double delta = changed ? 1.0 : 0.0;
    switch (k % 4) {
    case 0:
        return StraightElement(50.0 + k % 500 + delta, name);
    case 1: {
        auto e = ElementBuilders::Library(name);
        Append(*e, Curve(0, 0, 300.0 + k % 400 + delta, 15.0));
        e->AlignComponentsLeftTop(nullptr);
        return e;
    }
    case 2: {
        auto e = Turnout(name);
        e->SetPrice(1000 + int(delta));
        return e;
    }
    default: {
        auto e = Rectangle(20.0 + delta, 10.0);
        e->SetName(name);
        return e;
    }
    }
}

struct SLibraries
{
    std::unique_ptr<CRailSet> current = std::make_unique<CRailSet>("/current.rset");
    std::unique_ptr<CRailSet> compared = std::make_unique<CRailSet>("/compared.rset");
};

const SLibraries& Libraries(int count)
{
    static std::map<int, SLibraries> made;
    SLibraries& l = made[count];
    if (l.current->GetNumberOfElements() == 0) {
        for (int k = 0; k < count; ++k) {
            if (k % 50 != 1) {
                l.current->GetElements().push_back(Piece(k, false));
            }
            if (k % 50 != 2) {
                l.compared->GetElements().push_back(Piece(k, k % 10 == 3));
            }
        }
    }
    return l;
}

double CompareOnce(int count)
{
    const SLibraries& l = Libraries(count);
    std::vector<CCIGCompRes> results;
    const auto t0 = Clock::now();
    CRailSetComparator(l.current.get(), l.compared.get()).GetComparisonResults(results);
    const auto t1 = Clock::now();
    // Every element of the current library, and those missing in it.
    Require(results.size() == static_cast<size_t>(count));
    benchmark::DoNotOptimize(results.data());
    return Seconds(t0, t1);
}

void CompareLibraries(benchmark::State& state)
{
    double base = 0;
    double doubled = 0;
    for (auto _ : state) {
        const double t = CompareOnce(kBase);
        state.SetIterationTime(t);
        base += t;
        doubled += CompareOnce(2 * kBase);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_20000"] = 1000.0 * base / n;
    state.counters["ms_40000"] = 1000.0 * doubled / n;
    state.counters["ratio_40000_to_20000"] = doubled / base;
}
} // namespace

BENCHMARK(CompareLibraries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
