// Opening a layout as the program does: the application's Open of a file of 5,000 and of
// 20,000 elements (turnouts and straights in rows) in the worksheet window (layout 1000,
// 1920 x 1080, offscreen), up to the first paint of the canvas at the zoom that fits the
// worksheet, beside two baselines measured in the same run: CWorksheet::Load of the same
// file into a worksheet of its own, and QPainter drawing the same rails as plain polylines
// at the open's zoom into an image of the canvas's size (the cheapest way Qt draws them).
// Goals: opening to the first paint at most 1.5 times the load; opening at most 1.5 times
// the load and the polylines together, which leaves the load, a raw drawing of the rails,
// and half again for all the rest the open does (the windows and element panes, the fit
// zoom, the palettes, the names, drawing the tracks as the canvas does), so that this ratio
// shows what the open costs beyond them; 20,000 elements at most about four times as long
// as 5,000. Times are the best of several rounds, so that a busy moment of the machine does
// not count.
#include "bench/BenchPlanner.h"
#include "bench/BenchRails.h"
#include "bench/BenchSupport.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "app/AppQuorvel.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "tests/support/ElementBuilders.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QCoreApplication>
#include <QPointF>
#include <QSize>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
using BenchSupport::Require;

constexpr std::int32_t kWindowWidth = 1920;
constexpr std::int32_t kWindowHeight = 1080;
constexpr int kColumns = 100;
constexpr double kPitchX = 220.0;
constexpr double kPitchY = 150.0;
constexpr int kRounds = 4;

fs::path gFolder;

// Even elements are turnouts, odd ones straights, as the layout file holds them.
BenchSupport::SRailPiece PieceOf(int i)
{
    return i % 2 ? BenchSupport::SRailPiece{188.0, 0.0, 0.0} : BenchSupport::SRailPiece{188.0, 437.5, 15.0};
}

// The layout file of count elements, written once.
fs::path LayoutFile(int count)
{
    const fs::path file = gFolder / ("layout" + std::to_string(count) + ".wkst");
    if (fs::exists(file)) {
        return file;
    }
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& worksheet = *EData.edWorksheet;
    const int rows = (count + kColumns - 1) / kColumns;
    worksheet.SetWidthHeight(int(kColumns * kPitchX), int(rows * kPitchY + 100));
    const auto turnout = ElementBuilders::Turnout();
    const auto straight = ElementBuilders::StraightElement(188.0);
    for (int i = 0; i < count; ++i) {
        const CCompositeItemGeometry* piece = PieceOf(i).arcDegrees == 0 ? straight.get() : turnout.get();
        worksheet.AddItem(std::make_unique<CDDItem>(nullptr, 10.0 + kPitchX * (i % kColumns),
                                                    10.0 + kPitchY * (i / kColumns), piece));
    }
    Require(worksheet.Save(&file));
    EData.ResetForTesting();
    CWSJointsManager::ResetForTesting();
    return file;
}

// The application with its worksheet window and the menu bar the Open Recent menu lives in.
class CScene
{
public:
    CScene()
    {
        EData.ResetForTesting();
        mApp = std::make_unique<AppQuorvel>();
        LCommander::SetDefaultCommander(mApp.get());
        EData.edWorksheet = std::make_unique<CWorksheet>();
        mWindow = UWorksheetWindow::Make(mApp.get());
        Require(mWindow != nullptr);
        const SRect32 bounds = mWindow->GetGlobalBounds();
        mWindow->DoSetBounds({bounds.top, bounds.left, bounds.top + kWindowHeight, bounds.left + kWindowWidth});
        CQVWindows::Instance().RegisterWindow(CQVWindows::kWorksheetWindow, mWindow.get());
        mWindow->Show();
        mCanvas = UWorksheetWindow::GetCanvas(*mWindow);
        Require(mCanvas != nullptr);
        mMenuBar = std::make_unique<LMenuBar>();
        mMenuBar->InstallMenu(std::make_unique<LMenu>(201, "Open Recent"), hierMenu);
        QCoreApplication::processEvents();
    }

    ~CScene()
    {
        EData.edWorksheet.reset();
        CQVWindows::Instance().Reset();
        mMenuBar.reset();
        mWindow.reset();
        UDesktop::DeleteAdoptedWindows();
        UDesktop::DeleteClosedWindows();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        mApp.reset();
        C2DPainterIF::Instance()->Reset();
        EData.ResetForTesting();
        CWSJointsManager::ResetForTesting();
    }

