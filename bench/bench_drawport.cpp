// Shapes drawn through the QPainter port against the same shapes drawn with QPainter directly
// on the same image, measured in the same run: ratio_to_qpainter is what the port's exact
// pixels cost (target: 1.5 at most). The raster port draws the lines too, as the reference.
//   Lines/1, Lines/3   2,000 short slanted lines with a pen of 1 and of 3 pixels
//   FramedPolygons     200 closed polygons of 50 points, framed (the port's lines one by one)
//   PaintedPolygons    200 polygons of 50 points, filled
//   Rects, FramedRects 2,000 rectangles painted, and framed with a pen of 2
//   Ovals, FramedOvals 500 ovals painted, and framed with a pen of 1
#include "platform/framework/CRasterDrawPort.h"
#include "platform/qt/CQtDrawPort.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// One line to draw, in pixels of the 1000 x 1000 image. The ends are in no order: to may lie left
// of or above from, and when both random steps are 0 the two are the same point.
struct SSegment
{
    SPoint32 from;
    SPoint32 to;
};

// The seed is fixed, so Lines and RasterLines, at either pen size, draw the same 2,000 segments
// and their ratios can be set side by side.
std::vector<SSegment> Segments()
{
    // Short slanted segments, as the rails of curves are drawn.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pos(0, 999);
    std::uniform_int_distribution<int> step(-12, 12);
    std::vector<SSegment> segments;
    for (int i = 0; i < 2000; ++i) {
        SPoint32 a{pos(random), pos(random)};
        // The step is added without clamping: a start at 999 can end at 1011 and one at 0 at -12,
        // so a few lines also pass through the clipping of each side.
        segments.push_back({a, {a.h + step(random), a.v + step(random)}});
    }
    return segments;
}

std::vector<SPolygon32> Polygons()
{
    // Scenery outlines as the worksheet draws them: 50 points about a centre.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pos(60, 940);
    std::uniform_real_distribution<double> radius(30.0, 60.0);
    std::vector<SPolygon32> polygons;
    for (int i = 0; i < 200; ++i) {
        const SPoint32 centre{pos(random), pos(random)};
        SPolygon32 polygon;
        // Runs to 50 inclusive, giving 51 points for 50 edges; k % 50 brings the last one back to
        // angle 0.
        for (int k = 0; k <= 50; ++k) {
            const double a = 2.0 * M_PI * (k % 50) / 50.0;
            const double r = radius(random);
            polygon.points.push_back({centre.h + std::int32_t(std::lround(r * std::cos(a))),
                                      centre.v + std::int32_t(std::lround(r * std::sin(a)))});
        }
        // The last point got a random radius of its own, so it lies on the same ray as the first
        // but at another distance. Copying the first over it closes the outline, which the framed
        // drawing needs because neither side adds a closing line there.
        polygon.points.back() = polygon.points.front();
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

// Rectangles with sides of 4 to largest pixels that stay inside the image: with largest 40, left
// is at most 959 and the right edge at most 999, so nothing is clipped.
std::vector<SRect32> Rects(int count, int largest)
{
    std::mt19937 random(13);
    std::uniform_int_distribution<int> pos(0, 999 - largest);
    std::uniform_int_distribution<int> size(4, largest);
    std::vector<SRect32> rects;
    for (int i = 0; i < count; ++i) {
        const std::int32_t left = pos(random);
        const std::int32_t top = pos(random);
        // The fields go in the order top, left, bottom, right.
        rects.push_back({top, left, top + size(random), left + size(random)});
    }
    return rects;
}

// QRect is built from a corner and a size, not from two corners; its own right() is left + width -
// 1, which matters where the callers adjust the result.
QRect ToQRect(const SRect32& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Called inside the plain drawing functions, so the conversion counts towards QPainter's measured
// time.
QPolygon ToQPolygon(const SPolygon32& p)
{
    QPolygon q;
    for (SPoint32 point : p.points) {
        q << QPoint(point.h, point.v);
    }
    return q;
}

// Times drawing through a fresh port on the image against plain QPainter drawing on it. The
// ports share their ovals' sines and cosines, as whoever makes a port for every paint may keep them.
void Compare(benchmark::State& state, const std::function<void(IDrawPort&)>& port,
             const std::function<void(QPainter&)>& plain)
{
    // One image serves both sides, which take turns on it; each side's block ends before the other
    // starts, since an image takes only one active painter at a time.
    QImage image(1000, 1000, QImage::Format_RGB32);
    // Declared outside the loop so that it outlives every port and carries its values from one
    // iteration to the next.
    SArcSamples samples;
    double portSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        // Clearing the image is left out of both measured times.
        image.fill(Qt::white);
        auto t0 = Clock::now();
        {
            // The port is made and destroyed between the two clock readings, so its setup and
            // whatever its destructor still has to do are part of its time, as they are for the
            // painter below.
            CQtDrawPort qtPort(&image);
            qtPort.ShareArcSamples(samples);
            port(qtPort);
        }
        auto t1 = Clock::now();
        portSeconds += std::chrono::duration<double>(t1 - t0).count();
        // Only the port's time is reported as the benchmark's own; the plain drawing shows up
        // solely in the ratio.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());

        image.fill(Qt::white);
        t0 = Clock::now();
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            plain(painter);
        }
        t1 = Clock::now();
        plainSeconds += std::chrono::duration<double>(t1 - t0).count();
    }
    // A ratio of the sums over all iterations, not a mean of ratios: 3 ms against 2 ms in total
    // gives 1.5.
    state.counters["ratio_to_qpainter"] = portSeconds / plainSeconds;
}

void Lines(benchmark::State& state)
{
    const auto segments = Segments();
    const int pen = int(state.range(0));
    Compare(
        state,
        [&](IDrawPort& port) {
            port.PenSize(pen, pen);
            for (const SSegment& s : segments) {
                port.MoveTo(s.from.h, s.from.v);
                port.LineTo(s.to.h, s.to.v);
            }
        },
        [&](QPainter& painter) {
            // A square cap carries the line half a pen width beyond each end, so the end points
            // are covered too; a flat cap would stop at them.
            painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::SquareCap));
            for (const SSegment& s : segments) {
                painter.drawLine(s.from.h, s.from.v, s.to.h, s.to.v);
            }
        });
}

