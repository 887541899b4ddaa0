// The connect-with-tracks search with a library of 40 pieces (20 straights, 20 curves) on
// gaps that need 1, 2, 3 and 4 pieces (straights and a closing curve), run on its task as
// the dialog runs it, asking for the next solution at once after each. Counters per gap:
// milliseconds to the first solution, placements tried per second over the whole search,
// and that rate as a ratio to plain element copies per second measured in the same run (a
// placement turns and moves one piece and tests where its free joint ends up). On a gap no
// chain closes: the extra memory (MB, and bytes per waiting chain) when the queue reaches its
// limit of 300,000 waiting chains and the search stops itself, and the milliseconds an abort
// takes to stop the searching thread. The goals stand beside the figures they are for.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracks.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksTask.h"
#include "Source/Layouts/Utilities/CQVMPEvents.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "bench/BenchSupport.h"
#include "tests/support/ElementBuilders.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <thread>

using namespace ElementBuilders;
using BenchSupport::Clock;
using BenchSupport::Require;
using BenchSupport::Seconds;

namespace
{
constexpr int kStraightLengthStep = 17;
// What the search should stay under: the first four-piece chain found within a tenth of a
// second, and a waiting chain taking no more than half a kilobyte.
constexpr double kFirstSolutionGoalMs = 100.0;
constexpr double kBytesPerChainGoal = 512.0;

// Lays a start straight, and a target straight where the chain laid from the start's end
// would end (moved aside by dy); the chain goes again. Returns joints A and B.
struct SScene
{
    CJoint* a = nullptr;
    CJoint* b = nullptr;
};

CJoint* JointAt(CDDItem* pane, int index)
{
    std::vector<CJoint*> joints;
    pane->GetJoints(joints, true);
    return joints[static_cast<std::size_t>(index)];
}

SScene LayScene(const std::vector<const CCompositeItemGeometry*>& chain, double dy)
{
    EData.edWorksheet = std::make_unique<CWorksheet>();
    EData.edWorksheet->SetWidthHeight(20000, 20000);
    CWSJointsManager::ResetForTesting();
    auto add = [](const CCompositeItemGeometry& e, double x, double y) {
        return CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, x, y, &e), CDDItem::kKeepOnTop, false, 1);
    };
    auto straight = StraightElement(100.0, "Start");
    straight->SetModelScale(kModelScaleH0);
    CDDItem* start = add(*straight, 1000.0, 10000.0);
    SScene scene;
    scene.a = JointAt(start, 1);
    if (scene.a->GetAbsolutePos().x < JointAt(start, 0)->GetAbsolutePos().x) {
        scene.a = JointAt(start, 0);
    }
    CJoint* end = scene.a;
    std::vector<CDDItem*> laid;
    for (const CCompositeItemGeometry* piece : chain) {
        CDDItem* pane = add(*piece, 5000.0, 5000.0);
        Require(pane->SnapToJoint(end, 0, 0));
        end = JointAt(pane, 1);
        laid.push_back(pane);
    }
    CDDItem* target = add(*straight, 15000.0, 15000.0);
    Require(target->SnapToJoint(end, 0, 0));
    target->MoveBy(0.0, dy, true, 1);
    for (CDDItem* pane : laid) {
        pane->RemoveFromWorksheet(2).reset();
    }
    scene.b = JointAt(target, 0);
    return scene;
}

CRailSet& Library()
{
    static CRailSet library("Bench.rset");
    if (library.GetNumberOfElements() == 0) {
        library.SetModelScale(kModelScaleH0);
        for (int i = 0; i < 20; ++i) {
            auto s = StraightElement(40.0 + kStraightLengthStep * i, "S" + std::to_string(i));
            s->SetModelScale(kModelScaleH0);
            library.GetElements().push_back(std::move(s));
            auto c = ElementBuilders::Library("R" + std::to_string(i));
            Append(*c, Curve(0.0, 0.0, 300.0 + 25.0 * i, 7.5 + i % 4 * 7.5));
            c->AlignComponentsLeftTop(nullptr);
            c->SetModelScale(kModelScaleH0);
            library.GetElements().push_back(std::move(c));
        }
    }
    return library;
}

