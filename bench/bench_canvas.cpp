// The worksheet canvas in its window (layout 1000, 1920 x 1080, offscreen, drawn through the
// QPainter port) on a worksheet of 20,000 elements of three joints each (two kinds of
// turnout, in rows), the first 5,000 of them one group. Every figure beside its goal or its
// baseline measured in the same run; times are the best of several rounds, so that a busy
// moment of the machine does not count.
//   FullRepaint         the whole window at fit zoom (goal: 1/30 s; baseline: QPainter
//                       drawing the same rails as polylines into an image of the window's
//                       size) and at zoom 1 (goal 16 ms); 5,000 against 20,000 elements
//                       (goal: at most five times as long for four times the elements)
//                       With every element's name and joint heights on the overlay at
//                       zoom 1 (goal: twice the plain repaint at most)
//   SmallWorksheet      the same on 5,000 elements (10,000 tracks), and there the height
//                       profile drawn alone against the canvas alone (goal: ratio 1.5)
//   DragStep            the part of the window a dragged element's image leaves and enters,
//                       repainted, among 5,000 and 20,000 elements (goals: 3 ms, ratio 1.5)
//   MouseMove           a move over the canvas as the window system sends it: hit test,
//                       cursor, position display text (goal 0.3 ms; the coordinate field
//                       is a Qt label that repaints itself later)
//   MarqueeStep         one move of the marquee over elements with its repaint (goal 10 ms)
//   SnapProbe           the joint search of one drag move of a turnout among 60,000 joints
//                       (goal 0.5 ms)
//   ZoomStep            a zoom step and the repaint after it (goal 100 ms)
#include "bench/BenchPlanner.h"
#include "bench/BenchRails.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "tests/support/ElementBuilders.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Canvas/CMarqueeSelection.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/canvas/UCanvasClasses.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

using namespace ElementBuilders;

namespace
{
using BenchSupport::Best;
using BenchSupport::Clock;
using BenchSupport::Require;
using BenchSupport::Seconds;

constexpr std::int32_t kWindowWidth = 1920;
constexpr std::int32_t kWindowHeight = 1080;
constexpr int kColumns = 160;
constexpr double kPitchX = 220.0;
constexpr double kPitchY = 150.0;
constexpr int kGroupSize = 5000;

// A turnout whose curve leaves from the straight's first joint: three joints.
std::unique_ptr<CCompositeItemGeometry> ThreeJointTurnout(double length, double radius, double arc)
{
    auto e = Library("T" + std::to_string(int(length)));
    Append(*e, Straight(0.0, 0.0, length));
    Append(*e, Curve(0.0, 0.0, radius, arc));
    e->AlignComponentsLeftTop(nullptr);
    e->GetBIGAtIndex(1)->DisableJoint(0);
    return e;
}

// The worksheet window on a worksheet of count elements, as the program opens it.
class CScene
{
public:
    explicit CScene(int count) : mCount(count)
    {
        CLayer::ConfigureLayerNameResolver(&mResolver);
        CWSJointsManager::ResetForTesting();
        EData.ResetForTesting();
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CToolMode::Instance().Reset();
        CMarqueeSelection::Instance()->ResetForTesting();
        const int rows = (count + kColumns - 1) / kColumns;
        Worksheet().SetWidthHeight(int(kColumns * kPitchX), int(rows * kPitchY + 100));
        Worksheet().SetZoomFactor(1.0);
        mApp = std::make_unique<LCommander>(nullptr);
        LCommander::SetDefaultCommander(mApp.get());
        mWindow = UWorksheetWindow::Make(mApp.get());
        Require(mWindow != nullptr);
        const SRect32 bounds = mWindow->GetGlobalBounds();
        mWindow->DoSetBounds({bounds.top, bounds.left, bounds.top + kWindowHeight, bounds.left + kWindowWidth});
        mWindow->Show();
        mCanvas = UWorksheetWindow::GetCanvas(*mWindow);
        Require(mCanvas != nullptr);

        const auto big = ThreeJointTurnout(188.0, 437.5, 15.0);
        const auto small = ThreeJointTurnout(120.0, 360.0, 30.0);
        for (int i = 0; i < count; ++i) {
            const CCompositeItemGeometry* piece = i % 2 ? small.get() : big.get();
            const double x = 10.0 + kPitchX * (i % kColumns);
            const double y = 10.0 + kPitchY * (i / kColumns);
            CDDItem* pane = Worksheet().AddItem(std::make_unique<CDDItem>(nullptr, x, y, piece));
            // Heights from 0 to 98 mm, so that the profile and the joint heights show something.
            pane->SetZPosition(2.0 * (i % 50));
            pane->InstallInCanvas();
            mPanes.push_back(pane);
        }
        auto group = std::make_unique<CGroup>();
        for (int i = 0; i < std::min(count, kGroupSize); ++i) {
            group->AddMember(mPanes[std::size_t(i)]);
        }
        Worksheet().AddGroup(std::move(group));
        mWindow->Select();
        QCoreApplication::processEvents();
        UpdateWindow();
    }

