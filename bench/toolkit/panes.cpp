// The pane tree on a Qt window: a full repaint of 10,000 drawn panes (the window shown and
// polished, its first paint done) beside QPainter filling the same rectangles into an image
// of the window's size (the baseline), the best of rounds of each taken in turn; one
// refreshed pane among 1,000 and among 10,000; mouse moves over 10,000 panes as the window's
// widget gets them (hit test, cursor, and apart the moves a tracker gets); finding a pane by
// its id among 1,000 and among 10,000.
#include "bench/BenchSupport.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/LPane.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtServices.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using BenchSupport::Best;
using BenchSupport::Clock;
using BenchSupport::Require;
using BenchSupport::Seconds;

constexpr std::int32_t kCell = 10;
constexpr std::int32_t kColumns = 100;

class CFilledPane : public LPane
{
public:
    using LPane::LPane;

protected:
    void DrawSelf() override
    {
        SRect32 frame;
        if (CalcLocalFrameRect(frame)) {
            UDrawPort::Current()->PaintRect(frame);
        }
    }

    // Every other pane shows the cross, as tools over elements do.
    void AdjustCursor(const SPoint32&, const EventRecord&) override
    {
        CQVMouseCursor::Instance().SetThemeCursor(GetPaneID() % 2 == 0 ? 5 : 0);
    }
};

// Looks for the pane under each point, as a drag looks for where it would drop.
class CHitTracker : public ITracker
{
public:
    explicit CHitTracker(LWindow& window) : mWindow(window) {}
    void TrackMove(const SPoint32& point, const EventRecord&) override
    {
        under = mWindow.FindDeepSubPaneContaining(point.h, point.v);
    }
    void TrackRelease(const SPoint32&, const EventRecord&) override {}
    void TrackCancel() override {}
    LPane* under = nullptr;

private:
    LWindow& mWindow;
};

// A shown window of panes 9 pixels square on a 10-pixel grid, 100 to a row.
struct SPaneWindow
{
    std::unique_ptr<LWindow> window;
    std::vector<LPane*> panes;
};

SPaneWindow MakePaneWindow(int count)
{
    const std::int32_t rows = (count + kColumns - 1) / kColumns;
    SWindowInfo info;
    info.windowID = 1;
    info.bounds = SRect32{40, 40, 40 + rows * kCell, 40 + kColumns * kCell};
    info.maximumSize = SDimension32{4000, 4000};
    SPaneWindow made{std::make_unique<LWindow>(info, nullptr), {}};
    for (int i = 0; i < count; ++i) {
        SPaneInfo pane;
        pane.paneID = i + 1;
        pane.width = kCell - 1;
        pane.height = kCell - 1;
        pane.left = (i % kColumns) * kCell;
        pane.top = (i / kColumns) * kCell;
        auto filled = std::make_unique<CFilledPane>(pane);
        made.panes.push_back(filled.get());
        made.window->AdoptSubPane(std::move(filled));
    }
    made.window->Show();
    QCoreApplication::processEvents();
    return made;
}

void FullRepaintOf10000Panes(benchmark::State& state)
{
    CQtServices services(true);
    SPaneWindow made = MakePaneWindow(10000);
    IWindowHost& host = made.window->GetHost();
    const SRect32 bounds = host.GetGlobalBounds();
    QImage image(bounds.right - bounds.left, bounds.bottom - bounds.top, QImage::Format_ARGB32_Premultiplied);
    double repaint = 0;
    double painter = 0;
    for (auto _ : state) {
        const auto repaintOnce = [&](int) {
            made.window->Refresh();
            host.UpdatePort();
        };
        const auto fillOnce = [&](int) {
            QPainter p(&image);
            for (const LPane* pane : made.panes) {
                const SRect32 r = pane->CalcPortFrameRect();
                p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::black);
            }
        };
        // A round of each in turn, so that a busy moment of the machine weighs on both alike.
        repaint = 1e9;
        painter = 1e9;
        for (int round = 0; round < 10; ++round) {
            repaint = std::min(repaint, Best(1, repaintOnce));
            painter = std::min(painter, Best(1, fillOnce));
        }
        state.SetIterationTime(repaint);
    }
    state.counters["ms_repaint"] = 1e3 * repaint;
    state.counters["ms_qpainter_fills"] = 1e3 * painter;
    state.counters["ratio_repaint_to_qpainter"] = repaint / painter;
    state.counters["ratio_goal"] = 3;
    made.window.reset();
    UDesktop::DeleteClosedWindows();
}

