// The grade walk and the helix build, each against a plain baseline measured in the same run:
//   - a graded section from the middle of a line of 5,000 straights (the half to the left
//     graded, the half to the right levelled) and round an oval of 2,000 tracks (both sides
//     descending until they meet), against a plain walk over the same connected tracks
//     (UElementJointQueries::GetAllTracksWithJointsConnectedToJoint). The walk is linear when
//     the ratio stays a small constant, and the 5,000 to 2,500 ratio of the line stays near 2;
//   - a helix of 99 turns of 30-degree curves (1,188 pieces), against copying as many panes.
#include "BenchSupport.h"

#include "Source/Elements/Algorithms/CCurvedTrackHelixCalculator.h"
#include "Source/Elements/Algorithms/CTrackGradeCalculator.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "tests/support/TrackLayouts.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace BenchSupport;

namespace
{
// A worksheet of 600 by 40 metres, with its own joint registry.
void OpenWorksheet()
{
    EData.edWorksheet.reset();
    CWSJointsManager::ResetForTesting();
    EData.edWorksheet = std::make_unique<CWorksheet>();
    EData.edWorksheet->SetWidthHeight(600000, 40000);
}

double PlainWalk(CDDItem* start)
{
    const auto t0 = Clock::now();
    std::vector<CJoint*> joints;
    start->GetJoints(joints, true);
    std::size_t reached = 0;
    for (CJoint* joint : joints) {
        std::vector<UElementJointQueries::tTrackJoint> out;
        UElementJointQueries::GetAllTracksWithJointsConnectedToJoint(joint, out);
        reached += out.size();
    }
    benchmark::DoNotOptimize(reached);
    return Seconds(t0, Clock::now());
}

double GradeWalk(CDDItem* start, double finalHeight, int type, std::size_t expected, int result)
{
    const auto t0 = Clock::now();
    const CTrackGradeCalculator calculator(start, finalHeight, 0.02, type);
    const double seconds = Seconds(t0, Clock::now());
    Require(calculator.GetResult() == result);
    Require(calculator.GetHeightMap().size() >= expected);
    return seconds;
}

void GradeWalks(benchmark::State& state)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    std::map<std::string, double> sums;
    for (auto _ : state) {
        double total = 0.0;
        for (const int count : {2500, 5000}) {
            state.PauseTiming();
            OpenWorksheet();
            const auto line = TrackLayouts::AddLine(count, 100.0, 1000.0, 1000.0, 0.0);
            state.ResumeTiming();
            const std::string n = std::to_string(count);
            // 2 mm per track: the left half is graded from 6,000 mm down to 1,000 mm.
            const double walk =
                GradeWalk(line[static_cast<std::size_t>(count / 2)], 6000.0, CTrackGradeCalculator::kGradeUp,
                          static_cast<std::size_t>(count), CTrackGradeCalculator::kSuccess);
            sums["line_" + n] += walk;
            sums["line_plain_" + n] += PlainWalk(line[static_cast<std::size_t>(count / 2)]);
            total += walk;
        }
        state.PauseTiming();
        OpenWorksheet();
        const auto oval = TrackLayouts::AddOval(994, 1000.0, 20000.0, 0.0);
        Require(oval.size() == 2000);
        state.ResumeTiming();
        const double walk = GradeWalk(oval.front(), 10000.0, CTrackGradeCalculator::kGradeUpDown, 1999,
                                      CTrackGradeCalculator::kRunsIntoSection);
        sums["oval"] += walk;
        sums["oval_plain"] += PlainWalk(oval.front());
        total += walk;
        state.SetIterationTime(total);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["line_5000_ms"] = sums["line_5000"] / iterations * 1000.0;
    state.counters["line_ratio_to_plain_walk"] = sums["line_5000"] / sums["line_plain_5000"];
    state.counters["line_ratio_5000_to_2500"] = sums["line_5000"] / sums["line_2500"];
    state.counters["oval_2000_ms"] = sums["oval"] / iterations * 1000.0;
    state.counters["oval_ratio_to_plain_walk"] = sums["oval"] / sums["oval_plain"];
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    CLayer::ConfigureLayerNameResolver(nullptr);
}

void HelixBuild(benchmark::State& state)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    OpenWorksheet();
    CDDItem* start = TrackLayouts::AddPiece(*ElementBuilders::StraightElement(100.0), 5000.0, 5000.0, 0.0);
    std::vector<CJoint*> joints;
    start->GetJoints(joints, true);
    auto curve = ElementBuilders::Library("R30");
    ElementBuilders::Append(*curve, ElementBuilders::Curve(0.0, 0.0, 300.0, 30.0));
    curve->AlignComponentsLeftTop(nullptr);
    double built = 0.0;
    double copied = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const CCurvedTrackHelixCalculator helix(curve.get(), joints[1], 99, false, true, true, 4000.0);
        const double seconds = Seconds(t0, Clock::now());
        Require(helix.GetElements().size() == 99u * 12u);
        std::vector<CDDItem*> pieces;
        for (const auto& piece : helix.GetElements()) {
            pieces.push_back(piece.get());
        }
        const auto t1 = Clock::now();
        std::vector<std::unique_ptr<CDDItem>> copies;
        UItemVecOperations::CloneItemVector(pieces, copies);
        copied += Seconds(t1, Clock::now());
        built += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["helix_ms"] = built / static_cast<double>(state.iterations()) * 1000.0;
    state.counters["helix_ratio_to_copying"] = built / copied;
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    CLayer::ConfigureLayerNameResolver(nullptr);
}
} // namespace

BENCHMARK(GradeWalks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(HelixBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
