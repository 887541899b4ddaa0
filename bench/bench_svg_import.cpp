// Imports an SVG file of 5 MB and one of 10 MB (the same shapes, with fewer points than an
// element takes at most, and twice the other elements; 16 MB is the most the import reads).
// Each counter takes the fastest of the iterations, so that other work on the machine does
// not show as growth.
//  SVGImport: as the program runs. ratio_doubling (time of 10 MB / time of 5 MB; linear:
//    about 2), ratio_to_xml_scan (import of 5 MB / a plain QXmlStreamReader pass over it),
//    mb_per_second, fresh_mb (the fresh memory the import of 5 MB touched) and
//    fresh_mb_doubling.
//  HugePath: one path of 100 MB (some 10 million points), which no element can take, and one
//    of the largest file the import reads (CSVGConverter::kMaxFileSize): both refused,
//    the first unread, the second once its points exceed what an element takes.
//    import_100mb_s and import_largest_s (goal: below 5 s, so that the user hears of it at
//    once), ratio_to_read (the largest file's refusal against reading that file whole).
//  SVGImportWarmHeap: the same imports while the allocator keeps the memory it was given,
//    so that the first touch of fresh pages, which some virtual machines make expensive
//    and slower the more a process holds, does not count: ratio_doubling (linear: about 2).
#include "bench/BenchSupport.h"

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
#include <malloc.h>
#include <random>
#include <string>
#include <sys/resource.h>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr size_t kMegabyte = 1024 * 1024;
// Shapes stay well below the components and the points an element takes, whatever the
// size: each path of about 1,200 characters gives some 400 points.
constexpr int kPaths = 200;
constexpr size_t kPathSize = 1200;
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
    for (int i = 0; i < kPaths; ++i) {
        svg += "<g><path d=\"" + PathData(random, kPathSize) + "\"/></g>\n";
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

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Seconds of the import; pageFaults (unless null) receives the fresh pages it touched.
double TimeImport(const std::filesystem::path& file, long* pageFaults = nullptr)
{
    const long faults = MinorFaults();
    const auto t0 = Clock::now();
    CCompositeItemGeometry element;
    const CSVGConverter converter(file, &element);
    const auto t1 = Clock::now();
    if (converter.GetResult() != CSVGConverter::kSuccess || element.GetNumberOfBIGs() != kPaths + kRects + kCircles) {
        std::fprintf(stderr, "import failed: result %d, %d components\n", int(converter.GetResult()),
                     element.GetNumberOfBIGs());
        std::abort();
    }
    if (pageFaults) {
        *pageFaults = MinorFaults() - faults;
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

struct SFiles
{
    std::string small = MakeSvg(5 * kMegabyte);
    std::filesystem::path smallFile = WriteFile("qv_bench_5mb.svg", small);
    std::filesystem::path largeFile = WriteFile("qv_bench_10mb.svg", MakeSvg(10 * kMegabyte));
    ~SFiles()
    {
        std::filesystem::remove(smallFile);
        std::filesystem::remove(largeFile);
    }
};

void BM_SVGImport(benchmark::State& state)
{
    const SFiles files;
    double smallTime = 1e9;
    double largeTime = 1e9;
    double scanTime = 1e9;
    long smallFaults = 0;
    long largeFaults = 0;
    for (auto _ : state) {
        long faults = 0;
        const double t = TimeImport(files.smallFile, &faults);
        smallTime = std::min(smallTime, t);
        smallFaults = std::max(smallFaults, faults);
        state.SetIterationTime(t);
        largeTime = std::min(largeTime, TimeImport(files.largeFile, &faults));
        largeFaults = std::max(largeFaults, faults);
        scanTime = std::min(scanTime, TimeScan(files.small));
    }
    state.counters["ratio_doubling"] = largeTime / smallTime;
    state.counters["fresh_mb"] = double(smallFaults) * 4096 / kMegabyte;
    state.counters["fresh_mb_doubling"] = double(largeFaults) / double(std::max(smallFaults, 1L));
    state.counters["ratio_to_xml_scan"] = smallTime / scanTime;
    state.counters["mb_per_second"] = double(files.small.size()) / kMegabyte / smallTime;
}

// One path of about the size, of relative line steps.
std::string HugePathSvg(size_t size)
{
    std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0";
    const std::string end = "\"/></svg>\n";
    svg.reserve(size);
    while (svg.size() + 10 + end.size() <= size) {
        svg += " l 0.1 0.1";
    }
    return svg + end;
}

double TimeRefusal(const std::filesystem::path& file, CSVGConverter::EResult expected)
{
    const auto t0 = Clock::now();
    CCompositeItemGeometry element;
    const CSVGConverter converter(file, &element);
    const double t = Seconds(t0, Clock::now());
    if (converter.GetResult() != expected) {
        std::fprintf(stderr, "the huge path was not refused: result %d\n", int(converter.GetResult()));
        std::abort();
    }
    return t;
}

void BM_HugePath(benchmark::State& state)
{
    const std::filesystem::path huge = WriteFile("qv_bench_100mb.svg", HugePathSvg(100 * kMegabyte));
    const std::filesystem::path largest = WriteFile("qv_bench_largest.svg", HugePathSvg(CSVGConverter::kMaxFileSize));
    double hugeTime = 1e9;
    double largestTime = 1e9;
    double readTime = 1e9;
    for (auto _ : state) {
        hugeTime = std::min(hugeTime, TimeRefusal(huge, CSVGConverter::kTooLarge));
        const double t = TimeRefusal(largest, CSVGConverter::kTooManyPoints);
        largestTime = std::min(largestTime, t);
        readTime = std::min(readTime, BenchSupport::RawRead({largest}));
        state.SetIterationTime(t);
    }
    std::filesystem::remove(huge);
    std::filesystem::remove(largest);
    state.counters["import_100mb_s"] = hugeTime;
    state.counters["import_largest_s"] = largestTime;
    state.counters["goal_s"] = 5.0;
    state.counters["ratio_to_read"] = largestTime / readTime;
}

// Runs last: the allocator keeps what it was given from here on.
void BM_SVGImportWarmHeap(benchmark::State& state)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const SFiles files;
    double smallTime = 1e9;
    double largeTime = 1e9;
    for (auto _ : state) {
        const double t = TimeImport(files.smallFile);
        smallTime = std::min(smallTime, t);
        state.SetIterationTime(t);
        largeTime = std::min(largeTime, TimeImport(files.largeFile));
    }
    state.counters["ratio_doubling"] = largeTime / smallTime;
    state.counters["mb_per_second"] = double(files.small.size()) / kMegabyte / smallTime;
}
} // namespace

BENCHMARK(BM_SVGImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HugePath)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SVGImportWarmHeap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