    ~CScene()
    {
        EventLoop::Get().PlayScript(nullptr);
        CDDItem::sActiveItem = nullptr;
        EData.edWorksheet.reset();
        mWindow.reset();
        UDesktop::DeleteAdoptedWindows();
        UDesktop::DeleteClosedWindows();
        CCursorPosDisplay::Instance().Reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        mApp.reset();
        CToolMode::Instance().Reset();
        C2DPainterIF::Instance()->Reset();
        EData.ResetForTesting();
        CWSJointsManager::ResetForTesting();
        CLayer::ConfigureLayerNameResolver(nullptr);
    }

    static CWorksheet& Worksheet() { return *EData.edWorksheet; }

    // The zoom at which the whole worksheet fits the canvas.
    double FitZoom() const
    {
        const SDimension32 frame = mCanvas->GetFrameSize();
        return std::min(double(frame.width) / Worksheet().Settings().width,
                        double(frame.height) / Worksheet().Settings().height);
    }

    void SetZoom(double zoom)
    {
        const double old = Worksheet().GetZoomFactor();
        Worksheet().SetZoomFactor(zoom);
        mCanvas->ApplyZoom(old);
    }

    void UpdateWindow() { mWindow->GetHost().UpdatePort(); }

    double FullRepaint(int rounds)
    {
        return Best(rounds, [&](int) {
            mWindow->Refresh();
            UpdateWindow();
        });
    }

    // A visible element's image dragged by 5 pixels back and forth: the part of the window
    // it leaves and the part it enters repainted.
    double DragStep(int rounds)
    {
        SetZoom(1.0);
        mCanvas->ScrollImageTo(0, 0, true);
        UpdateWindow();
        const SRect32 frame = mPanes[std::size_t(kColumns + 2)]->CalcPortFrameRect();
        auto at = [&](std::int32_t d) {
            return SRect32{frame.top + d, frame.left + d, frame.bottom + d, frame.right + d};
        };
        return Best(rounds, [&](int round) {
            mWindow->InvalPortRect(at(round % 2 ? 5 : 0));
            mWindow->InvalPortRect(at(round % 2 ? 0 : 5));
            UpdateWindow();
        });
    }

    QWidget& Widget() const { return *static_cast<QWidget*>(mWindow->GetHost().GetNativeHandle()); }

    // The port point of a model point (millimetres) at the canvas's zoom and scroll.
    SPoint32 PortOf(double x, double y) const
    {
        const double zoom = Worksheet().GetZoomFactor();
        SPoint32 point{std::int32_t(x * zoom), std::int32_t(y * zoom)};
        mCanvas->LocalToPortPoint(point);
        return point;
    }

