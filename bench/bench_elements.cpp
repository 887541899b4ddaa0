// Elements of a big layout, each beside a plain baseline measured in the same run:
//  ElementRecords: 20,000 mixed elements (straights, curves, turnouts, flex tracks, texts,
//    polygons of 50 points) saved and loaded as element records; elements per second, the
//    time ratio of 20,000 to 5,000 elements (linear: about 4) and the ratio to reading the
//    same bytes raw.
//  BoundingBoxes: the boxes of 10,000 elements against the box of their corner points.
//  Drawing: 10,000 elements drawn into a 4000 x 4000 image at zoom 1 through the QPainter
//    port against QPainter filling and framing each element's box.
// Texts are measured with the Qt measurer, as in the program; QV_BENCH_HEADLESS_TEXT=1 uses
// the headless one instead, which shows what the rest of the element code costs.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "tests/support/ElementBuilders.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace ElementBuilders;

namespace
{
using Clock = std::chrono::steady_clock;
using Elements = std::vector<std::unique_ptr<CCompositeItemGeometry>>;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

std::unique_ptr<CCompositeItemGeometry> FiftyPointPolygon(std::mt19937& random)
{
    std::uniform_real_distribution<double> radius(30.0, 60.0);
    std::vector<CPoint> points;
    for (int i = 0; i < 50; ++i) {
        const double a = 2.0 * M_PI * i / 50.0;
        const double r = radius(random);
        points.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
    }
    return Polygon(points);
}

// Six kinds in turn, scattered over a worksheet of 4 x 4 metres at all angles.
Elements MixedElements(int count)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> place(0.0, 3700.0);
    std::uniform_real_distribution<double> turn(0.0, 360.0);
    Elements elements;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CCompositeItemGeometry> e;
        switch (i % 6) {
        case 0:
            e = StraightElement(188.0);
            break;
        case 1:
            e = Library("R2");
            Append(*e, Curve(0, 0, 437.5, 30.0));
            e->AlignComponentsLeftTop(nullptr);
            break;
        case 2:
            e = Turnout();
            break;
        case 3:
            e = Flex({{0, 0, 0}, {80, 40, 0}, {160, -20, 0}, {240, 30, 0}});
            break;
        case 4:
            e = Text("Platform 2");
            break;
        default:
            e = FiftyPointPolygon(random);
            break;
        }
        e->SetAngle(turn(random));
        e->AlignComponentsLeftTop(nullptr);
        e->SetPosition({place(random), place(random), 0.0});
        elements.push_back(std::move(e));
    }
    return elements;
}

std::vector<UInt8> Contents(std::FILE* f)
{
    std::fflush(f);
    std::fseek(f, 0, SEEK_END);
    std::vector<UInt8> bytes(static_cast<std::size_t>(std::ftell(f)));
    std::rewind(f);
    Require(std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size());
    return bytes;
}

struct SRecordTimes
{
    double save = 0;
    double load = 0;
    double rawRead = 0;
};

// Saves and loads the elements; reads the same bytes raw from a file of their own.
SRecordTimes SaveAndLoad(const Elements& elements)
{
    SRecordTimes times;
    std::FILE* file = std::tmpfile();
    Require(file);
    auto t0 = Clock::now();
    for (const auto& e : elements) {
        Require(e->Save(file));
    }
    std::fflush(file);
    auto t1 = Clock::now();
    times.save = Seconds(t0, t1);

    std::rewind(file);
    t0 = Clock::now();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        CCompositeItemGeometry loaded;
        Require(loaded.Load(file));
    }
    t1 = Clock::now();
    times.load = Seconds(t0, t1);

    const std::vector<UInt8> bytes = Contents(file);
    std::fclose(file);
    std::FILE* raw = std::tmpfile();
    Require(std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size());
    std::fflush(raw);
    std::rewind(raw);
    std::vector<UInt8> back(bytes.size());
    t0 = Clock::now();
    Require(std::fread(back.data(), 1, back.size(), raw) == back.size());
    t1 = Clock::now();
    times.rawRead = Seconds(t0, t1);
    std::fclose(raw);
    return times;
}

