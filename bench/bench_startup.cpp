// The layout planner's start-up to its first paint, with the bundled libraries, reported
// beside what Qt alone needs for the same window (ms_qt_window_floor): a bare QMainWindow of
// the same size with a menu bar of the same menus and items, shown and rendered once; no
// start-up can be faster than that. Offscreen, with preferences of its own; times are the
// best of several rounds.
//   StartUpToFirstPaint  construct the application, its program steps (language file,
//                        classes, layouts) and its start-up, then draw the worksheet window
//                        into an image; the window tree torn down between rounds
// Also shown, with no goal: scanning the bundle's library folder and loading the palette's
// library alone (the first library of the scanned folder, which the railset palette shows
// once the program has one). With the small sample libraries that takes a fraction of a
// millisecond, too little to measure the start-up against.
#include "bench/BenchSupport.h"
#include "tests/support/ProgramState.h"

#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CEditData.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "Source/Utilities/StProgramObjects.h"
#include "app/AppQuorvel.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"
#include "platform/system/services/IAlertService.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>
#include <string>
#include <unistd.h>

using namespace BenchSupport;
namespace fs = std::filesystem;

namespace
{
constexpr int kRounds = 5;

// Scans the bundle's library folder and loads the first library found, as the palette will.
void ScanAndLoadPaletteLibrary()
{
    CRailsetFolder::ResetInstance();
    CRailsetFolder* folder = CRailsetFolder::Instance();
    Require(folder != nullptr && folder->IsFolderFound());
    if (!folder->GetEntries().empty()) {
        std::unique_ptr<CRailSet> library = folder->GetRailset(folder->GetEntries().front().name);
        Require(library != nullptr);
        benchmark::DoNotOptimize(library->Load());
    }
}

// Where the start-up's time goes, in seconds (of the last round; of the best one after).
struct SStartUpParts
{
    double construct = 0;
    double startUp = 0;
    double paint = 0;
};
SStartUpParts gParts;

// The worksheet window's menu bar as plain texts: a menu's title and its items (an empty
// text a separator), each item with the menu it opens.
struct SMenuShape
{
    QString title;
    std::vector<SMenuShape> items;
};

struct SWindowShape
{
    QSize size;
    std::vector<SMenuShape> menus;
};
SWindowShape gWorksheetShape;

SMenuShape ShapeOf(const QString& title, const QMenu* menu)
{
    SMenuShape shape{title, {}};
    if (menu != nullptr) {
        for (const QAction* action : menu->actions()) {
            shape.items.push_back(ShapeOf(action->isSeparator() ? QString() : action->text(), action->menu()));
        }
    }
    return shape;
}

SWindowShape ShapeOf(const QWidget* window)
{
    SWindowShape shape{window->size(), {}};
    const auto* bar = window->findChild<const QMenuBar*>();
    Require(bar != nullptr);
    for (const QAction* action : bar->actions()) {
        shape.menus.push_back(ShapeOf(action->text(), action->menu()));
    }
    return shape;
}

void AddItems(QMenu& menu, const std::vector<SMenuShape>& items)
{
    for (const SMenuShape& item : items) {
        if (item.title.isEmpty()) {
            menu.addSeparator();
        } else if (!item.items.empty()) {
            AddItems(*menu.addMenu(item.title), item.items);
        } else {
            menu.addAction(item.title);
        }
    }
}

// What Qt alone takes to make, show and draw a window of that shape.
void ShowBareWindow(const SWindowShape& shape)
{
    auto window = std::make_unique<QMainWindow>();
    window->setCentralWidget(new QWidget);
    for (const SMenuShape& menu : shape.menus) {
        AddItems(*window->menuBar()->addMenu(menu.title), menu.items);
    }
    window->resize(shape.size);
    window->show();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    window->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// The application started as main starts it, and its worksheet window drawn once; the
// seconds to the paint (the program's end is not counted).
double StartUpToFirstPaint()
{
    const auto t0 = Clock::now();
    auto application = std::make_unique<AppQuorvel>();
    application->ConstructProgram();
    const auto t1 = Clock::now();
    application->HandleAppleEvent(ae_OpenApp, SAppleEvent{});
    const auto t2 = Clock::now();
    LWindow* worksheet = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    Require(worksheet != nullptr);
    auto* widget = static_cast<QWidget*>(worksheet->GetHost().GetNativeHandle());
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&image);
    benchmark::DoNotOptimize(image.constBits());
    const auto t3 = Clock::now();
    gWorksheetShape = ShapeOf(widget->window());
    gParts = {Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3)};
    application.reset();
    ForgetProgramState();
    return Seconds(t0, t3);
}

void StartUp(benchmark::State& state)
{
    double startUp = 0;
    double baseline = 0;
    double floor = 0;
    for (auto _ : state) {
        baseline = Best(kRounds, [](int) { ScanAndLoadPaletteLibrary(); });
        startUp = 1e9;
        SStartUpParts best;
        for (int round = 0; round < kRounds; ++round) {
            const double seconds = StartUpToFirstPaint();
            if (seconds < startUp) {
                startUp = seconds;
                best = gParts;
            }
        }
        gParts = best;
        floor = Best(kRounds, [](int) { ShowBareWindow(gWorksheetShape); });
    }
    state.counters["ms_startup_to_first_paint"] = 1e3 * startUp;
    state.counters["ms_scan_and_palette_library"] = 1e3 * baseline;
    state.counters["ms_construct_program"] = 1e3 * gParts.construct;
    state.counters["ms_startup_steps"] = 1e3 * gParts.startUp;
    state.counters["ms_first_paint"] = 1e3 * gParts.paint;
    state.counters["ms_qt_window_floor"] = 1e3 * floor;
    state.counters["ratio_startup_to_qt_window_floor"] = startUp / floor;
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bundle of the build tree, and preferences of our own rather than the user's.
    if (qEnvironmentVariableIsEmpty("QV_BUNDLE_DIR")) {
        const auto exe = fs::read_symlink("/proc/self/exe");
        qputenv("QV_BUNDLE_DIR", (exe.parent_path().parent_path() / "bundle").string().c_str());
    }
    const auto home = fs::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
    for (const char* dir : {"config", "data", "state"}) {
        fs::create_directories(home / dir);
    }
    qputenv("XDG_CONFIG_HOME", (home / "config").string().c_str());
    qputenv("XDG_DATA_HOME", (home / "data").string().c_str());
    qputenv("XDG_STATE_HOME", (home / "state").string().c_str());
    {
        QApplication app(argc, argv);
        UQtStartup::AfterApplicationCreated();
        CQtTextMeasurer measurer;
        TextMeasurer::Install(&measurer);
        CQtServices services(true);
        // Alerts would wait for an answer: the headless ones only record.
        AlertService::Install(&AlertService::DefaultInstance());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        AlertService::Install(nullptr);
        TextMeasurer::Install(nullptr);
    }
    fs::remove_all(home);
    return 0;
}
