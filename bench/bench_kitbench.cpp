// Opening a library in the library editor as the program does: App_QVE's open of a file of
// 5,000 elements (straights and turnouts) with its validation, list zoom and the first paint
// of the main window (offscreen), beside the library reader alone on the same file, measured
// in the same run. Goal: opening at most three times the reader. Times are the best of
// several rounds, so that a busy moment of the machine does not count.
#include "bench/BenchSupport.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "editor/app/App_QVE.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/KBEProgram.h"
#include "editor/model/UKBELibraryOps.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"
#include "tests/support/ElementBuilders.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using BenchSupport::Require;

constexpr int kRounds = 4;

fs::path gFolder;
App_QVE* gApp = nullptr;

// The library file of count elements, written once, unique names and checked joints, so
// that opening it changes nothing.
fs::path LibraryFile(int count)
{
    const fs::path file = gFolder / ("library" + std::to_string(count) + ".rset");
    if (fs::exists(file)) {
        return file;
    }
    CRailSet library(file);
    for (int i = 0; i < count; ++i) {
        const std::string name = "P" + std::to_string(i);
        library.GetElements().push_back(i % 2 ? ElementBuilders::StraightElement(188.0, name)
                                              : ElementBuilders::Turnout(name));
    }
    UKBELibraryOps::ValidateRailset(library);
    Require(library.Save());
    return file;
}

double ReaderAlone(const fs::path& file)
{
    return BenchSupport::Best(kRounds, [&](int) {
        CRailSet library(file);
        Require(library.Load() == CRailSet::kLoadOK);
        benchmark::DoNotOptimize(library.GetNumberOfElements());
    });
}

// The library open before is closed outside the measured time.
double OpenToFirstPaint(const fs::path& file)
{
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        Require(gApp->CloseLibrary());
        const auto t0 = BenchSupport::Clock::now();
        Require(gApp->LoadLibrary(&file));
        gApp->MainWindow()->Refresh();
        gApp->MainWindow()->GetHost().UpdatePort();
        best = std::min(best, BenchSupport::Seconds(t0, BenchSupport::Clock::now()));
        Require(!CGlobalEdData::gdModified);
    }
    return best;
}

void OpenLibrary(benchmark::State& state)
{
    const int count = int(state.range(0));
    const fs::path file = LibraryFile(count);
    double reader = 0;
    double open = 0;
    for (auto _ : state) {
        reader = ReaderAlone(file);
        open = OpenToFirstPaint(file);
        state.SetIterationTime(open);
    }
    state.counters["elements"] = count;
    state.counters["ms_open_to_first_paint"] = 1e3 * open;
    state.counters["ms_baseline_reader"] = 1e3 * reader;
    state.counters["ratio"] = open / reader;
    state.counters["ratio_goal"] = 3;
}
} // namespace

BENCHMARK(OpenLibrary)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QV_BUNDLE_DIR")) {
        const auto exe = fs::read_symlink("/proc/self/exe");
        qputenv("QV_BUNDLE_DIR", (exe.parent_path().parent_path() / "bundle").string().c_str());
    }
    // Preferences and logs in a folder of the run's own, not the user's.
    const fs::path home = fs::temp_directory_path() / ("bench_kitbench." + std::to_string(getpid()));
    for (const char* dir : {"config", "data", "state", "libraries"}) {
        fs::create_directories(home / dir);
    }
    qputenv("XDG_CONFIG_HOME", (home / "config").string().c_str());
    qputenv("XDG_DATA_HOME", (home / "data").string().c_str());
    qputenv("XDG_STATE_HOME", (home / "state").string().c_str());
    gFolder = home / "libraries";
    Program::SetIdentity(KBEProgram::Identity());
    {
        QApplication application(argc, argv);
        UQtStartup::AfterApplicationCreated();
        CQtTextMeasurer measurer;
        TextMeasurer::Install(&measurer);
        CQtServices services(true);
        {
            App_QVE app;
            app.ConstructProgram();
            app.HandleAppleEvent(ae_OpenApp, SAppleEvent{});
            gApp = &app;

            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();

            gApp = nullptr;
        }
        UDesktop::DeleteAdoptedWindows();
        TextMeasurer::Install(nullptr);
    }
    fs::remove_all(home);
    return 0;
}