void FramedPolygons(benchmark::State& state)
{
    const auto polygons = Polygons();
    Compare(
        state,
        [&](IDrawPort& port) {
            for (const SPolygon32& p : polygons) {
                // The loop below starts at the first point again, so its first LineTo has no
                // length; the repeated last point then closes the outline. The pen size is left as
                // a new port has it.
                port.MoveTo(p.points[0].h, p.points[0].v);
                for (SPoint32 point : p.points) {
                    port.LineTo(point.h, point.v);
                }
            }
        },
        [&](QPainter& painter) {
            painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
            for (const SPolygon32& p : polygons) {
                painter.drawPolyline(ToQPolygon(p));
            }
        });
}

void PaintedPolygons(benchmark::State& state)
{
    const auto polygons = Polygons();
    Compare(
        state,
        [&](IDrawPort& port) {
            for (const SPolygon32& p : polygons) {
                port.PaintPoly(p);
            }
        },
        [&](QPainter& painter) {
            // Without a pen drawPolygon only fills; the default pen would add an outline to the
            // time.
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (const SPolygon32& p : polygons) {
                painter.drawPolygon(ToQPolygon(p), Qt::OddEvenFill);
            }
        });
}

void PaintedRects(benchmark::State& state)
{
    const auto rects = Rects(2000, 40);
    Compare(
        state,
        [&](IDrawPort& port) {
            for (const SRect32& r : rects) {
                port.PaintRect(r);
            }
        },
        [&](QPainter& painter) {
            for (const SRect32& r : rects) {
                painter.fillRect(ToQRect(r), Qt::black);
            }
        });
}

void FramedRects(benchmark::State& state)
{
    const auto rects = Rects(2000, 40);
    Compare(
        state,
        [&](IDrawPort& port) {
            port.PenSize(2, 2);
            for (const SRect32& r : rects) {
                port.FrameRect(r);
            }
        },
        [&](QPainter& painter) {
            painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            for (const SRect32& r : rects) {
                // Qt centres the pen on the path, so the path moves in by half the pen of 2. For
                // left 10 and width 20 it runs from 11 to 29, and the stroke covers columns 10 to
                // 29, just inside the rectangle. The miter join above keeps the corners square.
                painter.drawRect(ToQRect(r).adjusted(1, 1, -1, -1));
            }
        });
}

void PaintedOvals(benchmark::State& state)
{
    const auto rects = Rects(500, 60);
    Compare(
        state,
        [&](IDrawPort& port) {
            for (const SRect32& r : rects) {
                port.PaintOval(r);
            }
        },
        [&](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (const SRect32& r : rects) {
                painter.drawEllipse(ToQRect(r));
            }
        });
}

void FramedOvals(benchmark::State& state)
{
    const auto rects = Rects(500, 60);
    Compare(
        state,
        [&](IDrawPort& port) {
            for (const SRect32& r : rects) {
                port.FrameOval(r);
            }
        },
        [&](QPainter& painter) {
            painter.setPen(QPen(Qt::black, 1));
            for (const SRect32& r : rects) {
                // A path of width 20 stroked with a pen of 1 would cover 21 columns; taking one
                // off the width and height keeps the frame within the rectangle.
                painter.drawEllipse(ToQRect(r).adjusted(0, 0, -1, -1));
            }
        });
}

// The headless reference port draws the same lines; its ratio is to QPainter on an image.
void RasterLines(benchmark::State& state)
{
    const auto segments = Segments();
    const int pen = int(state.range(0));
    CRasterDrawPort port({1000, 1000});
    port.PenSize(pen, pen);
    // Neither surface is cleared between iterations; the same lines are drawn over themselves, and
    // only the times are used.
    QImage image(1000, 1000, QImage::Format_RGB32);
    double portSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const SSegment& s : segments) {
            port.MoveTo(s.from.h, s.from.v);
            port.LineTo(s.to.h, s.to.v);
        }
        auto t1 = Clock::now();
        portSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        t0 = Clock::now();
        {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::SquareCap));
            for (const SSegment& s : segments) {
                painter.drawLine(s.from.h, s.from.v, s.to.h, s.to.v);
            }
        }
        t1 = Clock::now();
        plainSeconds += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["ratio_to_qpainter"] = portSeconds / plainSeconds;
}
} // namespace

// The argument is the pen size. With no fixed iteration count, the library repeats each benchmark
// until the reported port time is long enough, so the run itself takes longer than that by the
// plain drawing.
BENCHMARK(Lines)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FramedPolygons)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintedPolygons)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintedRects)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FramedRects)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintedOvals)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FramedOvals)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RasterLines)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when it is
    // constructed; offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's own options out of the arguments first, so that the benchmark library is handed
    // what remains.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
