// Drawing through the port against drawing with QPainter directly, on the same image.
// The ratio of the two Lines benchmarks is what the port's exact pen costs.
#include "platform/framework/CRasterDrawPort.h"
#include "platform/qt/CQtDrawPort.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
struct SSegment
{
    SPoint32 from;
    SPoint32 to;
};

std::vector<SSegment> Segments()
{
    // Short slanted segments, as the rails of curves are drawn.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pos(0, 999);
    std::uniform_int_distribution<int> step(-12, 12);
    std::vector<SSegment> segments;
    for (int i = 0; i < 2000; ++i) {
        SPoint32 a{pos(random), pos(random)};
        segments.push_back({a, {a.h + step(random), a.v + step(random)}});
    }
    return segments;
}

void QPainterLines(benchmark::State& state)
{
    QImage image(1000, 1000, QImage::Format_RGB32);
    auto segments = Segments();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, state.range(0), Qt::SolidLine, Qt::SquareCap));
        for (const SSegment& s : segments) {
            painter.drawLine(s.from.h, s.from.v, s.to.h, s.to.v);
        }
    }
}

void PortLines(benchmark::State& state)
{
    QImage image(1000, 1000, QImage::Format_RGB32);
    auto segments = Segments();
    for (auto _ : state) {
        CQtDrawPort port(&image);
        port.PenSize(std::int32_t(state.range(0)), std::int32_t(state.range(0)));
        for (const SSegment& s : segments) {
            port.MoveTo(s.from.h, s.from.v);
            port.LineTo(s.to.h, s.to.v);
        }
    }
}

void RasterLines(benchmark::State& state)
{
    CRasterDrawPort port({1000, 1000});
    port.PenSize(std::int32_t(state.range(0)), std::int32_t(state.range(0)));
    auto segments = Segments();
    for (auto _ : state) {
        for (const SSegment& s : segments) {
            port.MoveTo(s.from.h, s.from.v);
            port.LineTo(s.to.h, s.to.v);
        }
    }
}
} // namespace

BENCHMARK(QPainterLines)->Arg(1)->Arg(3);
BENCHMARK(PortLines)->Arg(1)->Arg(3);
BENCHMARK(RasterLines)->Arg(1)->Arg(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
