// The library editor's main window (layout 1000, offscreen, drawn through the QPainter port)
// over a library of 5,000 elements, each figure beside its baseline measured in the same run;
// times are the best of several rounds, so that a busy moment of the machine does not count.
//   UpdateAllDisplays  after a field edit (the description), the displays brought up to date
//                      (the list zoom, every field, the views invalidated), against one
//                      bounding-box pass over all elements (goal: 1.5 times at most);
//                      KBW_PARTS=1 in the environment adds the time of each part
//   ElementList        the element list drawn, scrolled by one page and drawn again, with
//                      5,000 elements against 50 (goal: 1.5 times at most)
//   Hover              one mouse move over a polygon of 10,000 points in the element view,
//                      against a plain loop of the distances to its points (goal: 3 times)
//   LargestPolygon     the element view drawn with the active polygon as large as an SVG
//                      import takes (CSVGElementParser::kMaxPoints points, their handles
//                      shown), against QPainter filling and framing the same points as one
//                      polygon in an image of the same size (goal: 10 times; the view stays
//                      at hand)
#include "bench/BenchSupport.h"

#include "editor/app/KitbenchIds.h"
#include "editor/app/UKBEClasses.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/SVGImport/CSVGElementParser.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/CKBEMainWindow.h"
#include "editor/windows/KitbenchWindowIds.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "tests/support/ElementBuilders.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace ElementBuilders;
using BenchSupport::Best;
using BenchSupport::Require;

namespace
{
constexpr int kRounds = 31;

// The program's classes, texts and layouts, a library of `count` mixed pieces and the main
// window over it.
class CKitbenchBench
{
public:
    explicit CKitbenchBench(int count)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> length(20.0, 400.0);
        mLibrary = std::make_unique<CRailSet>("/tmp/bench.rset");
        mLibrary->SetTrackGauge(kGauge);
        mLibrary->SetTrackbedWidth(kTrackbed);
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CCompositeItemGeometry> e = Library(std::to_string(10000 + i));
            if (i % 3 == 0) {
                Append(*e, Curve(0, 0, length(random) + 300.0, 15.0));
            } else {
                Append(*e, Straight(0, 0, length(random)));
                if (i % 3 == 2) {
                    Append(*e, Curve(0, 0, 500.0, 12.0));
                }
            }
            e->AlignComponentsLeftTop(nullptr);
            mLibrary->GetElements().push_back(std::move(e));
        }
        CGlobalEdData::Reset();
        CGlobalEdData::gdPrefs = &mPrefs;
        CGlobalEdData::gdItVwZoom = 1.0;
        CGlobalEdData::gdRailSet = mLibrary.get();
        mWindow = LWindow::MakeWindow(win_MainWindow, nullptr);
        Require(mWindow != nullptr);
        mWindow->Show();
        mMain = std::make_unique<CKBEMainWindow>(*mWindow);
        mMain->RebuildElementList();
        CCompositeItemGeometry* first = mLibrary->GetElements().front().get();
        mMain->GetItemList()->SelectElement(first);
        mMain->SetActiveElement(first);
    }

    ~CKitbenchBench()
    {
        mMain.reset();
        mWindow.reset();
        CGlobalEdData::Reset();
    }

    CKBEMainWindow& Main() { return *mMain; }
    // An element of one polygon of the points added and made the active one.
    void AddActivePolygon(const std::string& name, const std::vector<CPoint>& points)
    {
        auto element = ElementBuilders::Library(name);
        auto polygon = std::make_unique<CPolyBIG>();
        polygon->SpecifyPolyGeometry(0.0, 0.0, points, 0.0, 1, kPolySubTypePolygon);
        Append(*element, std::move(polygon));
        CCompositeItemGeometry* added = element.get();
        mLibrary->GetElements().push_back(std::move(element));
        mMain->RebuildElementList();
        mMain->GetItemList()->SelectElement(added);
        mMain->SetActiveElement(added);
    }
    LWindow& Window() { return *mWindow; }
    CRailSet& Railset() { return *mLibrary; }

private:
    CKBEPrefs mPrefs;
    std::unique_ptr<CRailSet> mLibrary;
    std::unique_ptr<LWindow> mWindow;
    std::unique_ptr<CKBEMainWindow> mMain;
};