    // Open, the zoom that fits the worksheet into the canvas, and the first paint.
    void OpenAndPaint(const fs::path& file)
    {
        mApp->OpenWorksheet(&file);
        CWorksheet& worksheet = *EData.edWorksheet;
        Require(worksheet.GetFSSpec() != nullptr);
        const SDimension32 frame = mCanvas->GetFrameSize();
        const double fit = std::min(double(frame.width) / worksheet.Settings().width,
                                    double(frame.height) / worksheet.Settings().height);
        const double old = worksheet.GetZoomFactor();
        worksheet.SetZoomFactor(fit);
        mCanvas->ApplyZoom(old);
        mWindow->Refresh();
        mWindow->GetHost().UpdatePort();
    }

    // The rails of the open worksheet's count elements at its zoom, in the canvas's
    // coordinates.
    std::vector<QPolygonF> RailPolylines(int count) const
    {
        SPoint32 origin{0, 0};
        mCanvas->LocalToPortPoint(origin);
        const SRect32 frame = mCanvas->CalcPortFrameRect();
        const BenchSupport::SRailGrid grid{count, kColumns, kPitchX, kPitchY, PieceOf};
        return BenchSupport::RailPolylines(grid, QPointF(origin.h - frame.left, origin.v - frame.top),
                                           EData.edWorksheet->GetZoomFactor());
    }

    QSize CanvasSize() const
    {
        const SDimension32 frame = mCanvas->GetFrameSize();
        return {int(frame.width), int(frame.height)};
    }

    std::unique_ptr<AppQuorvel> mApp;
    std::unique_ptr<LWindow> mWindow;
    std::unique_ptr<LMenuBar> mMenuBar;
    CBackgroundView* mCanvas = nullptr;
};

// The model's load as the open worksheet (joints registered, nothing drawn). Tearing the
// loaded worksheet down is not timed, as the open's closing of the one before is not.
double LoadAlone(const fs::path& file)
{
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto t0 = BenchSupport::Clock::now();
        EData.edWorksheet = std::make_unique<CWorksheet>();
        Require(EData.edWorksheet->Load(file) == CWorksheet::ELoadResult::kLoaded);
        best = std::min(best, BenchSupport::Seconds(t0, BenchSupport::Clock::now()));
        EData.ResetForTesting();
        CWSJointsManager::ResetForTesting();
    }
    return best;
}

// The worksheet open before is closed outside the measured time: the baseline loads into
// an empty editing state as well. With polylines, the open layout's count elements' rails
// drawn as plain polylines after the opens, the best of as many rounds; seconds.
double OpenToFirstPaint(const fs::path& file, int count = 0, double* polylines = nullptr)
{
    CScene scene;
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        scene.mApp->CloseWorksheet();
        const auto t0 = BenchSupport::Clock::now();
        scene.OpenAndPaint(file);
        best = std::min(best, BenchSupport::Seconds(t0, BenchSupport::Clock::now()));
    }
    if (polylines != nullptr) {
        *polylines = BenchSupport::PolylineBaseline(scene.RailPolylines(count), scene.CanvasSize(), kRounds);
    }
    return best;
}

void OpenLayout(benchmark::State& state)
{
    const int count = int(state.range(0));
    const fs::path file = LayoutFile(count);
    double load = 0;
    double open = 0;
    double polylines = 0;
    for (auto _ : state) {
        load = LoadAlone(file);
        open = OpenToFirstPaint(file, count, &polylines);
        state.SetIterationTime(open);
    }
    state.counters["elements"] = count;
    state.counters["ms_open_to_first_paint"] = 1e3 * open;
    state.counters["ms_baseline_load"] = 1e3 * load;
    state.counters["ratio"] = open / load;
    state.counters["ratio_goal"] = 1.5;
    state.counters["ms_baseline_polylines"] = 1e3 * polylines;
    state.counters["ratio_to_load_and_polylines"] = open / (load + polylines);
    state.counters["ratio_to_load_and_polylines_goal"] = 1.5;
}

// The growth from 5,000 to 20,000 elements, both measured here.
void OpenGrowth(benchmark::State& state)
{
    const fs::path small = LayoutFile(5000);
    const fs::path large = LayoutFile(20000);
    double growth = 0;
    for (auto _ : state) {
        const double smallOpen = OpenToFirstPaint(small);
        const double largeOpen = OpenToFirstPaint(large);
        growth = largeOpen / smallOpen;
        state.SetIterationTime(largeOpen);
    }
    state.counters["growth_5000_to_20000"] = growth;
    state.counters["growth_goal"] = 4;
}
} // namespace

BENCHMARK(OpenLayout)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OpenGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    int result = 0;
    {
        CBenchPlanner program(argc, argv, "bench_documents");
        CQVLayerNameResolver resolver;
        CLayer::ConfigureLayerNameResolver(&resolver);
        gFolder = program.Home() / "layouts";
        std::filesystem::create_directories(gFolder);

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        CLayer::ConfigureLayerNameResolver(nullptr);
    }
    return result;
}