    int mCount;
    CQVLayerNameResolver mResolver;
    std::unique_ptr<LCommander> mApp;
    std::unique_ptr<LWindow> mWindow;
    CBackgroundView* mCanvas = nullptr;
    std::vector<CDDItem*> mPanes;
};

// The rails of every element at the zoom and scroll, in the window's coordinates.
std::vector<QPolygonF> RailPolylines(const CScene& scene, double zoom)
{
    const BenchSupport::SRailGrid grid{scene.mCount, kColumns, kPitchX, kPitchY, [](int i) {
                                           return i % 2 == 0 ? BenchSupport::SRailPiece{188.0, 437.5, 15.0}
                                                             : BenchSupport::SRailPiece{120.0, 360.0, 30.0};
                                       }};
    const SPoint32 origin = scene.PortOf(0.0, 0.0);
    return BenchSupport::RailPolylines(grid, QPointF(origin.h, origin.v), zoom);
}

// Figures of the smaller worksheet, measured before the large one is built.
struct SSmallFigures
{
    double fitRepaint = 0;
    double dragStep = 0;
};
SSmallFigures gSmall;

std::unique_ptr<CScene> gLarge;

// The time among 20,000 elements against the same among 5,000 (when that ran).
void ReportScaling(benchmark::State& state, double large, double small, double goal)
{
    if (small > 0) {
        state.counters["ratio_20000_to_5000"] = large / small;
        state.counters["ratio_goal"] = goal;
    }
}

CScene& Large()
{
    if (!gLarge) {
        gLarge = std::make_unique<CScene>(20000);
    }
    return *gLarge;
}

// 5,000 turnouts: 10,000 tracks.
void SmallWorksheet(benchmark::State& state)
{
    double canvas = 0;
    double profileSeconds = 0;
    for (auto _ : state) {
        CScene scene(5000);
        scene.SetZoom(scene.FitZoom());
        scene.UpdateWindow();
        gSmall.fitRepaint = scene.FullRepaint(5);
        // The profile shown below the canvas: it alone against the canvas alone.
        auto* profile = dynamic_cast<CHeightProfilePane*>(scene.mWindow->FindPaneByID(kHeightProfilePane));
        Require(profile != nullptr);
        profile->Show();
        profile->SetZAxisZoomFactor();
        scene.UpdateWindow();
        canvas = Best(5, [&](int) {
            scene.mCanvas->Refresh();
            scene.UpdateWindow();
        });
        profileSeconds = Best(5, [&](int) {
            profile->Refresh();
            scene.UpdateWindow();
        });
        profile->Hide();
        gSmall.dragStep = scene.DragStep(100);
        state.SetIterationTime(gSmall.fitRepaint);
    }
    state.counters["ms_fit_repaint_5000"] = 1e3 * gSmall.fitRepaint;
    state.counters["ms_drag_step_5000"] = 1e3 * gSmall.dragStep;
    state.counters["ms_canvas_10000_tracks"] = 1e3 * canvas;
    state.counters["ms_profile_10000_tracks"] = 1e3 * profileSeconds;
    state.counters["ratio_profile_to_canvas"] = profileSeconds / canvas;
    state.counters["ratio_profile_goal"] = 1.5;
}

void FullRepaint(benchmark::State& state)
{
    CScene& scene = Large();
    double fit = 0;
    double one = 0;
    double baseline = 0;
    double overlay = 0;
    for (auto _ : state) {
        const double zoom = scene.FitZoom();
        scene.SetZoom(zoom);
        scene.UpdateWindow();
        fit = scene.FullRepaint(5);
        baseline = BenchSupport::PolylineBaseline(RailPolylines(scene, zoom), QSize(kWindowWidth, kWindowHeight), 5);
        scene.SetZoom(1.0);
        scene.UpdateWindow();
        one = scene.FullRepaint(5);
        // The same with every element's name and joint heights on the overlay.
        auto& flags = CScene::Worksheet().Settings().displayFlags;
        const int plainFlags = flags;
        flags |= CWorksheet::kShowElementNames | CWorksheet::kShowJointHeights;
        overlay = scene.FullRepaint(5);
        flags = plainFlags;
        state.SetIterationTime(fit);
    }
    state.counters["ms_fit_repaint"] = 1e3 * fit;
    state.counters["ms_fit_goal"] = 1e3 / 30;
    state.counters["ms_qpainter_polylines"] = 1e3 * baseline;
    state.counters["ratio_fit_to_polylines"] = fit / baseline;
    state.counters["ms_zoom1_repaint"] = 1e3 * one;
    state.counters["ms_zoom1_goal"] = 16;
    state.counters["ms_zoom1_names_heights"] = 1e3 * overlay;
    state.counters["ratio_names_heights_to_plain"] = overlay / one;
    state.counters["ratio_names_heights_goal"] = 2;
    ReportScaling(state, fit, gSmall.fitRepaint, 5);
}

void DragStep(benchmark::State& state)
{
    CScene& scene = Large();
    double step = 0;
    for (auto _ : state) {
        step = scene.DragStep(100);
        state.SetIterationTime(step);
    }
    state.counters["ms_drag_step"] = 1e3 * step;
    state.counters["ms_goal"] = 3;
    ReportScaling(state, step, gSmall.dragStep, 1.5);
}

void MouseMove(benchmark::State& state)
{
    CScene& scene = Large();
    scene.SetZoom(1.0);
    scene.mCanvas->ScrollImageTo(0, 0, true);
    scene.UpdateWindow();
    QWidget& widget = scene.Widget();
    const SRect32 bounds = scene.mWindow->GetGlobalBounds();
    constexpr int kMoves = 250;
    auto moves = [&]() {
        return Best(5,
                    [&](int) {
                        for (int i = 0; i < kMoves; ++i) {
                            // Over elements and between them, all over the visible canvas.
                            const SPoint32 at = scene.PortOf(20.0 + (i * 37) % 1500, 20.0 + (i * 53) % 800);
                            const QPointF port(at.h + 0.5, at.v + 0.5);
                            QMouseEvent event(QEvent::MouseMove, port, port + QPointF(bounds.left, bounds.top),
                                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                            QCoreApplication::sendEvent(&widget, &event);
                        }
                    }) /
               kMoves;
    };
    double move = 0;
    for (auto _ : state) {
        move = moves();
        state.SetIterationTime(move);
    }
    // The canvas saw the moves (its position display follows the mouse).
    Require(!(scene.mCanvas->GetLastMouseImagePoint() == SPoint32{}));
    state.counters["ms_per_move"] = 1e3 * move;
    state.counters["ms_goal"] = 0.3;
}

// A marquee from the gap above a row, grown step by step over the elements below it: over
// members of the group (Arg 0: none is taken, the group being only partly inside) and over
// elements of no group (Arg 1, from row 40 on).
void MarqueeStep(benchmark::State& state)
{
    CScene& scene = Large();
    scene.SetZoom(1.0);
    const double top = state.range(0) ? 40 * kPitchY : 0.0;
    scene.mCanvas->ScrollImageTo(0, std::int32_t(top), true);
    scene.UpdateWindow();
    constexpr int kSteps = 40;
    std::vector<double> steps;
    for (auto _ : state) {
        steps.clear();
        Clock::time_point t0;
        CEventScript script;
        // Each row's elements start 10 mm below its top.
        script.MouseDown(*scene.mWindow, scene.PortOf(5.0, top + 5.0));
        for (int i = 1; i <= kSteps; ++i) {
            script.Then([&] { t0 = Clock::now(); })
                .MouseMove(*scene.mWindow, scene.PortOf(5.0 + 40.0 * i, top + 5.0 + 20.0 * i))
                .Then([&] {
                    scene.UpdateWindow();
                    steps.push_back(Seconds(t0, Clock::now()));
                });
        }
        script.MouseUp(*scene.mWindow, scene.PortOf(5.0 + 40.0 * kSteps, top + 5.0 + 20.0 * kSteps));
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
        Require(steps.size() == std::size_t(kSteps));
        state.SetIterationTime(*std::max_element(steps.begin(), steps.end()));
    }
    std::sort(steps.begin(), steps.end());
    int selected = 0;
    for (const CDDItem* pane : scene.mPanes) {
        selected += pane->IsSelected() ? 1 : 0;
    }
    state.counters["ms_median_step"] = 1e3 * steps[steps.size() / 2];
    state.counters["ms_slowest_step"] = 1e3 * steps.back();
    state.counters["ms_goal"] = 10;
    state.counters["selected_at_end"] = selected;
}

// The search AdjustDragInput makes on each move while unsnapped: each joint of the dragged
// turnout against the registered joints (pixels at zoom 1).
void SnapProbe(benchmark::State& state)
{
    CScene& scene = Large();
    scene.SetZoom(1.0);
    CWSJointsManager& registry = *CWSJointsManager::Instance();
    const int joints = int(registry.GetJoints().size());
    registry.SetSnapRadius(kGauge);
    std::vector<CJoint*> dragged;
    scene.mPanes[1]->GetJoints(dragged, true);
    Require(dragged.size() == 3);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(0.0, kColumns * kPitchX);
    std::uniform_real_distribution<double> y(0.0, scene.mCount / kColumns * kPitchY);
    constexpr int kMoves = 200;
    std::vector<CPoint> moves;
    for (int i = 0; i < kMoves; ++i) {
        moves.emplace_back(x(random), y(random), 0.0);
    }
    int found = 0;
    int beyond16Bits = 0;
    double move = 0;
    for (auto _ : state) {
        move =
            Best(5,
                 [&](int) {
                     found = 0;
                     beyond16Bits = 0;
                     for (const CPoint& at : moves) {
                         for (const CJoint* joint : dragged) {
                             CJoint probe;
                             const CPoint& p = joint->GetAbsolutePos();
                             probe.SetAbsolutePos(CPoint(std::round(at.x + p.x - dragged[0]->GetAbsolutePos().x),
                                                         std::round(at.y + p.y - dragged[0]->GetAbsolutePos().y), 0.0));
                             probe.SetAngle(joint->GetAngle());
                             const int target = registry.FindUnsnappedJointCloseToJoint(&probe);
                             if (target >= 0) {
                                 ++found;
                                 // The canvas keeps the target's index in 16 bits.
                                 beyond16Bits += target > 32767 ? 1 : 0;
                                 break;
                             }
                         }
                     }
                 }) /
            kMoves;
        state.SetIterationTime(move);
    }
    state.counters["joints"] = joints;
    state.counters["ms_per_move"] = 1e3 * move;
    state.counters["ms_goal"] = 0.5;
    state.counters["moves_snapping"] = found;
    state.counters["snap_targets_beyond_16_bits"] = beyond16Bits;
}

void ZoomStep(benchmark::State& state)
{
    CScene& scene = Large();
    scene.SetZoom(1.0);
    scene.UpdateWindow();
    double step = 0;
    for (auto _ : state) {
        // In and out again between 1 and 1.5, each step with the repaint that follows it.
        step = Best(6, [&](int round) {
            scene.SetZoom(round % 2 ? 1.0 : 1.5);
            scene.mWindow->Refresh();
            scene.UpdateWindow();
        });
        state.SetIterationTime(step);
    }
    state.counters["ms_zoom_step"] = 1e3 * step;
    state.counters["ms_goal"] = 100;
}

void Finish(benchmark::State& state)
{
    for (auto _ : state) {
        gLarge.reset();
    }
}
} // namespace

BENCHMARK(SmallWorksheet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FullRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DragStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MouseMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MarqueeStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SnapProbe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ZoomStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Finish)->Iterations(1);

int main(int argc, char** argv)
{
    CBenchPlanner planner(argc, argv, "bench_canvas");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gLarge.reset();
    return 0;
}