void UpdateAllDisplays(benchmark::State& state)
{
    CKitbenchBench bench(5000);
    auto* description = dynamic_cast<LEditText*>(bench.Window().FindPaneByID(pane_ElementDescription));
    Require(description != nullptr);
    double seconds = 0.0;
    double baseline = 0.0;
    for (auto _ : state) {
        // The edit itself is the field's; the displays are brought up to date after it.
        seconds = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            description->SetText("Edit " + std::to_string(round));
            description->BroadcastMessage(pane_ElementDescription, description);
            const auto t0 = BenchSupport::Clock::now();
            bench.Main().UpdateAllDisplays();
            seconds = std::min(seconds, BenchSupport::Seconds(t0, BenchSupport::Clock::now()));
        }
        baseline = Best(kRounds, [&](int) {
            double sum = 0.0;
            for (const auto& element : bench.Railset().GetElements()) {
                DRect box;
                element->CalcBoundingBox(box, 1.0);
                sum += box.right;
            }
            benchmark::DoNotOptimize(sum);
        });
        state.SetIterationTime(seconds);
    }
    state.counters["baseline_ms"] = baseline * 1000.0;
    state.counters["ratio"] = seconds / baseline;
    state.counters["goal_ratio"] = 1.5;
    if (std::getenv("KBW_PARTS")) {
        CKBEMainWindow& m = bench.Main();
        state.counters["zoom_ms"] = Best(kRounds, [&](int) { m.ComputeListZoom(); }) * 1000.0;
        state.counters["comp_ms"] = Best(kRounds, [&](int) { m.AdjustCompDisplays(true); }) * 1000.0;
        state.counters["elem_ms"] = Best(kRounds, [&](int) { m.AdjustElementDisplays(); }) * 1000.0;
        state.counters["lib_ms"] = Best(kRounds, [&](int) { m.AdjustLibDisplays(); }) * 1000.0;
        state.counters["views_ms"] = Best(kRounds, [&](int) { m.RefreshViews(); }) * 1000.0;
    }
}

// The list drawn through the QPainter port into an image of the window, as a repaint draws it.
double ListRepaintAndPage(int count)
{
    CKitbenchBench bench(count);
    CItemList& list = *bench.Main().GetItemList();
    const SDimension32 size = bench.Window().GetFrameSize();
    QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    CQtDrawPort port(&image);
    StDrawPortSetter current(&port);
    const SRect32 frame = list.CalcPortFrameRect();
    return Best(kRounds, [&](int) {
        list.ScrollImageTo(0, 0, false);
        bench.Window().Draw(&frame);
        list.ProcessKeyPress(MakeKeyEvent(0, char_PageDown, 0, 0));
        bench.Window().Draw(&frame);
    });
}

void ElementList(benchmark::State& state)
{
    double large = 0.0;
    double small = 0.0;
    for (auto _ : state) {
        large = ListRepaintAndPage(5000);
        small = ListRepaintAndPage(50);
        state.SetIterationTime(large);
    }
    state.counters["rows50_ms"] = small * 1000.0;
    state.counters["ratio"] = large / small;
    state.counters["goal_ratio"] = 1.5;
}

