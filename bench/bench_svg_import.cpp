// Imports an SVG file of 10 MB and one of 20 MB (the same shapes, twice the path data and
// twice the other elements), beside a plain QXmlStreamReader pass over the 10 MB measured in
// the same run. Each counter takes the fastest of the iterations, so that other work on the
// machine does not show as growth.
// Counters: ratio_doubling (time of 20 MB / time of 10 MB; linear: about 2),
// ratio_to_xml_scan (import of 10 MB / scanning it), mb_per_second (of the 10 MB).
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/SVGImport/CSVGConverter.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr size_t kMegabyte = 1024 * 1024;
// Shapes stay well below the components an element takes, whatever the size.
constexpr int kPaths = 200;
constexpr int kRects = 100;
constexpr int kCircles = 100;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

std::string Number(std::mt19937& random)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(random() % 100000) / 100.0);
    return text;
}

// One subpath of lines and curves, absolute and relative, of about the given size.
std::string PathData(std::mt19937& random, size_t size)
{
    std::string d = "M" + Number(random) + "," + Number(random);
    static const char* const commands[] = {"L", "l", "C", "c", "Q", "q", "H", "v"};
    static const int pairs[] = {1, 1, 3, 3, 2, 2, 0, 0};
    while (d.size() < size) {
        const int k = int(random() % 8);
        d += std::string(" ") + commands[k];
        if (pairs[k] == 0) {
            d += Number(random);
        }
        for (int p = 0; p < pairs[k]; ++p) {
            d += " " + Number(random) + (random() % 2 ? "," : "-") + Number(random);
        }
    }
    return d + " z";
}

// Shapes and paths, then texts and groups that are only counted, to the size.
std::string MakeSvg(size_t size)
{
    std::mt19937 random(7);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500mm\" height=\"500mm\">\n"
                      "<title>Benchmark</title><desc>Generated</desc>\n";
    for (int i = 0; i < kRects; ++i) {
        svg += "<rect x=\"" + Number(random) + "\" y=\"" + Number(random) + "\" width=\"" + Number(random) +
               "\" height=\"" + Number(random) + (i % 2 ? "\" rx=\"3\"" : "\"") + " stroke-width=\"2\"/>\n";
    }
    for (int i = 0; i < kCircles; ++i) {
        svg += "<circle cx=\"" + Number(random) + "\" cy=\"" + Number(random) + "\" r=\"" + Number(random) + "\"/>\n";
    }
    const size_t pathSize = size / 2 / kPaths;
    for (int i = 0; i < kPaths; ++i) {
        svg += "<g><path d=\"" + PathData(random, pathSize) + "\"/></g>\n";
    }
    while (svg.size() < size) {
        svg += "<g id=\"label" + std::to_string(svg.size()) + "\"><text x=\"" + Number(random) + "\" y=\"" +
               Number(random) + "\">Station &amp; platform " + Number(random) + "</text></g>\n";
    }
    return svg + "</svg>\n";
}

std::filesystem::path WriteFile(const std::string& name, const std::string& data)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    std::ofstream(file, std::ios::binary) << data;
    return file;
}

double TimeImport(const std::filesystem::path& file)
{
    const auto t0 = Clock::now();
    CCompositeItemGeometry element;
    const CSVGConverter converter(file, &element);
    const auto t1 = Clock::now();
    if (converter.GetResult() != CSVGConverter::kSuccess || element.GetNumberOfBIGs() != kPaths + kRects + kCircles) {
        std::fprintf(stderr, "import failed: result %d, %d components\n", int(converter.GetResult()),
                     element.GetNumberOfBIGs());
        std::abort();
    }
    return Seconds(t0, t1);
}

double TimeScan(const std::string& data)
{
    const auto t0 = Clock::now();
    QXmlStreamReader reader(QByteArray::fromRawData(data.data(), qsizetype(data.size())));
    long tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        tokens += reader.attributes().size();
    }
    benchmark::DoNotOptimize(tokens);
    return Seconds(t0, Clock::now());
}

void BM_SVGImport(benchmark::State& state)
{
    const std::string small = MakeSvg(10 * kMegabyte);
    const std::string large = MakeSvg(20 * kMegabyte);
    const std::filesystem::path smallFile = WriteFile("qv_bench_10mb.svg", small);
    const std::filesystem::path largeFile = WriteFile("qv_bench_20mb.svg", large);
    double smallTime = 1e9;
    double largeTime = 1e9;
    double scanTime = 1e9;
    for (auto _ : state) {
        const double t = TimeImport(smallFile);
        smallTime = std::min(smallTime, t);
        state.SetIterationTime(t);
        largeTime = std::min(largeTime, TimeImport(largeFile));
        scanTime = std::min(scanTime, TimeScan(small));
    }
    std::filesystem::remove(smallFile);
    std::filesystem::remove(largeFile);
    state.counters["ratio_doubling"] = largeTime / smallTime;
    state.counters["ratio_to_xml_scan"] = smallTime / scanTime;
    state.counters["mb_per_second"] = double(small.size()) / kMegabyte / smallTime;
    state.counters["bytes"] = double(small.size());
}
} // namespace

BENCHMARK(BM_SVGImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
