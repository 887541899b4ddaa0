// The command status of the layout planner on a worksheet of 10,000 elements of which 1,000
// (every tenth) are selected, beside its baseline measured in the same run:
//   StatusPass  every item of the program's menu bar (its menus and submenus, built from the
//               bundle's layout file) asks the application for its status, as before a menu
//               opens, beside one count of the selected elements (goal: at most 3 times as
//               long). The toolbar's enablers are asked with each query when the toolbar
//               window is shown; it is not part of this program yet.
// Times are the best of several rounds, so that a busy moment of the machine does not count.
#include "bench/BenchPlanner.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "app/AppQuorvel.h"
#include "platform/framework/LMenuBar.h"
#include "tests/support/ElementBuilders.h"

#include <memory>

using BenchSupport::Best;
using BenchSupport::Require;

namespace
{
constexpr int kElements = 10000;
constexpr int kSelectEvery = 10;
constexpr int kRounds = 30;
// Passes (and counts) timed together, so that each round is long enough to measure.
constexpr int kRepeats = 20;

void StatusPass(benchmark::State& state)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    CWSJointsManager::ResetForTesting();
    EData.ResetForTesting();
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& worksheet = *EData.edWorksheet;
    const auto circle = ElementBuilders::Circle(10.0);
    for (int i = 0; i < kElements; ++i) {
        CDDItem* pane = worksheet.AddItem(
            std::make_unique<CDDItem>(nullptr, 20.0 + 25.0 * (i % 100), 20.0 + 25.0 * (i / 100), circle.get()));
        if (i % kSelectEvery == 0) {
            pane->Select(1);
        }
    }
    {
        AppQuorvel application;
        application.SetStarted();
        LCommander::SwitchTarget(&application);
        std::unique_ptr<LMenuBar> menuBar = LMenuBar::MakeMenuBar(128);
        Require(menuBar != nullptr);
        int items = 0;
        for (const LMenu* menu : menuBar->GetBarMenus()) {
            items += menu->CountItems();
        }
        for (const LMenu* menu : menuBar->GetSubMenus()) {
            items += menu->CountItems();
        }

        int counted = 0;
        double pass = 0;
        double count = 0;
        for (auto _ : state) {
            pass = Best(kRounds, [&](int) {
                for (int i = 0; i < kRepeats; ++i) {
                    menuBar->UpdateAllMenus();
                }
            });
            count = Best(kRounds, [&](int) {
                for (int i = 0; i < kRepeats; ++i) {
                    counted = UElementSelection::GetNumberOfSelectedItems(worksheet.GetElements());
                    benchmark::DoNotOptimize(counted);
                }
            });
            state.SetIterationTime(pass / kRepeats);
        }
        Require(counted == kElements / kSelectEvery);
        int enabled = 0;
        for (const auto& menus : {menuBar->GetBarMenus(), menuBar->GetSubMenus()}) {
            for (const LMenu* menu : menus) {
                for (const SMenuCommandItem& item : menu->GetItems()) {
                    enabled += !item.separator && item.enabled ? 1 : 0;
                }
            }
        }
        state.counters["menu_items"] = items;
        state.counters["enabled_items"] = enabled;
        state.counters["us_status_pass"] = 1e6 * pass / kRepeats;
        state.counters["us_count_selection"] = 1e6 * count / kRepeats;
        state.counters["ratio_pass_to_count"] = pass / count;
        state.counters["ratio_goal"] = 3;
        LCommander::SwitchTarget(nullptr);
    }
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    CLayer::ConfigureLayerNameResolver(nullptr);
}
} // namespace

BENCHMARK(StatusPass)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

int main(int argc, char** argv)
{
    CBenchPlanner planner(argc, argv, "bench_commands");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