tConnectWithTracksParams Params(const SScene& scene, int maxPieces)
{
    tConnectWithTracksParams params;
    params.library = &Library();
    params.jointA = scene.a;
    params.jointB = scene.b;
    params.tolerance = URailConstants::GetModelScaleTW(kModelScaleH0) / 10.0;
    params.maxPieces = maxPieces;
    params.settleTicks = 0;
    return params;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Element copies per second: the plain work under one placement.
double CopiesPerSecond()
{
    const CCompositeItemGeometry* piece = Library().GetElements()[1].get();
    constexpr int kCopies = 20000;
    const auto t0 = Clock::now();
    for (int i = 0; i < kCopies; ++i) {
        CCompositeItemGeometry copy(piece);
        copy.DefineAllJoints();
        benchmark::DoNotOptimize(copy.GetPosition());
    }
    return kCopies / Seconds(t0, Clock::now());
}

void SearchGaps(benchmark::State& state)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    CConnectWithTracksTask& task = CConnectWithTracksTask::Instance();
    CQVMPEvents& events = CQVMPEvents::Instance();
    const double copies = CopiesPerSecond();
    const CCompositeItemGeometry* straight = Library().GetElements()[16].get();
    const CCompositeItemGeometry* curve = Library().GetElements()[9].get();
    for (auto _ : state) {
        double total = 0.0;
        for (int pieces = 1; pieces <= 4; ++pieces) {
            std::vector<const CCompositeItemGeometry*> chain(static_cast<std::size_t>(pieces - 1), straight);
            chain.push_back(curve);
            const SScene scene = LayScene(chain, 0.0);
            events.Reset();
            const auto t0 = Clock::now();
            Require(task.Run(Params(scene, 4)) == 0);
            CConnectWithTracks* search = task.GetCurrentSearch();
            double first = -1.0;
            while (task.IsRunning()) {
                if (search->HasNewSolution() && !task.IsSearching()) {
                    if (first < 0.0) {
                        first = Seconds(t0, Clock::now());
                    }
                    search->GetSolution(0);
                    task.Continue(false);
                    events.WaitForAny({CQVMPEvents::kResumed, CQVMPEvents::kFinished}, CQVMPEvents::kForever);
                }
                std::this_thread::yield();
            }
            const double all = Seconds(t0, Clock::now());
            task.Abort();
            Require(first >= 0.0);
            const double placements = search->GetStatistics()[CConnectWithTracks::kPlacementsTried];
            const std::string n = std::to_string(pieces);
            state.counters["first_solution_ms_gap" + n] = first * 1000.0;
            state.counters["search_ms_gap" + n] = all * 1000.0;
            state.counters["placements_gap" + n] = placements;
            state.counters["placements_per_s_gap" + n] = placements / all;
            state.counters["placements_to_copies_gap" + n] = placements / all / copies;
            total += all;
        }
        state.counters["first_solution_ms_gap4_goal"] = kFirstSolutionGoalMs;
        state.SetIterationTime(total);
    }
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    CLayer::ConfigureLayerNameResolver(nullptr);
}

void SearchLimitAndAbort(benchmark::State& state)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    CConnectWithTracksTask& task = CConnectWithTracksTask::Instance();
    const CCompositeItemGeometry* straight = Library().GetElements()[16].get();
    // Far ahead and aside: many chains come closer, none reaches it.
    const SScene scene = LayScene(std::vector<const CCompositeItemGeometry*>(12, straight), 300.0);
    for (auto _ : state) {
        const double before = PeakMegabytes();
        const auto t0 = Clock::now();
        Require(task.Run(Params(scene, 6)) == 0);
        while (task.IsRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double toLimit = Seconds(t0, Clock::now());
        CConnectWithTracks* search = task.GetCurrentSearch();
        Require(search->HitChainLimit());
        state.counters["limit_chains"] = search->GetChainsAtLimit();
        const double extra = PeakMegabytes() - before;
        state.counters["limit_extra_peak_MB"] = extra;
        state.counters["limit_bytes_per_chain"] = extra * 1024.0 * 1024.0 / search->GetChainsAtLimit();
        state.counters["limit_bytes_per_chain_goal"] = kBytesPerChainGoal;
        state.counters["limit_s"] = toLimit;
        task.Abort();

        Require(task.Run(Params(scene, 6)) == 0);
        while (task.GetCurrentSearch()->GetStatistics()[CConnectWithTracks::kPlacementsTried] < 20000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto t1 = Clock::now();
        task.Abort();
        const double abort = Seconds(t1, Clock::now());
        Require(!task.IsRunning());
        state.counters["abort_ms"] = abort * 1000.0;
        state.SetIterationTime(toLimit + abort);
    }
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    CLayer::ConfigureLayerNameResolver(nullptr);
}
} // namespace

BENCHMARK(SearchGaps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SearchLimitAndAbort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