void Hover(benchmark::State& state)
{
    CKitbenchBench bench(10);
    std::vector<CPoint> points;
    for (int i = 0; i < 10000; ++i) {
        const double a = i * 2.0 * 3.14159265358979323846 / 10000.0;
        points.emplace_back(1000.0 + 900.0 * std::cos(a), 1000.0 + 900.0 * std::sin(a), 0.0);
    }
    bench.AddActivePolygon("Poly", points);
    CItemView& view = *bench.Main().GetItemView();
    EventRecord event;
    double seconds = 0.0;
    double baseline = 0.0;
    for (auto _ : state) {
        seconds = Best(kRounds, [&](int round) {
            for (int move = 0; move < 20; ++move) {
                SPoint32 local{100 + move, 1000 + round};
                view.LocalToPortPoint(local);
                event.where = local;
                view.MouseWithin(local, event);
            }
        });
        baseline = Best(kRounds, [&](int round) {
            for (int move = 0; move < 20; ++move) {
                const double h = 100 + move;
                const double v = 1000 + round;
                std::int32_t best = 0x7FFFFFFF;
                for (const CPoint& p : points) {
                    const double d = std::floor(std::sqrt((p.x - h) * (p.x - h) + (p.y - v) * (p.y - v)));
                    best = std::min(best, static_cast<std::int32_t>(d));
                }
                benchmark::DoNotOptimize(best);
            }
        });
        state.SetIterationTime(seconds / 20.0);
    }
    state.counters["baseline_ms"] = baseline / 20.0 * 1000.0;
    state.counters["ratio"] = seconds / baseline;
    state.counters["goal_ratio"] = 3.0;
}
void LargestPolygon(benchmark::State& state)
{
    CKitbenchBench bench(10);
    std::vector<CPoint> points;
    const int count = int(CSVGElementParser::kMaxPoints);
    for (int i = 0; i < count; ++i) {
        // A wavy ring, so that the points lie apart on the screen as an outline's do.
        const double a = i * 2.0 * 3.14159265358979323846 / count;
        const double r = 800.0 + 60.0 * std::sin(a * 400.0);
        points.emplace_back(1000.0 + r * std::cos(a), 1000.0 + r * std::sin(a), 0.0);
    }
    bench.AddActivePolygon("Outline", points);
    CGlobalEdData::gdItVwZoom = 0.5;
    bench.Main().GetItemView()->AdjustImageSize();

    CItemView& view = *bench.Main().GetItemView();
    const SDimension32 size = bench.Window().GetFrameSize();
    QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    CQtDrawPort port(&image);
    StDrawPortSetter current(&port);
    const SRect32 frame = view.CalcPortFrameRect();
    // The port paints the window's image; the baseline paints one of its own.
    QImage plain(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    QPolygonF line;
    for (const CPoint& p : points) {
        line << QPointF(frame.left + 0.5 * p.x, frame.top + 0.5 * p.y);
    }
    double seconds = 0.0;
    double baseline = 0.0;
    for (auto _ : state) {
        seconds = Best(5, [&](int) { bench.Window().Draw(&frame); });
        baseline = Best(5, [&](int) {
            QPainter painter(&plain);
            painter.setClipRect(QRect(frame.left, frame.top, frame.Width(), frame.Height()));
            painter.setBrush(Qt::lightGray);
            painter.drawPolygon(line);
        });
        state.SetIterationTime(seconds);
    }
    state.counters["baseline_ms"] = baseline * 1000.0;
    state.counters["ratio"] = seconds / baseline;
    state.counters["goal_ratio"] = 10.0;
}
} // namespace

BENCHMARK(UpdateAllDisplays)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ElementList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Hover)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LargestPolygon)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QV_BUNDLE_DIR")) {
        const auto exe = std::filesystem::read_symlink("/proc/self/exe");
        qputenv("QV_BUNDLE_DIR", (exe.parent_path().parent_path() / "bundle").string().c_str());
    }
    const auto home = std::filesystem::temp_directory_path() / ("bench_kitbench_windows." + std::to_string(getpid()));
    for (const char* dir : {"config", "data", "state"}) {
        std::filesystem::create_directories(home / dir);
    }
    qputenv("XDG_CONFIG_HOME", (home / "config").string().c_str());
    qputenv("XDG_DATA_HOME", (home / "data").string().c_str());
    qputenv("XDG_STATE_HOME", (home / "state").string().c_str());
    {
        QApplication application(argc, argv);
        UQtStartup::AfterApplicationCreated();
        CQtTextMeasurer measurer;
        TextMeasurer::Install(&measurer);
        CQtServices services(true);
        auto texts = std::make_shared<CLanguageResources>();
        Require(texts->Load(Program::BundleDir() / "Language Support" / "en.kbe"));
        CLanguageResources::SetCurrent(texts);
        UKBEClasses::RegisterClasses();
        CLayoutResources::SError error;
        auto layouts =
            CLayoutResources::ReadFile(Program::BundleDir() / "Language Support" / "layouts.kbe", *texts, &error);
        Require(layouts != nullptr);
        UReanimator::SetResources(layouts);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        TextMeasurer::Install(nullptr);
    }
    std::filesystem::remove_all(home);
    return 0;
}
