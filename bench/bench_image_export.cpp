// Exporting a 4000 x 4000 picture of a layout in each of the five formats, beside Qt's
// QImageWriter writing the same image as PNG in the same run. Counters: milliseconds of each,
// their ratio to the PNG baseline (the program's own PSD and PICT encoders should be no
// slower), and each export's peak of heap memory beside the image, as a multiple of the
// image's bytes (the image itself counted once: at most 2).
#include "bench/BenchHeap.h"
#include "bench/BenchSupport.h"
#include "output/Export/CGWorldToQTPicture.h"
#include "platform/framework/CSafeFileWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

using namespace BenchSupport;
namespace fs = std::filesystem;

namespace
{
constexpr int kSide = 4000;

// A drawing as the canvas makes one: white, with track-like lines, filled shapes and a
// textured patch (a photo-like background some layouts carry).
const QImage& Picture()
{
    static const QImage picture = [] {
        QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        std::mt19937 random(11);
        for (int i = 0; i < 3000; ++i) {
            painter.setPen(
                QPen(QColor::fromRgb(int(random() % 80), int(random() % 80), int(random() % 120)), 1 + random() % 6));
            painter.drawLine(int(random() % kSide), int(random() % kSide), int(random() % kSide),
                             int(random() % kSide));
        }
        for (int i = 0; i < 300; ++i) {
            painter.fillRect(int(random() % kSide), int(random() % kSide), 20 + int(random() % 200),
                             20 + int(random() % 200), QColor::fromRgb(int(random() % 256), 200, 120));
        }
        painter.end();
        for (int y = 3000; y < 3400; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 200; x < 1400; ++x) {
                row[x] = qRgb(int(random() & 0xFF), int(random() & 0x7F), 90);
            }
        }
        return image;
    }();
    return picture;
}

fs::path Folder()
{
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("qv-bench-image-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

struct SRun
{
    double seconds = 1e9;
    double peakBytes = 0.0;
};

template <class Work> SRun Measure(Work work)
{
    SRun run;
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = BenchHeap::gLiveBytes;
        BenchHeap::gPeakBytes = before;
        const auto t0 = Clock::now();
        work();
        run.seconds = std::min(run.seconds, Seconds(t0, Clock::now()));
        run.peakBytes = std::max(run.peakBytes, double(BenchHeap::gPeakBytes - before));
    }
    return run;
}

SRun Export(FourCharCode type, const char* name)
{
    const fs::path file = Folder() / name;
    return Measure([&] {
        CSafeFileWriter writer(file);
        Require(writer.File() != nullptr);
        Require(CGWorldToQTPicture(type, Picture()).Export(writer.File()) == noErr);
        Require(!writer.Commit());
    });
}

void ImageExport(benchmark::State& state)
{
    const double imageBytes = double(Picture().sizeInBytes());
    for (auto _ : state) {
        const SRun baseline = Measure([] {
            QImageWriter writer(QString::fromStdString((Folder() / "baseline.png").string()), "png");
            Require(writer.write(Picture()));
        });
        state.SetIterationTime(baseline.seconds);
        struct SFormat
        {
            FourCharCode type;
            const char* name;
        };
        const SFormat formats[] = {{CGWorldToQTPicture::kPNG, "png"},
                                   {CGWorldToQTPicture::kJPEG, "jpg"},
                                   {CGWorldToQTPicture::kTIFF, "tif"},
                                   {CGWorldToQTPicture::kPSD, "psd"},
                                   {CGWorldToQTPicture::kPICT, "pct"}};
        state.counters["ms_qt_png"] = 1000.0 * baseline.seconds;
        state.counters["memory_qt_png"] = (imageBytes + baseline.peakBytes) / imageBytes;
        for (const SFormat& format : formats) {
            const SRun run = Export(format.type, (std::string("x.") + format.name).c_str());
            state.counters[std::string("ms_") + format.name] = 1000.0 * run.seconds;
            state.counters[std::string("ratio_") + format.name + "_to_qt_png"] = run.seconds / baseline.seconds;
            state.counters[std::string("memory_") + format.name] = (imageBytes + run.peakBytes) / imageBytes;
        }
    }
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
}
} // namespace

BENCHMARK(ImageExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