double OnePaneRefresh(int count)
{
    SPaneWindow made = MakePaneWindow(count);
    IWindowHost& host = made.window->GetHost();
    const double seconds = Best(200, [&](int round) {
        made.panes[std::size_t(round * 7919) % made.panes.size()]->Refresh();
        host.UpdatePort();
    });
    made.window.reset();
    UDesktop::DeleteClosedWindows();
    return seconds;
}

double FindLastPane(int count)
{
    SPaneWindow made = MakePaneWindow(count);
    LPane* found = nullptr;
    const double seconds = Best(50, [&](int) { found = made.window->FindPaneByID(PaneIDT(count)); });
    Require(found == made.panes.back());
    made.window.reset();
    UDesktop::DeleteClosedWindows();
    return seconds;
}

// The same work among 1,000 and among 10,000 panes: the larger should cost at most 1.5 times.
void ReportScaling(benchmark::State& state, double (*among)(int count))
{
    CQtServices services(true);
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small = among(1000);
        large = among(10000);
        state.SetIterationTime(large);
    }
    state.counters["us_among_1000"] = 1e6 * small;
    state.counters["us_among_10000"] = 1e6 * large;
    state.counters["ratio_10000_to_1000"] = large / small;
    state.counters["ratio_goal"] = 1.5;
}

void OneRefreshedPaneAmong1000And10000(benchmark::State& state)
{
    ReportScaling(state, OnePaneRefresh);
}

// The mean time of a move over a sweep of points spread over the whole window (a pane near
// the end of the subpanes is found sooner than one near the start), sent to the window's
// widget as the window system sends them.
double MeanMove(QWidget& widget, const SRect32& bounds)
{
    constexpr int kPoints = 250;
    return Best(5,
                [&](int) {
                    for (int i = 0; i < kPoints; ++i) {
                        const QPointF port((i * 37) % (kColumns * kCell) + 0.5, (i * 53) % (100 * kCell) + 0.5);
                        QMouseEvent move(QEvent::MouseMove, port, port + QPointF(bounds.left, bounds.top), Qt::NoButton,
                                         Qt::NoButton, Qt::NoModifier);
                        QCoreApplication::sendEvent(&widget, &move);
                    }
                }) /
           kPoints;
}

void MouseMoveOver10000Panes(benchmark::State& state)
{
    CQtServices services(true);
    SPaneWindow made = MakePaneWindow(10000);
    made.window->Select();
    QCoreApplication::processEvents();
    const SRect32 bounds = made.window->GetHost().GetGlobalBounds();
    auto* widget = static_cast<QWidget*>(made.window->GetHost().GetNativeHandle());
    CHitTracker tracker(*made.window);
    double move = 0;
    double tracked = 0;
    for (auto _ : state) {
        move = MeanMove(*widget, bounds);
        made.window->StartTracking(&tracker);
        tracked = MeanMove(*widget, bounds);
        made.window->StopTracking(&tracker);
        state.SetIterationTime(move);
    }
    Require(tracker.under != nullptr && LPane::GetPaneUnderMouse() != nullptr);
    state.counters["us_per_move"] = 1e6 * move;
    state.counters["us_per_tracked_move"] = 1e6 * tracked;
    state.counters["us_goal"] = 50;
    made.window.reset();
    UDesktop::DeleteClosedWindows();
}

void FindPaneByIDAmong1000And10000(benchmark::State& state)
{
    ReportScaling(state, FindLastPane);
}
} // namespace

BENCHMARK(FullRepaintOf10000Panes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OneRefreshedPaneAmong1000And10000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);
BENCHMARK(MouseMoveOver10000Panes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);
BENCHMARK(FindPaneByIDAmong1000And10000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);