void ElementRecords(benchmark::State& state)
{
    const Elements small = MixedElements(5000);
    const Elements big = MixedElements(20000);
    SRecordTimes smallTimes;
    SRecordTimes bigTimes;
    for (auto _ : state) {
        const SRecordTimes s = SaveAndLoad(small);
        const SRecordTimes b = SaveAndLoad(big);
        smallTimes.save += s.save;
        smallTimes.load += s.load;
        bigTimes.save += b.save;
        bigTimes.load += b.load;
        bigTimes.rawRead += b.rawRead;
        state.SetIterationTime(b.save + b.load);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["saved_per_s"] = 20000 * n / bigTimes.save;
    state.counters["loaded_per_s"] = 20000 * n / bigTimes.load;
    state.counters["ratio_20000_to_5000"] = (bigTimes.save + bigTimes.load) / (smallTimes.save + smallTimes.load);
    state.counters["load_ratio_to_raw_read"] = bigTimes.load / bigTimes.rawRead;
}

// Target: within 10 times the plain boxes. The time of each kind of element (ns_straight and
// so on, nanoseconds an element) shows where the rest goes.
void BoundingBoxes(benchmark::State& state)
{
    const Elements elements = MixedElements(10000);
    // The baseline: the box of eight points per element, as a plain min/max.
    std::vector<CPoint> corners;
    for (const auto& e : elements) {
        for (int i = 0; i < 8; ++i) {
            corners.emplace_back(e->GetPosition().x + i, e->GetPosition().y - i, 0.0);
        }
    }
    double boxes = 0;
    double plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        double sum = 0;
        for (const auto& e : elements) {
            DRect box;
            e->CalcBoundingBox(box, 1.0);
            sum += box.right;
        }
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(sum);
        boxes += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));

        t0 = Clock::now();
        for (std::size_t i = 0; i < corners.size(); i += 8) {
            DRect box;
            CCalcBoundingBox calc(box);
            for (std::size_t k = i; k < i + 8; ++k) {
                calc.Update(corners[k]);
            }
            benchmark::DoNotOptimize(box);
        }
        t1 = Clock::now();
        plain += Seconds(t0, t1);
    }
    state.counters["boxes_per_s"] = 10000 * static_cast<double>(state.iterations()) / boxes;
    state.counters["ratio_to_plain_boxes"] = boxes / plain;
    // In the order MixedElements makes them.
    const char* const kinds[] = {"ns_straight", "ns_curve", "ns_turnout", "ns_flex", "ns_text", "ns_polygon"};
    constexpr int kRounds = 10;
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
        const auto t0 = Clock::now();
        double sum = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (std::size_t i = kind; i < elements.size(); i += std::size(kinds)) {
                DRect box;
                elements[i]->CalcBoundingBox(box, 1.0);
                sum += box.right;
            }
        }
        benchmark::DoNotOptimize(sum);
        const double count = double(kRounds) * double(elements.size()) / double(std::size(kinds));
        state.counters[kinds[kind]] = Seconds(t0, Clock::now()) / count * 1e9;
    }
}

void Drawing(benchmark::State& state)
{
    const Elements elements = MixedElements(10000);
    std::vector<QRect> boxes;
    for (const auto& e : elements) {
        DRect box;
        e->CalcBoundingBox(box, 1.0);
        e->DefineAllJoints();
        boxes.emplace_back(int(e->GetPosition().x + box.left), int(e->GetPosition().y + box.top),
                           int(box.right - box.left), int(box.bottom - box.top));
    }
    QImage image(4000, 4000, QImage::Format_RGB32);
    const CDrawingOptions options;
    double port = 0;
    double plain = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        auto t0 = Clock::now();
        {
            CQtDrawPort qtPort(&image);
            StDrawPortSetter current(&qtPort);
            for (const auto& e : elements) {
                e->PaintComponents(e->GetPosition(), 1.0, options);
                e->FrameComponents(e->GetPosition(), 1.0, options, true);
            }
        }
        auto t1 = Clock::now();
        port += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));

        image.fill(Qt::white);
        t0 = Clock::now();
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.setBrush(QColor(0xDD, 0xDD, 0xDD));
            for (const QRect& r : boxes) {
                painter.drawRect(r);
            }
        }
        t1 = Clock::now();
        plain += Seconds(t0, t1);
    }
    state.counters["elements_per_s"] = 10000 * static_cast<double>(state.iterations()) / port;
    state.counters["ratio_to_qpainter_boxes"] = port / plain;
}
} // namespace

BENCHMARK(ElementRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BoundingBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Drawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CQtTextMeasurer measurer;
    if (!std::getenv("QV_BENCH_HEADLESS_TEXT")) {
        TextMeasurer::Install(&measurer);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TextMeasurer::Install(nullptr);
    return 0;
}
